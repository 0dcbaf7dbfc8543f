/*
 * Writes the player's input to a file while the game runs, and shows a short notice when recording
 * is toggled by key. Start opens the file and registers a recorder with the current input; Stop
 * undoes this in reverse, and Toggle picks between them by whether a recorder exists. Update must
 * be called regularly, since it alone hides the notice.
 */
#include "app/SessionRecording.h"

#include <ctime>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"

namespace tillwick {

namespace {
constexpr double kNoticeSeconds = 3;
constexpr int kNoticeSortOrder = 900;  // above the game's screens, below the console
}  // namespace

// Input was handed a raw pointer to the recorder, so it has to be removed before the recorder is
// destroyed.
SessionRecording::~SessionRecording() { Stop(); }

std::string SessionRecording::DatedName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "input-%d-%m-%Y-%H-%M-%S.txt", &local);
  return name;
}

// A running recording is ended first, even if the new one then fails. Input is looked up before
// the file is opened, so without it an existing file at path is not truncated.
bool SessionRecording::Start(const std::string& path, uint64_t seed, std::string& error) {
  Stop();
  tw::Input* input = tw::Input::Current();
  if (!input) {
    error = "no input to record";
    return false;
  }
  m_File.open(path, std::ios::trunc);
  if (!m_File) {
    error = "cannot write the recording " + path;
    return false;
  }
  m_Path = path;
  m_Recorder = std::make_unique<tw::InputRecorder>(m_File, tw::Time::RealTime());
  // The comment and seed are written before the recorder is registered, which puts them ahead of
  // any recorded input.
  m_Recorder->Comment("Tillwick input recording; play it back with --input");
  m_Recorder->Seed(seed);
  input->AddRecorder(m_Recorder.get());
  tw::Log::Info("Recording input to " + path);
  return true;
}

// Does nothing without a recorder, so it can be called repeatedly.
void SessionRecording::Stop() {
  if (!m_Recorder) return;
  if (tw::Input* input = tw::Input::Current()) input->RemoveRecorder(m_Recorder.get());
  // The count must be read before the reset, and the file closed after it, because the recorder
  // still writes to the file as it is destroyed.
  long frames = m_Recorder->Frames();
  m_Recorder.reset();  // writes what is pending
  m_File.close();
  tw::Log::Info("Recorded " + std::to_string(frames) + " frames to " + m_Path);
}

void SessionRecording::Toggle(const std::string& folder) {
  // This also ends a recording begun with --record.
  if (Active()) {
    std::string name = std::filesystem::path(m_Path).filename().string();
    Stop();
    Notice("Recording saved: " + name);
    return;
  }
  std::error_code ec;
  // The error code keeps this call from throwing. If the folder cannot be made, opening the file
  // in Start fails and reports it.
  std::filesystem::create_directories(folder, ec);
  std::string path = (std::filesystem::path(folder) / DatedName()).string();
  std::string error;
  if (!Start(path, tw::Random::LastSeed(), error)) {
    tw::Log::Warning("Recording: " + error);
    Notice("Cannot record: " + error);
    return;
  }
  Notice("Recording input (F12 stops)");
}

void SessionRecording::Notice(const std::string& text) {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;
  // The card is built on first use, or again if the reference no longer yields an element;
  // otherwise only its text changes.
  if (!m_Notice.Get()) {
    auto* root = canvas->CreateRoot<tw::UIElement>("RecordingNotice", kNoticeSortOrder);
    auto* card = root->Add<tw::UIPanel>("Card");
    card->Place({0.5f, 0}, {0, 40}, {900, 84});
    card->BackgroundColor = tw::Color{0.169f, 0.204f, 0.251f, 0.94f};
    card->RoundedCorners = true;
    card->Shadow = true;
    auto* t = card->Add<tw::UIText>("Text");
    t->Stretch();
    t->FontSize = 34;
    t->Bold = true;
    t->TextColor = tw::Color{0.945f, 0.914f, 0.847f, 1};
    t->AlignH = tw::UITextAlignH::CENTER;
    t->RaycastTarget = false;
    m_Notice = tw::UIElement::Ref(root);
  }
  tw::UIElement* root = m_Notice.Get();
  if (auto* t = root->Find<tw::UIText>("Card/Text")) t->SetText(text);
  root->SetActive(true);
  // Each notice restarts the time: one at 10 s would hide after 13 s, but another at 12 s moves
  // that to 15 s.
  m_NoticeUntil = tw::Time::RealTime() + kNoticeSeconds;
}

void SessionRecording::Update() {
  tw::UIElement* root = m_Notice.Get();
  if (root && root->ActiveSelf() && tw::Time::RealTime() > m_NoticeUntil) root->SetActive(false);
}

}  // namespace tillwick
