#pragma once
// A screen's opening animation, found by its identifier and played forwards (opening) or
// backwards (closing) on real time, with a hook at each end. It sits in the layout as an
// invisible child of the element it moves:
//
//   { "kind": "panel", "name": "CartWindow", "children": [
//       { "kind": "animation", "id": "CartWindow", "duration": 0.3, "ease": "OUT_CUBIC",
//         "fromAlpha": 0, "fromOffset": [420, 0] } ] }
//
// Progress 0 is the "from" state (the rest state offset by fromOffset, scaled by fromScale, at
// fromAlpha times the rest opacity); progress 1 is the rest state, read from the element when it
// first plays. Playing backwards from partway runs only the part already played, so a close
// during the opening turns back at once. onPlayed fires on reaching 1 playing forwards, onRewound
// on reaching 0 playing backwards; the screen decides what an end does (hide the window, or the
// whole screen). Without a tween manager (tools) a play jumps straight to its end.
#include <string>
#include <vector>

#include "engine/runtime/Ease.h"
#include "engine/runtime/Event.h"
#include "engine/ui/UIElement.h"

namespace tw {

class UIAnimation : public UIElement {
 public:
  explicit UIAnimation(std::string name = {});
  ~UIAnimation() override;

  std::string Id;
  float Duration = 0.3f;
  Ease EaseType = Ease::OUT_QUAD;
  bool RealTime = true;
  float FromAlpha = 0;
  Vec2 FromOffset;
  Vec2 FromScale{1, 1};

  Event<> onPlayed;
  Event<> onRewound;

  // The element it moves: its parent.
  UIElement* Target() const { return Parent(); }
  void PlayForward();
  void PlayBackwards();
  // Puts the target at a progress (0..1) without playing or firing hooks.
  void Goto(float progress);
  float Progress() const { return m_Progress; }
  bool IsPlaying() const { return m_Direction != 0; }
  // +1 forwards, -1 backwards, 0 at rest.
  int Direction() const { return m_Direction; }

  // Every live animation with that identifier, in the order they were made.
  static std::vector<UIAnimation*> FindAll(const std::string& id);
  static UIAnimation* Find(const std::string& id);
  // Plays each of them; returns how many there were.
  static int PlayForwardById(const std::string& id);
  static int PlayBackwardsById(const std::string& id);

 private:
  void Play(int direction);
  void Apply(float progress);
  void Finish(int direction);
  void CaptureRest();

  float m_Progress = 0;
  int m_Direction = 0;
  bool m_HasRest = false;
  float m_RestAlpha = 1;
  Vec2 m_RestPosition;
  Vec2 m_RestScale{1, 1};
  long m_Sequence;
};

}  // namespace tw
