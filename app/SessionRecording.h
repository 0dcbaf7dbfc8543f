#pragma once
// Records a session as an input script (engine/input/InputRecorder.h): from the start with
// --record FILE, or from the window's F12, which starts and stops a recording into the save
// folder under a dated name ("input-dd-MM-yyyy-HH-mm-ss.txt") with a notice on screen.
//
// A recording from the start replays exactly (--input FILE): the run is seeded with the seed it
// notes, and every frame steps by its recorded step. One started with F12 holds what came after
// the key; it replays those inputs over whatever game the replay starts from.
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/InputRecorder.h"
#include "engine/ui/UIElement.h"

namespace tw {
class Input;
}

namespace tillwick {

class SessionRecording {
 public:
  ~SessionRecording();
  // False with a message when the file cannot be written.
  bool Start(const std::string& path, uint64_t seed, std::string& error);
  void Stop();
  bool Active() const { return m_Recorder != nullptr; }
  const std::string& Path() const { return m_Path; }

  // F12: starts a recording into `folder`, or stops the one running; says so on screen.
  void Toggle(const std::string& folder);
  // Once a frame: the notice fades out after a while.
  void Update();

  static std::string DatedName();

 private:
  void Notice(const std::string& text);

  std::ofstream m_File;
  std::unique_ptr<tw::InputRecorder> m_Recorder;
  std::string m_Path;
  tw::UIElement::Ref m_Notice;
  double m_NoticeUntil = 0;
};

}  // namespace tillwick
