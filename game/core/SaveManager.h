#pragma once
// The save game: seven containers that hold the whole game state, written as one JSON document
// to a new date-named file at each save moment, and read back from the newest readable file when
// the manager wakes. A fixed number of dated files is kept as backups. A damaged file is renamed
// aside (never deleted), a file from a newer version of the game is left as it is, and a save
// that cannot be written leaves every earlier file as it was.
#include <filesystem>
#include <set>
#include <string>

#include "engine/runtime/Singleton.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveContainers.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveText.h"

namespace tillwick {

class SaveManager : public tw::Singleton<SaveManager>, public SaveState {
 public:
  using ProgressionContainer = tillwick::ProgressionContainer;
  using SettingsContainer = tillwick::SettingsContainer;
  using OnboardingContaioner = tillwick::OnboardingContaioner;
  using PriceContainer = tillwick::PriceContainer;
  using ExpensesData = tillwick::ExpensesData;
  using EmployeesData = tillwick::EmployeesData;
  using StorageData = tillwick::StorageData;

  static constexpr const char* kIOErrorKey = "_systemIOExceptionForSaveFile";
  static constexpr const char* kSecurityErrorKey = "_systemSecurityExceptionForSaveFile";
  static constexpr const char* kNewerVersionNotice = "This save was made by a newer version of the game";

  // The game state (Progression, Settings, Onboarding, Price, Expenses, Employees, Storage) is the
  // SaveState this manager is.

  // The folder of the dated files: the one set here (--data-dir), else the platform's per-user
  // data folder.
  static void SetDataFolder(const std::string& folder);
  static std::string DataFolder();
  // The settings of the newest readable save, without loading the game (the window opens before
  // any scene exists); the defaults without one.
  static SettingsContainer PeekSettings();
  // The quality level of the newest readable save, without loading the game (the window needs
  // its multisampling before any scene exists); the default level without one.
  static int PeekQualitySetting();

  // Editor values.
  void SetMaxBackupCount(int count) { m_MaxBackupCount = count; }
  int MaxBackupCount() const { return m_MaxBackupCount; }
  void SetErrorInterval(float seconds) { m_ErrorInterval = seconds; }

  // True when a file was loaded and it holds the progression key.
  bool HasProgression() const { return !m_CurrentSaveFilePath.empty() && m_LoadedProgression; }
  const std::string& CurrentSaveFilePath() const { return m_CurrentSaveFilePath; }

  // Removes unfinished temporary files, then finds and reads the newest usable file; never throws.
  void Load();
  // Writes the state to a new dated file and trims the backups; never throws. False when nothing
  // was written: a save refusal is held (logged), or the file could not be written (the error
  // panel says so).
  bool Save();
  // The file the last successful Save wrote, empty before one.
  const std::string& LastSavedFilePath() const { return m_LastSavedFilePath; }
  // Resets everything but the settings for a new game, in place.
  void Clear();

  // While a reason is held, Save() writes nothing and logs the reason instead. The day's
  // statement holds one from its own save until the next day starts (and a bankrupt game until
  // its new game loads), so nothing written in between can overwrite the statement's save.
  // Callers that save on the player's request (pause menu, settings, console) show the reason.
  void RefuseSaves(std::string reason) { m_SaveRefusal = std::move(reason); }
  void AllowSaves() { m_SaveRefusal.clear(); }
  const std::string& SaveRefusal() const { return m_SaveRefusal; }

  // The whole state as the save file holds it, without touching the disk.
  Json ToJson() const;
  // Reads a whole document into the containers (a key missing keeps that container); throws
  // SaveFormatError when a member has the wrong shape.
  void FromJson(const Json& document);

  // Shows the save error panel with the key, at most once per error interval.
  void ShowSaveError(const std::string& key);
  const std::string& LastShownErrorKey() const { return m_LastShownErrorKey; }
  int ShownErrorCount() const { return m_ShownErrorCount; }

  // Files of a newer version found by the last load (names), kept as they are.
  const std::set<std::string>& NewerVersionFiles() const { return m_NewerFiles; }
  // The notice for the player from the last load (shown on the error panel when the scene
  // starts), and the one last shown.
  const std::string& PendingNotice() const { return m_PendingNotice; }
  const std::string& LastShownNotice() const { return m_LastShownNotice; }

  // The error panel and its label (UI paths, resolved on the current canvas when first needed;
  // none in tests and tools).
  std::string m_SaveErrorUIPath;
  std::string m_ErrorMessagePath;
  // What the player reads for each error key (content); a key without a text shows as itself.
  std::string m_IOErrorText;
  std::string m_SecurityErrorText;
  void SetErrorPanel(tw::UIElement* panel, tw::UIText* message) {
    m_SaveErrorUI = panel;
    m_ErrorMessage = message;
  }

 protected:
  // Loads the newest save, then hands its quality level to the renderer.
  void Awake() override;
  void Start() override { ShowPendingNotice(); }
  bool WantsUpdates() const override { return false; }

 private:
  void RemoveOldBackups(const std::filesystem::path& written);
  std::filesystem::path FileNameForSave(const std::filesystem::path& folder) const;
  void ResolvePanel();
  void ShowOnPanel(const std::string& text, float lifetime);
  void ShowPendingNotice();

  int m_MaxBackupCount = 10;
  float m_ErrorInterval = 5.0f;
  std::string m_CurrentSaveFilePath;
  std::string m_LastSavedFilePath;
  bool m_LoadedProgression = false;
  double m_LastErrorTime = 0;
  bool m_ErrorShown = false;
  std::string m_LastShownErrorKey;
  std::string m_SaveRefusal;
  int m_ShownErrorCount = 0;
  std::set<std::string> m_NewerFiles;
  std::string m_PendingNotice;
  std::string m_LastShownNotice;
  tw::UIElement* m_SaveErrorUI = nullptr;
  tw::UIText* m_ErrorMessage = nullptr;

  static inline std::string s_DataFolder;
};

}  // namespace tillwick
