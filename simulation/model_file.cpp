/*
 * Turns a stored model name into a path directly inside the model folder, checking the name both
 * before and after its extension is cut.
 */
#include "simulation/model_file.h"

#include <cwctype>

// Only `text` is lowered, so `suffix` must be given in lower case.
static bool EndsWithNoCase(const std::wstring& text, std::wstring_view suffix) {
  if (text.size() < suffix.size()) return false;
  const size_t start = text.size() - suffix.size();
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (static_cast<wchar_t>(std::towlower(text[start + i])) != suffix[i]) return false;
  }
  return true;
}

std::optional<std::filesystem::path> ResolveModelFile(const std::filesystem::path& folder,
                                                      const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return std::nullopt;
  // The explicit length 3 makes the NUL one of the characters searched for.
  if (name.find_first_of(std::wstring_view(L"/\\\0", 3)) != std::wstring::npos) return std::nullopt;
  std::wstring stem = name;
  if (EndsWithNoCase(stem, L".dll")) {
    stem.resize(stem.size() - 4);
  } else if (EndsWithNoCase(stem, L".so")) {
    stem.resize(stem.size() - 3);
  }
  // Cutting the extension can uncover a name refused above: ".dll" leaves nothing and "...dll"
  // leaves "..".
  if (stem.empty() || stem == L"." || stem == L"..") return std::nullopt;
  return folder / (stem + L".so");
}
