// A dynamically loaded shared library (dlopen), unloaded when the loader is
// destroyed. Failures are reported as the dynamic linker's error text.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class LibraryLoader {
 public:
  LibraryLoader() = default;
  ~LibraryLoader();
  LibraryLoader(LibraryLoader&& other) noexcept;
  LibraryLoader& operator=(LibraryLoader&& other) noexcept;
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;

  // Loads `file`, resolving every symbol now and keeping the library's
  // symbols out of the global scope; a library loaded before is unloaded
  // first. False on failure, with Error() telling why.
  bool Load(const std::filesystem::path& file);
  // Unloads the library; false (with Error()) when the dynamic linker
  // reports a failure. Does nothing when nothing is loaded.
  bool Unload();
  bool IsLoaded() const { return handle_ != nullptr; }

  // The address of the exported symbol `name`, or nullptr (with Error())
  // when nothing is loaded or the library has no such symbol.
  void* FindSymbol(const char* name);

  // The error text of the last failed call.
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
