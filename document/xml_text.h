// The character data CXMLReader collects for its callers. A long text is
// kept in a compact form (one byte for an ASCII character, at most five for
// any other) in blocks of bounded size, and widened only when it is taken:
// a value as long as its file is then held wide once, not grown through
// copies twice its size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class XmlText {
 public:
  void Append(const wchar_t* data, size_t count);
  void Push(wchar_t c) {
    if (blocks_.empty() && head_.size() < kHeadChars) {
      head_.push_back(c);
      ++size_;
    } else {
      Append(&c, 1);
    }
  }
  void clear();
  bool empty() const { return size_ == 0; }
  // The number of characters held.
  size_t size() const { return size_; }
  // The whole text, leaving this empty.
  std::wstring Take();
  // The same into `out`, which keeps its storage for a short text.
  void TakeInto(std::wstring& out);

 private:
  // A text up to this many characters is held wide; most values are short.
  static constexpr size_t kHeadChars = size_t{1} << 16;

  // The first characters, as they are; beyond kHeadChars the rest goes to
  // the blocks.
  std::wstring head_;
  std::vector<std::string> blocks_;
  size_t size_ = 0;
};
