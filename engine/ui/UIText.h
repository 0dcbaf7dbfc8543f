#pragma once
// A label. Text may carry rich-text tags (RichText.h); Runs() gives them styled for drawing.
#include "engine/ui/RichText.h"
#include "engine/ui/UIElement.h"

namespace tw {

enum class UITextAlignH { LEFT, CENTER, RIGHT };
enum class UITextAlignV { TOP, MIDDLE, BOTTOM };

class UIText : public UIElement {
 public:
  explicit UIText(std::string name = {}, std::string text = {}) : UIElement(std::move(name)), Text(std::move(text)) {}
  UIElementKind Kind() const override { return UIElementKind::TEXT; }

  std::string Text;
  float FontSize = 25;
  Color TextColor = Color::White();
  UITextAlignH AlignH = UITextAlignH::LEFT;
  UITextAlignV AlignV = UITextAlignV::MIDDLE;
  bool Wrap = true;
  bool Bold = false;
  bool Rich = true;
  // The sprite sheet <sprite=N> tags index into.
  std::string SpriteSheet;

  void SetText(std::string text) { Text = std::move(text); }
  std::vector<RichTextRun> Runs() const {
    if (!Rich) return {RichTextRun{Text, FontSize, TextColor, -1, Bold}};
    return RichText::Parse(Text, FontSize, TextColor, Bold);
  }
  std::string PlainText() const { return Rich ? RichText::StripTags(Text) : Text; }
};

}  // namespace tw
