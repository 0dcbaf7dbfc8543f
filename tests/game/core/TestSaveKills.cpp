// Saves under SIGKILL: a forked child runs the real save path in a loop with a growing day number
// and is killed at seeded random moments, every other time just after a file appears in the save
// folder (when a write is under way); after each kill a fresh load must find the newest complete
// save or the one before it, never a new game and never a half-written file. The number of kills
// is TW_SAVE_KILLS (default 200).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "engine/runtime/Log.h"
#include "game/core/SaveManager.h"
#include "game/core/SaveText.h"
#include "tests/game/core/SaveFill.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::SaveFolder;
namespace fs = std::filesystem;

namespace {

int KillCount() {
  const char* text = std::getenv("TW_SAVE_KILLS");
  int n = text ? std::atoi(text) : 200;
  return n > 0 ? n : 200;
}

// The child: load as the game does, then save day after day, reporting each save once it is
// complete. It never returns; the parent kills it.
[[noreturn]] void SaveForever(int reportFd) {
  tw::Log::SetStderrLevel(tw::LogLevel::ERROR);
  SaveManager save;
  save.SetMaxBackupCount(3);
  save.Load();
  int day = save.Progression.CurrentDay;
  // A file of about 150 kB, so that writing it takes long enough (a few tenths of a millisecond)
  // for kills to land inside.
  tillwick::testing::FillEveryRecord(save);
  save.Progression.CurrentDay = day;
  for (int i = 0; i < 60; ++i) save.Progression.BoxDatas.push_back(tillwick::testing::Box(i % 50, 6));
  save.Onboarding.Version.assign(128 * 1024, 'v');
  for (;;) {
    save.Progression.CurrentDay = ++day;
    save.Save();
    if (save.ShownErrorCount() > 0) _exit(3);
    if (::write(reportFd, &day, sizeof day) != sizeof day) _exit(4);
  }
}

}  // namespace

TEST_F(SaveFolder, KilledWhileSavingLeavesTheNewestCompleteSaveOrTheOneBefore) {
  const int kills = KillCount();
  std::mt19937 random(14);
  std::uniform_int_distribution<int> anyMoment(0, 150000), afterAFileAppears(0, 500);
  std::map<std::string, fs::file_time_type> checked;  // files already found whole
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, m_Dir.c_str(), IN_CREATE | IN_MODIFY), 0);
  auto drain = [&] {
    alignas(inotify_event) char buffer[4096];
    while (::read(watch, buffer, sizeof buffer) > 0) {
    }
  };
  int reported = 0;  // the newest day a child reported saved
  int cutOffWrites = 0;
  for (int k = 0; k < kills; ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(fds[1]);
    }
    ::close(fds[1]);
    drain();
    bool completedASave = false;
    if (k % 2 == 0) {
      // Once the child has saved (however slow the machine), at any moment of what follows.
      pollfd p{fds[0], POLLIN, 0};
      int day = 0;
      if (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &day, sizeof day) == sizeof day) {
        reported = day;
        completedASave = true;
      }
      ::usleep(useconds_t(anyMoment(random)));
    } else {
      pollfd p{watch, POLLIN, 0};
      ::poll(&p, 1, 5000);
      if (int delay = afterAFileAppears(random); delay > 100) ::usleep(useconds_t(delay));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);
    for (int day = 0; ::read(fds[0], &day, sizeof day) == sizeof day; completedASave = true) reported = day;
    ::close(fds[0]);

    for (auto& name : Names()) cutOffWrites += name.ends_with(".es3.tmp");
    // Every file under a save's name is whole.
    for (auto& file : SaveFiles::ListNewestFirst(m_Dir)) {
      auto time = fs::last_write_time(file);
      if (auto it = checked.find(file.filename().string()); it != checked.end() && it->second == time) continue;
      checked[file.filename().string()] = time;
      SaveState scratch;
      SaveReadResult r = ReadSaveText(ReadText(file), scratch);
      ASSERT_TRUE(r.Loaded()) << "kill " << k << ": " << file.filename() << " is not a whole save: " << r.Message.substr(0, 160);
    }
    tw::LogCapture log;
    SaveManager fresh;
    fresh.Load();
    int day = fresh.Progression.CurrentDay;
    if (reported > 0) {
      ASSERT_TRUE(fresh.HasProgression()) << "kill " << k << ": a new game after day " << reported;
      // The save under way when the kill came may have completed without being reported.
      ASSERT_TRUE(day == reported || day == reported + 1) << "kill " << k << ": day " << day << " after day " << reported;
    }
    ASSERT_EQ(log.CountContaining("Couldn't parse JSON from save file"), 0) << "kill " << k;
    for (auto& name : Names()) {
      ASSERT_FALSE(name.ends_with(".tmp")) << "kill " << k << ": " << name << " is left after a load";
      ASSERT_FALSE(name.ends_with(".unreadable")) << "kill " << k << ": " << name;
    }
    // A save cut off between its rename and its trim leaves one file over the limit of three; the
    // next save that completes trims down to the limit again.
    if (completedASave) {
      ASSERT_LE(CountSaves(), 4u) << "kill " << k;
    }
    reported = fresh.HasProgression() ? day : 0;
  }
  ::close(watch);
  EXPECT_GE(reported, kills / 2) << "the children hardly saved at all";
  std::cout << kills << " kills, " << reported << " days saved, " << cutOffWrites << " cut off while writing\n";
}
