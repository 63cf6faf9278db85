/*
 * Holds the user toolbars in one vector and mirrors it in a single profile section: a
 * comma-separated list of ids, plus a title and a button text stored under names built from the
 * id. Load rebuilds the vector from those strings, dropping what breaks the rules, while the
 * editing methods check first, change the vector and then call Save, which writes the whole set
 * again. The stored list keeps the vector's order. A pointer from Find points into the vector, so
 * it must not be kept across Load, Create or Delete.
 */
#include "app/user_toolbars.h"

#include <algorithm>
#include <string_view>

#include "app/app_profile.h"
#include "app/profile_lists.h"
#include "platform/format.h"

namespace {

constexpr std::wstring_view kSection = L"UserToolbars";
constexpr std::wstring_view kListName = L"Toolbars";

std::wstring TitleName(int id) { return platform::FormatW(L"Title%d", id); }
std::wstring ButtonsName(int id) { return platform::FormatW(L"Buttons%d", id); }

bool IsUserToolbarId(int id) {
  return id >= kFirstUserToolbarId && id < kFirstUserToolbarId + kMaxUserToolbars;
}

bool HoldsCommand(const UserToolbar& toolbar, int command) {
  return std::any_of(toolbar.buttons.begin(), toolbar.buttons.end(),
                     [command](const UserToolbarButton& b) { return b.command == command; });
}

// "command" or "command:image" items, comma separated.
std::vector<UserToolbarButton> ParseButtons(std::wstring_view text, const std::set<int>& commands) {
  // A whole toolbar rather than a bare vector, so that HoldsCommand can look for duplicates among
  // the buttons accepted so far.
  UserToolbar parsed;
  for (std::wstring_view item : SplitList(text, L',')) {
    const std::vector<std::wstring_view> fields = SplitList(item, L':');
    if (fields.empty() || fields.size() > 2) continue;
    std::optional<int> command = ParseListNumber(fields[0]);
    // "120:3" gives image 3 and "120" gives kNoUserImage; a second field that does not parse
    // leaves the optional empty, which drops the item below instead of keeping it without a
    // picture.
    std::optional<int> image = fields.size() == 2 ? ParseListNumber(fields[1]) : kNoUserImage;
    if (!command || !image || !commands.contains(*command) || HoldsCommand(parsed, *command))
      continue;
    parsed.buttons.push_back({*command, *image});
  }
  return parsed.buttons;
}

// The inverse of ParseButtons: commands 120 without an image and 121 with image 2 become
// "120,121:2".
std::wstring ButtonsText(const std::vector<UserToolbarButton>& buttons) {
  std::wstring text;
  for (const UserToolbarButton& button : buttons) {
    if (!text.empty()) text += L',';
    text += std::to_wstring(button.command);
    if (button.image != kNoUserImage) text += L':' + std::to_wstring(button.image);
  }
  return text;
}

}  // namespace

CUserToolbars::CUserToolbars(CAppProfile& profile) : profile_(profile) {}

void CUserToolbars::Load(const std::set<int>& commands) {
  toolbars_.clear();
  const std::wstring list = profile_.GetString(kSection, kListName, L"");
  for (std::wstring_view item : SplitList(list, L',')) {
    std::optional<int> id = ParseListNumber(item);
    // Find sees the toolbars accepted so far, so of a repeated id the first one wins, provided it
    // also had a title.
    if (!id || !IsUserToolbarId(*id) || Find(*id) != nullptr || !CanCreate()) continue;
    std::wstring title = profile_.GetString(kSection, TitleName(*id), L"");
    if (title.empty()) continue;
    toolbars_.push_back(
        {*id, std::move(title),
         ParseButtons(profile_.GetString(kSection, ButtonsName(*id), L""), commands)});
  }
}

const UserToolbar* CUserToolbars::Find(int id) const {
  auto found = std::find_if(toolbars_.begin(), toolbars_.end(),
                            [id](const UserToolbar& toolbar) { return toolbar.id == id; });
  return found == toolbars_.end() ? nullptr : &*found;
}

// The cast is sound because this method is not const, so the elements of toolbars_ are not const
// objects either.
UserToolbar* CUserToolbars::FindEditable(int id) { return const_cast<UserToolbar*>(Find(id)); }

// Ends after at most one try more than there are toolbars; with numbers 1 and 3 taken it returns
// the title with 2.
std::wstring CUserToolbars::NextTitle() const {
  for (int n = 1;; ++n) {
    std::wstring title = platform::FormatW(L"自定义 %d", n);
    if (std::none_of(toolbars_.begin(), toolbars_.end(),
                     [&title](const UserToolbar& toolbar) { return toolbar.title == title; }))
      return title;
  }
}

int CUserToolbars::Create(const std::wstring& title) {
  if (!CanCreate() || title.empty()) return 0;
  // CanCreate has left at most nine ids in use, so this search ends inside the range: with 59432
  // and 59434 taken it gives 59433.
  int id = kFirstUserToolbarId;
  while (Find(id) != nullptr) ++id;
  toolbars_.push_back({id, title, {}});
  Save();
  return id;
}

bool CUserToolbars::Delete(int id) {
  auto found = std::find_if(toolbars_.begin(), toolbars_.end(),
                            [id](const UserToolbar& toolbar) { return toolbar.id == id; });
  if (found == toolbars_.end()) return false;
  toolbars_.erase(found);
  // Save writes values for the toolbars still in the vector and removes none, so the erased
  // toolbar's own two values have to be deleted here.
  profile_.DeleteValue(kSection, TitleName(id));
  profile_.DeleteValue(kSection, ButtonsName(id));
  Save();
  return true;
}

bool CUserToolbars::AddButton(int id, UserToolbarButton button) {
  UserToolbar* toolbar = FindEditable(id);
  if (toolbar == nullptr || HoldsCommand(*toolbar, button.command)) return false;
  toolbar->buttons.push_back(button);
  Save();
  return true;
}

bool CUserToolbars::RemoveButton(int id, size_t index) {
  UserToolbar* toolbar = FindEditable(id);
  if (toolbar == nullptr || index >= toolbar->buttons.size()) return false;
  toolbar->buttons.erase(toolbar->buttons.begin() + static_cast<std::ptrdiff_t>(index));
  Save();
  return true;
}

void CUserToolbars::Save() {
  std::wstring list;
  for (const UserToolbar& toolbar : toolbars_) {
    if (!list.empty()) list += L',';
    list += std::to_wstring(toolbar.id);
    profile_.WriteString(kSection, TitleName(toolbar.id), toolbar.title);
    profile_.WriteString(kSection, ButtonsName(toolbar.id), ButtonsText(toolbar.buttons));
  }
  profile_.WriteString(kSection, kListName, list);
}
