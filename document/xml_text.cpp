#include "document/xml_text.h"

#include <algorithm>
#include <cstdint>

namespace {

// The bytes of one block: more than the allocator ever takes from its heap,
// so that each block is mapped on its own, only the pages written take
// memory, and a block widened gives its memory back at once.
constexpr size_t kBlockBytes = size_t{32} << 20;
// The most bytes one character takes in a block.
constexpr size_t kMaxCharBytes = 5;

// Seven bits a byte, low bits first; a set top bit means more follow.
void Encode(wchar_t c, std::string& out) {
  auto value = static_cast<uint32_t>(c);
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void DecodeAppend(const std::string& block, std::wstring& out) {
  wchar_t run[4096];
  size_t count = 0;
  uint32_t value = 0;
  unsigned shift = 0;
  for (char byte : block) {
    const auto bits = static_cast<unsigned char>(byte);
    value |= static_cast<uint32_t>(bits & 0x7F) << shift;
    if (bits & 0x80) {
      shift += 7;
      continue;
    }
    run[count++] = static_cast<wchar_t>(value);
    value = 0;
    shift = 0;
    if (count == std::size(run)) {
      out.append(run, count);
      count = 0;
    }
  }
  out.append(run, count);
}

}  // namespace

void XmlText::Append(const wchar_t* data, size_t count) {
  size_ += count;
  if (blocks_.empty()) {
    const size_t headPart = std::min(count, kHeadChars - std::min(kHeadChars, head_.size()));
    head_.append(data, headPart);
    data += headPart;
    count -= headPart;
  }
  for (size_t i = 0; i < count; ++i) {
    if (blocks_.empty() || blocks_.back().size() + kMaxCharBytes > kBlockBytes) {
      blocks_.emplace_back();
      blocks_.back().reserve(kBlockBytes);
    }
    Encode(data[i], blocks_.back());
  }
}

void XmlText::clear() {
  head_.clear();
  blocks_.clear();
  size_ = 0;
}

std::wstring XmlText::Take() {
  if (blocks_.empty()) {
    // The head keeps its storage for the next text.
    std::wstring text(head_);
    clear();
    return text;
  }
  std::wstring text;
  text.reserve(size_);
  text.append(head_);
  // Each block is freed as soon as it is widened (assigning an empty string
  // would keep its storage).
  for (std::string& block : blocks_) {
    DecodeAppend(block, text);
    std::string().swap(block);
  }
  clear();
  return text;
}

void XmlText::TakeInto(std::wstring& out) {
  if (!blocks_.empty()) {
    out = Take();
    return;
  }
  // Storage left from a long text is given back rather than kept.
  if (out.capacity() > kHeadChars) std::wstring().swap(out);
  out.assign(head_);
  clear();
}
