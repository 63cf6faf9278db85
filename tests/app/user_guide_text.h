// The help documents' sources as the tests read them, and the commands of
// the design window's menu bar that their menu paths ("仿真 › 引脚分配...")
// name. A path is written as the menu shows it: the menu's title without
// its key ("仿真"), then the item's text with its key letter as shown
// ("打开(O)...").
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/menu_resources.h"
#include "platform/text_convert.h"

namespace testing_support {

inline const std::filesystem::path kHelpSources =
    std::filesystem::path(KESTROLIN_SOURCE_DIR) / "doc" / "src";

inline std::wstring HelpSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return platform::Utf8ToWide(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Whether `c` ends a menu or item name in running text.
inline bool EndsName(wchar_t c) {
  return std::wstring_view(L" \t\r\n，。、；：（）\"").find(c) != std::wstring_view::npos;
}

// Every "menu › item" of `text`, in order.
inline std::vector<std::pair<std::wstring, std::wstring>> MenuPaths(const std::wstring& text) {
  static constexpr std::wstring_view kArrow = L" › ";
  std::vector<std::pair<std::wstring, std::wstring>> paths;
  for (size_t at = text.find(kArrow); at != std::wstring::npos; at = text.find(kArrow, at + 1)) {
    size_t begin = at;
    while (begin > 0 && !EndsName(text[begin - 1])) --begin;
    size_t end = at + kArrow.size();
    while (end < text.size() && !EndsName(text[end])) ++end;
    paths.emplace_back(text.substr(begin, at - begin),
                       text.substr(at + kArrow.size(), end - at - kArrow.size()));
  }
  return paths;
}

// The text as the menu shows it: without the '&' that marks the key
// letter; a menu's title also without its key, "(&F)".
inline std::wstring Shown(std::wstring text, bool title) {
  if (title) {
    if (const size_t key = text.find(L"(&"); key != std::wstring::npos) text.erase(key);
  }
  std::erase(text, L'&');
  return text;
}

inline int FindItem(const std::vector<MenuItemDef>& items, const std::wstring& item) {
  for (const MenuItemDef& entry : items) {
    if (entry.kind == MenuItemDef::Kind::Command && Shown(entry.text, false) == item) return entry.id;
    if (entry.kind == MenuItemDef::Kind::Popup && Shown(entry.text, false) == item) return -1;
  }
  return 0;
}

// The command of the design menu bar's `item` under the menu `menu`: -1
// for a pop-up, 0 when there is none.
inline int DesignMenuCommand(const std::wstring& menu, const std::wstring& item) {
  for (const MenuItemDef& top : DesignMenuBar()) {
    if (top.kind == MenuItemDef::Kind::Popup && Shown(top.text, true) == menu) return FindItem(top.items, item);
  }
  return 0;
}

}  // namespace testing_support
