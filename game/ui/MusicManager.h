#pragma once
// The music player of the whole app: the first one to wake keeps playing the track across every
// scene load (it survives them); a later one, woken by the next scene, goes at once. Its three
// clips answer menu buttons and results.
#include <string>

#include "engine/runtime/Singleton.h"

namespace tillwick {

class MusicManager : public tw::Singleton<MusicManager> {
 public:
  std::string m_Track = "Corner Shop";  // the looping music
  std::string Onclick = "Onclick";
  std::string OnComplete = "OnComplete";
  std::string OnFailed = "OnFailed";

  void onbtnClick();
  void onComplete();
  void onFailed();

 protected:
  void InternalAwake() override;
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  bool m_Duplicate = false;
};

}  // namespace tillwick
