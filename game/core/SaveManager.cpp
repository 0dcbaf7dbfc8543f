#include "game/core/SaveManager.h"

#include "engine/graphics/Renderables.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "game/core/Extensions.h"
#include "game/core/SaveFiles.h"

namespace tillwick {

namespace fs = std::filesystem;

namespace {

// Keys in the order they are written and read.
constexpr const char* kProgression = "Progression";
constexpr const char* kQuality = "Quality";
constexpr const char* kOnboarding = "Onboarding";
constexpr const char* kPrice = "Price";
constexpr const char* kExpenses = "Expenses";
constexpr const char* kEmployees = "Employees";
constexpr const char* kStorage = "Storage";

// Reads the file and its JSON text; the message says why when it cannot.
bool ReadDocument(const fs::path& file, Json& document, std::string& error) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = std::error_code(errno, std::generic_category()).message() + ": " + file.string();
      return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
      error = "read error: " + file.string();
      return false;
    }
    document = Json::parse(buffer.str());
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool IsPermissionError(const std::error_code& code) {
  return code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
         code == std::errc::read_only_file_system;
}

}  // namespace

void SaveManager::SetDataFolder(const std::string& folder) { s_DataFolder = folder; }

std::string SaveManager::DataFolder() {
  return s_DataFolder.empty() ? SaveFiles::PlatformDataFolder().string() : s_DataFolder;
}

Json SaveManager::ToJson() const {
  Json document = Json::object();
  document[kProgression] = tillwick::ToJson(Progression);
  document[kQuality] = tillwick::ToJson(Settings);
  document[kOnboarding] = tillwick::ToJson(Onboarding);
  document[kPrice] = tillwick::ToJson(Price);
  document[kExpenses] = tillwick::ToJson(Expenses);
  document[kEmployees] = tillwick::ToJson(Employees);
  document[kStorage] = tillwick::ToJson(Storage);
  return document;
}

void SaveManager::FromJson(const Json& document) {
  if (!document.is_object()) throw SaveFormatError("the document is not an object");
  auto read = [&](const char* key, auto& container) {
    auto it = document.find(key);
    if (it != document.end()) tillwick::FromJson(*it, container, key);
  };
  read(kProgression, Progression);
  read(kQuality, Settings);
  read(kOnboarding, Onboarding);
  read(kPrice, Price);
  read(kExpenses, Expenses);
  read(kEmployees, Employees);
  read(kStorage, Storage);
}

int SaveManager::PeekQualitySetting() {
  SettingsContainer settings;
  try {
    for (auto& f : SaveFiles::ListNewestFirst(DataFolder())) {
      Json document;
      std::string error;
      if (!ReadDocument(f, document, error) || !document.is_object()) continue;
      auto it = document.find(kQuality);
      if (it != document.end()) tillwick::FromJson(*it, settings, kQuality);
      break;
    }
  } catch (const std::exception&) {
    // A save that cannot be read now is the loader's to report; the default level serves.
  }
  return settings.QualitySetting;
}

void SaveManager::Awake() {
  Load();
  tw::RenderQuality::Select(Settings.QualitySetting);
}

void SaveManager::Load() {
  std::set<std::string> rejected;  // moved aside (or stuck) during this load
  for (;;) {
    m_CurrentSaveFilePath.clear();
    m_LoadedProgression = false;
    std::vector<fs::path> files;
    try {
      for (auto& f : SaveFiles::ListNewestFirst(DataFolder()))
        if (!rejected.count(f.string())) files.push_back(f);
    } catch (const std::exception& e) {
      tw::Log::Error(std::string("Couldn't list the save files: ") + e.what());
      return;
    }
    if (files.empty()) return;

    Json document;
    fs::path loaded;
    for (size_t i = 0; i < files.size(); ++i) {
      std::string error;
      if (ReadDocument(files[i], document, error)) {
        loaded = files[i];
        break;
      }
      tw::Log::Warning((i == 0 ? "Couldn't load the latest save file: " : "Couldn't load from backup file: ") + error);
    }
    if (loaded.empty()) return;
    m_CurrentSaveFilePath = loaded.string();

    try {
      // A trial read into fresh containers first, so that a broken file leaves nothing behind.
      SaveManager trial;
      trial.FromJson(document);
      FromJson(document);
      m_LoadedProgression = document.contains(kProgression);
      return;
    } catch (const std::exception& e) {
      tw::Log::Error(std::string("Couldn't parse JSON from save file: ") + e.what());
      // Kept beside the others under a name that is no longer loaded, not destroyed.
      SaveFiles::MoveAside(loaded);
      rejected.insert(loaded.string());
    }
  }
}

void SaveManager::Save() {
  try {
    fs::path folder = DataFolder();
    fs::create_directories(folder);
    std::string text = ToJson().dump(1, '\t');
    fs::path file = folder / SaveFiles::DatedFileName();
    SaveFiles::WriteAtomically(file, text);
    RemoveOldestBackup(file);
  } catch (const std::system_error& e) {  // filesystem_error is one too
    tw::Log::Error(std::string("Couldn't save the game: ") + e.what());
    ShowSaveError(IsPermissionError(e.code()) ? kSecurityErrorKey : kIOErrorKey);
  } catch (const std::exception& e) {
    tw::Log::Error(std::string("Couldn't save the game: ") + e.what());
    ShowSaveError(kIOErrorKey);
  } catch (...) {
    tw::Log::Error("Couldn't save the game: unknown error");
    ShowSaveError(kIOErrorKey);
  }
}

void SaveManager::RemoveOldestBackup(const fs::path& written) {
  auto files = SaveFiles::ListNewestFirst(DataFolder());
  if (int(files.size()) <= m_MaxBackupCount) return;
  // The file just written is never the one to go, even when an older file's time lies ahead of
  // it (a clock set back, files copied in).
  std::erase_if(files, [&](const fs::path& f) { return f.filename() == written.filename(); });
  if (files.empty()) return;
  std::error_code ec;
  // The save itself has succeeded; a backup that cannot go is only worth a line in the log.
  fs::remove(files.back(), ec);
  if (ec) tw::Log::Warning("Couldn't remove the oldest save file: " + ec.message());
}

void SaveManager::Clear() {
  Progression.Reset();
  Price.Reset();
  Expenses.Reset();
  Onboarding.Reset();
  Employees.Reset();
  Storage.Reset();
}

void SaveManager::ShowSaveError(const std::string& key) {
  // Real time: the statement screen saves while the game is paused, and the player must still
  // see the error there. The first error is always shown.
  double now = tw::Time::RealTime();
  if (m_ErrorShown && now - m_LastErrorTime <= double(m_ErrorInterval)) return;
  m_ErrorShown = true;
  m_LastErrorTime = now;
  m_LastShownErrorKey = key;
  if (auto* canvas = tw::UICanvas::Current()) {
    if (!m_SaveErrorUI && !m_SaveErrorUIPath.empty()) m_SaveErrorUI = canvas->Find(m_SaveErrorUIPath);
    if (!m_ErrorMessage && !m_ErrorMessagePath.empty()) m_ErrorMessage = canvas->Find<tw::UIText>(m_ErrorMessagePath);
  }
  if (m_ErrorMessage) m_ErrorMessage->SetText(key);
  if (!m_SaveErrorUI) return;
  tw::UIElement::Ref panel(m_SaveErrorUI);
  Extensions::OpenAnimation(*m_SaveErrorUI, 0.3f, 0.5f, 2.0f, [panel] {
    if (auto* p = panel.Get()) p->SetActive(false);
  }, true);
}

}  // namespace tillwick
