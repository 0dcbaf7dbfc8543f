#pragma once
// The save game: seven containers that hold the whole game state, written as one JSON document
// to a new date-named file at each save moment, and read back from the newest readable file when
// the manager wakes. A fixed number of dated files is kept as backups.
#include <filesystem>
#include <set>
#include <string>

#include "engine/runtime/Singleton.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveContainers.h"
#include "game/core/SaveJson.h"

namespace tillwick {

class SaveManager : public tw::Singleton<SaveManager> {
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

  ProgressionContainer Progression;
  SettingsContainer Settings;
  OnboardingContaioner Onboarding;
  PriceContainer Price;
  ExpensesData Expenses;
  EmployeesData Employees;
  StorageData Storage;

  // The folder of the dated files: the one set here (--data-dir), else the platform's per-user
  // data folder.
  static void SetDataFolder(const std::string& folder);
  static std::string DataFolder();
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

  // Finds and reads the newest usable file; never throws.
  void Load();
  // Writes the state to a new dated file and trims the backups; never throws.
  void Save();
  // Resets everything but the settings for a new game, in place.
  void Clear();

  // The whole state as the save file holds it, without touching the disk.
  Json ToJson() const;
  // Reads a whole document into the containers (a key missing keeps that container); throws
  // SaveFormatError when a member has the wrong shape.
  void FromJson(const Json& document);

  // Shows the save error panel with the key, at most once per error interval.
  void ShowSaveError(const std::string& key);
  const std::string& LastShownErrorKey() const { return m_LastShownErrorKey; }

  // The error panel and its label (UI paths, resolved on the current canvas when first needed;
  // none in tests and tools).
  std::string m_SaveErrorUIPath;
  std::string m_ErrorMessagePath;
  void SetErrorPanel(tw::UIElement* panel, tw::UIText* message) {
    m_SaveErrorUI = panel;
    m_ErrorMessage = message;
  }

 protected:
  // Loads the newest save, then hands its quality level to the renderer.
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void RemoveOldestBackup(const std::filesystem::path& written);

  int m_MaxBackupCount = 10;
  float m_ErrorInterval = 5.0f;
  std::string m_CurrentSaveFilePath;
  bool m_LoadedProgression = false;
  double m_LastErrorTime = 0;
  bool m_ErrorShown = false;
  std::string m_LastShownErrorKey;
  tw::UIElement* m_SaveErrorUI = nullptr;
  tw::UIText* m_ErrorMessage = nullptr;

  static inline std::string s_DataFolder;
};

}  // namespace tillwick
