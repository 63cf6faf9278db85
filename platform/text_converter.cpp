#include "platform/text_converter.h"

#include <algorithm>
#include <cerrno>

#include "platform/text_convert.h"

namespace platform {
namespace {

// Converts into the free tail of `output` (a std::string or std::wstring),
// growing it while iconv asks for room, and trims it to what was produced.
// With `incomplete`, a sequence the input ends inside is left for later.
template <typename Output>
bool ConvertInto(iconv_t cd, const char* input, size_t input_size, Output& output,
                 size_t* incomplete = nullptr) {
  using Unit = typename Output::value_type;
  const size_t start = output.size();
  // Every charset iconv knows gives at most four bytes per input byte.
  output.resize(start + (input_size * 4 + sizeof(Unit) - 1) / sizeof(Unit) + 1);
  char* in_ptr = const_cast<char*>(input);
  size_t in_left = input_size;
  size_t out_used = start * sizeof(Unit);
  bool complete = true;
  for (;;) {
    char* out_ptr = reinterpret_cast<char*>(output.data()) + out_used;
    size_t out_left = output.size() * sizeof(Unit) - out_used;
    size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out_used = output.size() * sizeof(Unit) - out_left;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
      continue;
    }
    if (incomplete != nullptr && errno == EINVAL) {
      *incomplete = in_left;
      break;
    }
    complete = false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    break;
  }
  output.resize(out_used / sizeof(Unit));
  return complete;
}

}  // namespace

TextConverter::TextConverter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}

TextConverter::~TextConverter() {
  if (IsOpen()) iconv_close(cd_);
}

bool TextConverter::Append(std::string_view input, std::string& output) {
  return IsOpen() && ConvertInto(cd_, input.data(), input.size(), output);
}

bool TextConverter::Append(std::wstring_view input, std::string& output) {
  return IsOpen() && ConvertInto(cd_, reinterpret_cast<const char*>(input.data()),
                                 input.size() * sizeof(wchar_t), output);
}

bool TextConverter::Append(std::string_view input, std::wstring& output, size_t* incomplete) {
  const size_t start = output.size();
  if (incomplete != nullptr) *incomplete = 0;
  const bool complete =
      IsOpen() && ConvertInto(cd_, input.data(), input.size(), output, incomplete);
  const auto bad = std::find_if_not(output.begin() + static_cast<std::ptrdiff_t>(start),
                                    output.end(), IsUnicodeScalar);
  if (bad == output.end()) return complete;
  output.erase(bad, output.end());
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  return false;
}

}  // namespace platform
