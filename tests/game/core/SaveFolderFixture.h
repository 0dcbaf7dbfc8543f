#pragma once
// A real temporary data folder for save tests, with real files whose last-write times the tests
// set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

// A real temporary data folder with real files whose last-write times the tests set.
class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_save_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    SaveManager::SetDataFolder(m_Dir.string());
  }
  void TearDown() override {
    SaveFiles::BeforeRenameForTests = nullptr;
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // Writes a file whose last write lies `age` seconds in the past.
  fs::path WriteFile(const std::string& name, const std::string& text, int age) {
    fs::path p = m_Dir / name;
    std::ofstream(p, std::ios::binary) << text;
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    return p;
  }
  // A whole save with the given balance.
  fs::path WriteSave(const std::string& name, float money, int age) {
    SaveManager s;
    s.Progression.Money = money;
    return WriteFile(name, s.ToJson().dump(), age);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(m_Dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  size_t CountSaves() {
    size_t n = 0;
    for (auto& name : Names()) n += name.size() > 4 && name.ends_with(".es3");
    return n;
  }

  fs::path m_Dir;
};

}  // namespace tillwick::testing
