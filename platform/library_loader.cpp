/*
 * Holds at most one dlopen handle, null while nothing is loaded. Load, move assignment and
 * destruction close the held library through Unload, and a move empties the source, so a handle
 * has one owner. A failing step leaves its text in error_, which a later successful Unload or
 * FindSymbol does not clear.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>

#include <utility>

namespace platform {
namespace {

// dlerror's text, which it gives once and then forgets.
std::string TakeDlError(const std::string& fallback) {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

LibraryLoader::~LibraryLoader() { Unload(); }

LibraryLoader::LibraryLoader(LibraryLoader&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

LibraryLoader& LibraryLoader::operator=(LibraryLoader&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool LibraryLoader::Load(const std::filesystem::path& file) {
  Unload();
  error_.clear();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = TakeDlError("cannot load " + file.string());
    return false;
  }
  return true;
}

bool LibraryLoader::Unload() {
  if (handle_ == nullptr) return true;
  // The handle is given up before dlclose, so a failed close is not tried again and IsLoaded turns
  // false either way.
  void* handle = std::exchange(handle_, nullptr);
  if (dlclose(handle) != 0) {
    error_ = TakeDlError("cannot unload the library");
    return false;
  }
  return true;
}

void* LibraryLoader::FindSymbol(const char* name) {
  if (handle_ == nullptr) {
    error_ = std::string("cannot look up ") + name + ": no library is loaded";
    return nullptr;
  }
  // Clears an error left by an earlier call, so that the text taken below belongs to this dlsym.
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) {
    error_ = TakeDlError(std::string("symbol ") + name + " is null");
    return nullptr;
  }
  return address;
}

}  // namespace platform
