#pragma once
// The device's date on screen ("yyyy.MM.dd"), rewritten every interval of real time, so it keeps
// going while the game is paused.
#include <ctime>
#include <functional>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace tw {
class FieldReader;
class UIText;
}  // namespace tw

namespace tillwick {

class SystemDate : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetDateText(tw::UIText* text) { m_DateText = text; }
  void SetUpdateInterval(float seconds) { m_UpdateInterval = seconds; }
  // The clock read for the date (the device's local time unless replaced).
  std::function<std::tm()> Now;

  static std::string Format(const std::tm& date);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Routine UpdateDate();

  std::string m_DateTextPath;
  tw::UIText* m_DateText = nullptr;
  float m_UpdateInterval = 60;
};

}  // namespace tillwick
