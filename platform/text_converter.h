// A character-set conversion kept open across calls, for text that arrives
// or leaves in pieces (a file read a line at a time, a writer's fragments).
// The one-shot functions of text_convert.h open a descriptor per call; this
// opens one for its lifetime.
#pragma once

#include <cstddef>
#include <iconv.h>
#include <string>
#include <string_view>

namespace platform {

class TextConverter {
 public:
  // Opens a conversion between two iconv names ("UTF-8", "WCHAR_T", "GBK",
  // ...). IsOpen() tells whether iconv knows both.
  TextConverter(const char* from, const char* to);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Append the conversion of `input` to `output`. True when all of the input
  // was converted; at an invalid or incomplete sequence the conversion stops,
  // what came before it stays appended, the shift state is reset and the
  // result is false. A converter that is not open converts nothing.
  bool Append(std::string_view input, std::string& output);
  // The same with wide input (from "WCHAR_T") or wide output (to "WCHAR_T").
  // Wide output stops, as at an invalid sequence, at a value that is no
  // Unicode character (above U+10FFFF, or a surrogate), which some decoders
  // of iconv let through.
  bool Append(std::wstring_view input, std::string& output);
  // With `incomplete`, input that ends inside a character is no error: the
  // bytes of that character are left unconverted, their count stored there,
  // and the conversion state kept for the piece that completes them.
  bool Append(std::string_view input, std::wstring& output, size_t* incomplete = nullptr);

 private:
  iconv_t cd_;
};

}  // namespace platform
