// A fresh temporary folder that KESTROLIN_CONFIG_HOME points at for the life
// of the object, so the settings file of a test is its own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

class ConfigDir {
 public:
  ConfigDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrolin-config-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ::setenv("KESTROLIN_CONFIG_HOME", path_.c_str(), 1);
  }
  ~ConfigDir() {
    ::unsetenv("KESTROLIN_CONFIG_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ConfigDir(const ConfigDir&) = delete;
  ConfigDir& operator=(const ConfigDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path settings() const { return path_ / "settings.reg"; }

  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::filesystem::path& file, const std::string& text) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
