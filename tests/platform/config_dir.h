// A fresh temporary folder that KESTROLIN_CONFIG_HOME points at for the life
// of the object, so the settings file of a test is its own. The folder the
// variable named before comes back afterwards, so folders nest.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testing_support {

class ConfigDir {
 public:
  ConfigDir() {
    if (const char* previous = std::getenv("KESTROLIN_CONFIG_HOME")) previous_ = previous;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrolin-config-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ::setenv("KESTROLIN_CONFIG_HOME", path_.c_str(), 1);
  }
  ~ConfigDir() {
    if (previous_)
      ::setenv("KESTROLIN_CONFIG_HOME", previous_->c_str(), 1);
    else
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
  std::optional<std::string> previous_;
};

}  // namespace testing_support
