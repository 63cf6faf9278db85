// Raised by CArchive when a read runs past the end of its file or the file
// cannot be read or written.
#pragma once

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
 public:
  enum Cause { endOfFile, ioError };

  CArchiveException(Cause cause, const std::string& what)
      : std::runtime_error(what), cause_(cause) {}
  Cause cause() const { return cause_; }

 private:
  Cause cause_;
};
