/*
 * Handles the save folder on disk: where it lies, what a save is called, how saves are listed and
 * how one is written in full before it takes its final name. A failed write removes its temporary
 * file and throws, leaving an existing target as it was. The last extension decides what counts as
 * a save, so names ending in ".es3.tmp" or ".es3.unreadable" drop out of the listing.
 */
#include "game/core/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace tillwick {

namespace fs = std::filesystem;

namespace SaveFiles {

std::function<void(const fs::path&)> BeforeRenameForTests;

fs::path PlatformDataFolder() {
#if defined(_WIN32)
  if (const char* appData = std::getenv("APPDATA")) return fs::path(appData) / "Tillwick";
#elif defined(__APPLE__)
  if (const char* home = std::getenv("HOME")) return fs::path(home) / "Library" / "Application Support" / "Tillwick";
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tillwick";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "tillwick";
#endif
  return fs::current_path() / "save";
}

std::string DatedFileName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d-%m-%Y-%H-%M-%S", &local);
  // SaveManager cuts exactly four characters off this name when it has to add a number, so the
  // suffix must keep its length.
  return std::string(buf) + ".es3";
}

std::vector<fs::path> ListNewestFirst(const fs::path& folder) {
  struct Entry {
    fs::path Path;
    fs::file_time_type Time;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  // An error while walking the folder ends the loop, and the files gathered so far are still
  // returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (it->path().extension() != ".es3" || !it->is_regular_file(e)) continue;
    auto time = it->last_write_time(e);
    if (e) continue;
    entries.push_back({it->path(), time});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.Time != b.Time) return a.Time > b.Time;
    return a.Path.filename() > b.Path.filename();
  });
  std::vector<fs::path> out;
  for (auto& e : entries) out.push_back(e.Path);
  return out;
}

namespace {
[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }
}  // namespace

void WriteAtomically(const fs::path& target, const std::string& text) {
  fs::path temporary = target;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno("cannot create " + temporary.string());
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The close and unlink calls may overwrite errno, so the cause is kept and put back for the
      // exception.
      int e = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = e;
      ThrowErrno("cannot write " + temporary.string());
    }
    written += size_t(n);
  }
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  if (::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = e;
    ThrowErrno("cannot flush " + temporary.string());
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temporary.c_str());
    errno = e;
    ThrowErrno("cannot close " + temporary.string());
  }
  if (BeforeRenameForTests) BeforeRenameForTests(temporary);
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(temporary.c_str());
    errno = e;
    ThrowErrno("cannot rename " + temporary.string());
  }
  // Make the rename itself durable.
  int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced here, so a folder that cannot be opened is not reported as a
  // failed save.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool MoveAside(const fs::path& file) {
  std::error_code ec;
  // For a.es3 the names tried are a.es3.unreadable, then a.es3.unreadable1 up to 99. A taken name
  // is skipped because a rename could replace the file kept there earlier. The first rename that
  // fails ends the search and leads to the removal below.
  for (int i = 0; i < 100; ++i) {
    fs::path aside = file;
    aside += i == 0 ? std::string(".unreadable") : ".unreadable" + std::to_string(i);
    if (fs::exists(aside, ec)) continue;
    fs::rename(file, aside, ec);
    if (!ec) return true;
    break;
  }
  fs::remove(file, ec);
  return !fs::exists(file, ec);
}

}  // namespace SaveFiles

}  // namespace tillwick
