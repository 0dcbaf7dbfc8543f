// Loading, saving and trimming the dated save files, and the save error panel.
#include "game/core/SaveManager.h"

#include "engine/graphics/Renderables.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "game/core/Extensions.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveLimits.h"

namespace tillwick {

namespace fs = std::filesystem;

namespace {

// Reads a whole file; the message says why when it cannot.
bool ReadFileText(const fs::path& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::error_code(errno, std::generic_category()).message() + ": " + file.string();
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error = "read error: " + file.string();
    return false;
  }
  text = std::move(buffer).str();
  return true;
}

// A save cut off before its rename leaves its temporary file; it is never loaded.
void RemoveLeftovers(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code e;
    if (name.ends_with(".es3.tmp") && it->is_regular_file(e)) leftovers.push_back(it->path());
  }
  for (auto& file : leftovers) {
    std::error_code e;
    if (fs::remove(file, e))
      tw::Log::Info("Removed an unfinished save file: " + file.filename().string());
    else if (e)
      tw::Log::Warning("Couldn't remove an unfinished save file: " + file.filename().string() + ": " + e.message());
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

Json SaveManager::ToJson() const { return SaveDocument(*this); }

void SaveManager::FromJson(const Json& document) {
  ReadSaveDocument(document, *this);
  Ledger.Restart(Progression.Money);
}

SettingsContainer SaveManager::PeekSettings() {
  try {
    for (const fs::path& file : SaveFiles::ListNewestFirst(DataFolder())) {
      std::error_code sizeError;
      auto size = fs::file_size(file, sizeError);
      if (sizeError || size > SaveLimits::kMaxFileBytes) continue;
      std::string text, error;
      if (!ReadFileText(file, text, error)) continue;
      SaveState state;
      // The loader reports and moves aside what cannot be read; here it is only passed over.
      if (ReadSaveText(text, state).Status == SaveReadStatus::LOADED) return state.Settings;
    }
  } catch (const std::exception&) {
  }
  return SettingsContainer();
}

int SaveManager::PeekQualitySetting() { return PeekSettings().QualitySetting; }

void SaveManager::Awake() {
  Load();
  tw::RenderQuality::Select(Settings.QualitySetting);
}

void SaveManager::Load() {
  m_CurrentSaveFilePath.clear();
  m_LoadedProgression = false;
  m_NewerFiles.clear();
  m_PendingNotice.clear();
  const fs::path folder = DataFolder();
  RemoveLeftovers(folder);
  std::vector<fs::path> files;
  try {
    files = SaveFiles::ListNewestFirst(folder);
  } catch (const std::exception& e) {
    tw::Log::Error(std::string("Couldn't list the save files: ") + e.what());
    return;
  }
  bool first = true;
  for (const fs::path& file : files) {
    const bool latest = std::exchange(first, false);
    std::string text, error;
    std::error_code sizeError;
    auto size = fs::file_size(file, sizeError);
    if (!sizeError && size > SaveLimits::kMaxFileBytes) {
      tw::Log::Error("Couldn't parse JSON from save file: " + file.filename().string() + ": larger than any save");
      if (!SaveFiles::MoveAside(file)) tw::Log::Warning("Couldn't move the damaged save file aside: " + file.string());
      continue;
    }
    if (!ReadFileText(file, text, error)) {
      // Left where it is: a file that cannot be read now (permissions, a busy disk) may be later.
      tw::Log::Warning((latest ? "Couldn't load the latest save file: " : "Couldn't load from backup file: ") + error);
      continue;
    }
    // A scratch state first, so that a damaged file leaves nothing behind.
    SaveState trial;
    SaveReadResult result = ReadSaveText(text, trial);
    switch (result.Status) {
      case SaveReadStatus::LOADED:
        TakeContents(std::move(trial));
        m_CurrentSaveFilePath = file.string();
        m_LoadedProgression = result.HasProgression;
        return;
      case SaveReadStatus::NEWER_VERSION:
        // Not ours to read or to move: the newer game will want it back as it is.
        tw::Log::Warning("Skipped a save file of format version " + std::to_string(result.Version) +
                         ", newer than this game's " + std::to_string(SaveLimits::kFormatVersion) + ": " +
                         file.filename().string());
        m_NewerFiles.insert(file.filename().string());
        m_PendingNotice = kNewerVersionNotice;
        break;
      case SaveReadStatus::DAMAGED:
        tw::Log::Error("Couldn't parse JSON from save file: " + file.filename().string() + ": " + result.Message);
        // Kept beside the others under a name that is no longer loaded, not destroyed.
        if (!SaveFiles::MoveAside(file)) tw::Log::Warning("Couldn't move the damaged save file aside: " + file.string());
        break;
    }
  }
}

fs::path SaveManager::FileNameForSave(const fs::path& folder) const {
  std::string name = SaveFiles::DatedFileName();
  // Never over a newer version's file that happens to carry this second's name.
  std::string stem = name.substr(0, name.size() - 4);
  for (int i = 1; m_NewerFiles.count(name); ++i) name = stem + "-" + std::to_string(i) + ".es3";
  return folder / name;
}

bool SaveManager::Save() {
  if (!m_SaveRefusal.empty()) {
    tw::Log::Warning("Not saving: " + m_SaveRefusal);
    return false;
  }
  try {
    fs::path folder = DataFolder();
    fs::create_directories(folder);
    std::string text = WriteSaveText(*this);
    fs::path file = FileNameForSave(folder);
    SaveFiles::WriteAtomically(file, text);
    m_LastSavedFilePath = file.string();
    RemoveOldBackups(file);
    return true;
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
  return false;
}

void SaveManager::RemoveOldBackups(const fs::path& written) {
  auto files = SaveFiles::ListNewestFirst(written.parent_path());
  // The file just written is never one to go, even when an older file's time lies ahead of it (a
  // clock set back, files copied in), and neither is a newer version's file, seen by the load or
  // told by its first member. Everything beyond the limit goes, so that backups left by a save
  // cut off before its trimming go too.
  auto newer = [&](const fs::path& f) {
    if (m_NewerFiles.count(f.filename().string())) return true;
    char head[128] = {};
    std::ifstream in(f, std::ios::binary);
    in.read(head, sizeof head);
    return PeekFormatVersion(std::string_view(head, size_t(in.gcount()))) > SaveLimits::kFormatVersion;
  };
  size_t keep = m_MaxBackupCount > 1 ? size_t(m_MaxBackupCount - 1) : 0, kept = 0;
  for (const fs::path& file : files) {
    if (file.filename() == written.filename()) continue;
    if (kept < keep) {
      if (!newer(file)) ++kept;
      continue;
    }
    if (newer(file)) continue;
    std::error_code ec;
    // The save itself has succeeded; a backup that cannot go is only worth a line in the log.
    fs::remove(file, ec);
    if (ec) tw::Log::Warning("Couldn't remove an old save file: " + ec.message());
  }
}

void SaveManager::Clear() {
  Progression.Reset();
  Price.Reset();
  Expenses.Reset();
  Onboarding.Reset();
  Employees.Reset();
  Storage.Reset();
  Ledger.Restart(Progression.Money);
}

void SaveManager::ShowSaveError(const std::string& key) {
  // Real time: the statement screen saves while the game is paused, and the player must still
  // see the error there. The first error is always shown.
  double now = tw::Time::RealTime();
  if (m_ErrorShown && now - m_LastErrorTime <= double(m_ErrorInterval)) return;
  m_ErrorShown = true;
  m_LastErrorTime = now;
  m_LastShownErrorKey = key;
  ++m_ShownErrorCount;
  const std::string& text = key == kIOErrorKey ? m_IOErrorText : key == kSecurityErrorKey ? m_SecurityErrorText : key;
  ShowOnPanel(text.empty() ? key : text, 2.0f);
}

void SaveManager::ShowPendingNotice() {
  if (m_PendingNotice.empty()) return;
  m_LastShownNotice = std::exchange(m_PendingNotice, std::string());
  ShowOnPanel(m_LastShownNotice, 6.0f);
}

void SaveManager::ResolvePanel() {
  if (auto* canvas = tw::UICanvas::Current()) {
    if (!m_SaveErrorUI && !m_SaveErrorUIPath.empty()) m_SaveErrorUI = canvas->Find(m_SaveErrorUIPath);
    if (!m_ErrorMessage && !m_ErrorMessagePath.empty()) m_ErrorMessage = canvas->Find<tw::UIText>(m_ErrorMessagePath);
  }
}

void SaveManager::ShowOnPanel(const std::string& text, float lifetime) {
  ResolvePanel();
  if (m_ErrorMessage) m_ErrorMessage->SetText(text);
  if (!m_SaveErrorUI) return;
  tw::UIElement::Ref panel(m_SaveErrorUI);
  Extensions::OpenAnimation(*m_SaveErrorUI, 0.3f, 0.5f, lifetime, [panel] {
    if (auto* p = panel.Get()) p->SetActive(false);
  }, true);
}

}  // namespace tillwick
