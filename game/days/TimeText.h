#pragma once
// The clock on screen: "09:05" and a smaller "AM" or "PM".
#include <string>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class UIText;
}  // namespace tw

namespace tillwick {

class TimeText : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetText(tw::UIText* text) { m_Text = text; }
  tw::UIText* Text() const { return m_Text; }

  // hour "00", ":", minutes "00", then the AM/PM mark at 0.4 of the font size.
  static std::string Format(int hour, int minute, bool am, float fontSize);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Refresh();

  std::string m_TextPath;
  tw::UIText* m_Text = nullptr;
};

}  // namespace tillwick
