#pragma once
// The game's one money text format and the helpers that read it back. The interaction helpers
// of this collection live with the interaction contract (Interactable.cpp).
#include <functional>
#include <string>

namespace tw {
class UIElement;
}

namespace tillwick {

enum class InteractionType;

class Extensions {
 public:
  // "$" or "-$", the amount rounded half to even to two decimals, and the cents drawn at four
  // fifths of the font size: 1234.5 at 25 gives "$1234.<size=20>50".
  static std::string ToMoneyText(float money, float fontSize);

  // Reads a money or price text back ("$12.50", a ToMoneyText result, "1,5"); 0 when it is not
  // a number. Commas count as decimal points, so grouped texts such as "1,234.50" give 0.
  static float TryParseToFloat(const std::string& text);
  // The same read that tells a failure apart from "0": false (and 0) when the text is not a
  // number, or not a finite one.
  static bool TryParseMoney(const std::string& text, float& out);

  // A float in the general number format: the shortest text that reads back as the same float,
  // with a point as the decimal separator ("20", "17.5").
  static std::string FormatGeneral(float value);

  // The timed pop-up of notice panels: shows the group at opacity 0, fades it in over fadeIn,
  // and `lifetime` seconds after the start (not after the fade-in) fades it out over fadeOut,
  // then calls reset (which usually hides it). Runs on real time when asked, so it plays while
  // the game is paused. An earlier run on the same group is not cancelled.
  static tw::UIElement& OpenAnimation(tw::UIElement& group, float fadeIn, float fadeOut, float lifetime,
                                      std::function<void()> reset, bool realTime);

  // Which uses an interactable offers (defined with the interaction contract, Interactable.cpp).
  static bool HasInstantInteraction(InteractionType t);
  static bool HasHoldingInteraction(InteractionType t);
  static bool HasCustomInteraction(InteractionType t);
};

}  // namespace tillwick
