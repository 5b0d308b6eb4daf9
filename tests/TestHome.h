// A test program's own home: Qt keeps its file dialog's settings and its shader cache in the
// user's home, and a test run leaves the user's home as it found it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace tavrix::test {

// While it lives, HOME and the XDG folders of settings, cache, data and state lie in a new folder
// of the temporary folder; it goes with everything in it. The programs a test starts inherit it.
class TestHome {
 public:
  TestHome() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "tavrix-test-home-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) return;
    Folder = pattern;
    setenv("HOME", Folder.c_str(), 1);
    constexpr std::pair<const char*, const char*> kFolders[] = {{"XDG_CONFIG_HOME", ".config"},
                                                                {"XDG_CACHE_HOME", ".cache"},
                                                                {"XDG_DATA_HOME", ".local/share"},
                                                                {"XDG_STATE_HOME", ".local/state"}};
    for (const auto& [variable, folder] : kFolders) setenv(variable, (Folder / folder).c_str(), 1);
  }
  ~TestHome() {
    std::error_code error;
    if (!Folder.empty()) std::filesystem::remove_all(Folder, error);
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

 private:
  std::filesystem::path Folder;  // empty: none could be made, and the run keeps the user's home
};

}  // namespace tavrix::test
