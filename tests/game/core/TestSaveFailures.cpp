// Saves that cannot be written: a read-only folder, a full disk, a folder removed under the game.
// Every earlier file stays as it was, the save error is shown at most once per interval, the
// game goes on, and a later save retries.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveManager.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::SaveFolder;
namespace fs = std::filesystem;

namespace {

// Root writes into any folder, so a test run as root takes an unprivileged user's rights while
// the folder is read-only.
class UnprivilegedWhileAlive {
 public:
  UnprivilegedWhileAlive() {
    if (::geteuid() == 0) m_Switched = ::seteuid(65534) == 0;
  }
  ~UnprivilegedWhileAlive() {
    if (m_Switched) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }

 private:
  bool m_Switched = false;
};

// Files can grow to `bytes` at most while it lives; a write beyond fails as on a full disk.
class FileSizeLimitWhileAlive {
 public:
  explicit FileSizeLimitWhileAlive(rlim_t bytes) {
    m_OldSignal = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_Old);
    rlimit limit = m_Old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimitWhileAlive() {
    ::setrlimit(RLIMIT_FSIZE, &m_Old);
    ::signal(SIGXFSZ, m_OldSignal);
  }

 private:
  rlimit m_Old{};
  sighandler_t m_OldSignal = nullptr;
};

// Lets more than `seconds` of real time pass, as frames do.
void LetRealTimePass(float seconds) {
  float step = tw::Time::MaximumDeltaTime();
  for (float t = 0; t <= seconds + step; t += step) tw::Time::BeginFrame(step);
}

}  // namespace

class SaveFailures : public SaveFolder {
 protected:
  void SetUp() override {
    SaveFolder::SetUp();
    WriteSave("a.es3", 11.0f, 300);
    WriteSave("b.es3", 22.0f, 200);
    for (auto& name : Names()) m_Before[name] = {ReadText(m_Dir / name), fs::last_write_time(m_Dir / name)};
    m_Save.SetErrorInterval(5);
    m_Save.SetErrorPanel(nullptr, &m_Message);
    m_Save.Progression.Money = 99;
  }
  void TearDown() override {
    fs::permissions(m_Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                               fs::perms::group_exec | fs::perms::others_exec);
    SaveFolder::TearDown();
  }
  void ExpectEarlierFilesAsTheyWere() {
    for (auto& [name, before] : m_Before) {
      EXPECT_EQ(ReadText(m_Dir / name), before.first) << name;
      EXPECT_EQ(fs::last_write_time(m_Dir / name), before.second) << name;
    }
  }
  void ExpectTheRetrySaves() {
    m_Save.Save();
    EXPECT_EQ(CountSaves(), m_Before.size() + 1);
    SaveManager loaded;
    loaded.Load();
    EXPECT_FLOAT_EQ(loaded.Progression.Money, 99.0f);
  }

  std::map<std::string, std::pair<std::string, fs::file_time_type>> m_Before;
  tw::UIText m_Message{"Message"};
  SaveManager m_Save;
};

TEST_F(SaveFailures, ReadOnlyFolderKeepsEarlierFilesAndReportsOncePerInterval) {
  fs::permissions(m_Dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  {
    UnprivilegedWhileAlive user;
    tw::LogCapture log;
    m_Save.Save();
    m_Save.Save();
    EXPECT_EQ(m_Save.ShownErrorCount(), 1);
    EXPECT_EQ(m_Save.LastShownErrorKey(), SaveManager::kSecurityErrorKey);
    EXPECT_EQ(m_Message.Text, SaveManager::kSecurityErrorKey);
    EXPECT_EQ(log.CountContaining("Couldn't save the game: "), 2);  // logged every time
    LetRealTimePass(5);
    m_Save.Save();
    EXPECT_EQ(m_Save.ShownErrorCount(), 2);
  }
  ExpectEarlierFilesAsTheyWere();
  EXPECT_EQ(Names().size(), m_Before.size());  // no temporary file either

  fs::permissions(m_Dir, fs::perms::owner_write, fs::perm_options::add);
  ExpectTheRetrySaves();
  ExpectEarlierFilesAsTheyWere();
}

TEST_F(SaveFailures, FullDiskKeepsEarlierFilesAndLeavesNoPartOfTheNewOne) {
  m_Save.Onboarding.Version.assign(20000, 'v');  // a save larger than the space left
  m_Save.m_IOErrorText = "Couldn't save: the disk is full.";  // the player reads the text, not the key
  {
    FileSizeLimitWhileAlive disk(4096);
    m_Save.Save();
  }
  EXPECT_EQ(m_Save.LastShownErrorKey(), SaveManager::kIOErrorKey);
  EXPECT_EQ(m_Message.Text, "Couldn't save: the disk is full.");
  ExpectEarlierFilesAsTheyWere();
  EXPECT_EQ(Names().size(), m_Before.size());
  ExpectTheRetrySaves();
}

TEST_F(SaveFailures, FolderRemovedUnderTheGame) {
  // Replaced by a file: nothing can be written there; the game goes on.
  fs::remove_all(m_Dir);
  std::ofstream(m_Dir) << "in the way";
  m_Save.Save();
  EXPECT_EQ(m_Save.LastShownErrorKey(), SaveManager::kIOErrorKey);
  // Gone: the next save makes the folder again and holds the whole game.
  fs::remove(m_Dir);
  m_Save.Save();
  auto files = SaveFiles::ListNewestFirst(m_Dir);
  ASSERT_EQ(files.size(), 1u);
  SaveManager loaded;
  loaded.Load();
  EXPECT_FLOAT_EQ(loaded.Progression.Money, 99.0f);
  EXPECT_EQ(m_Save.ShownErrorCount(), 1);
}
