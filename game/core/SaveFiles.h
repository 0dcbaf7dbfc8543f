#pragma once
// File work of the save game: the data folder, dated file names, listing by last-write time and
// writing a file so that a crash never leaves a torn file under its final name.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tillwick {

namespace SaveFiles {

// The per-user data folder of the platform, with the game's own folder inside.
std::filesystem::path PlatformDataFolder();

// "dd-MM-yyyy-HH-mm-ss.es3" for the current local date and time.
std::string DatedFileName();

// Regular files ending in ".es3", newest last-write time first (ties by name, newest name first).
std::vector<std::filesystem::path> ListNewestFirst(const std::filesystem::path& folder);

// Writes to a temporary file beside the target, flushes it to disk and renames it over the
// target. Throws std::filesystem::filesystem_error or std::system_error on failure.
void WriteAtomically(const std::filesystem::path& target, const std::string& text);

// Renames a file that cannot be used so that it no longer ends in ".es3" (the player's data is
// kept for recovery); removes it only when it cannot be renamed. False when it is still there.
bool MoveAside(const std::filesystem::path& file);

// Called after the temporary file is complete and before the rename (tests simulate a crash).
extern std::function<void(const std::filesystem::path& temporary)> BeforeRenameForTests;

}  // namespace SaveFiles

}  // namespace tillwick
