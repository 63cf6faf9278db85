// The toolbars the user makes in the customise dialog: at most ten, each
// with its own control id (59432-59441), a title and its command buttons.
// They are kept in the shell's profile under "UserToolbars" and written
// there at every change, so they come back at the next start.
#pragma once

#include <set>
#include <string>
#include <vector>

class CAppProfile;

inline constexpr int kFirstUserToolbarId = 59432;
inline constexpr int kMaxUserToolbars = 10;
// A button without an image of the user images.
inline constexpr int kNoUserImage = -1;

struct UserToolbarButton {
  int command = 0;
  // The button's picture among the user images, or kNoUserImage.
  int image = kNoUserImage;
  bool operator==(const UserToolbarButton&) const = default;
};

struct UserToolbar {
  int id = 0;
  std::wstring title;
  std::vector<UserToolbarButton> buttons;
  bool operator==(const UserToolbar&) const = default;
};

class CUserToolbars {
 public:
  explicit CUserToolbars(CAppProfile& profile);

  // Reads the toolbars kept in the profile. Entries that are not sound (an
  // id out of range or twice, more than ten, commands not in `commands`,
  // a command twice on one toolbar) are left out.
  void Load(const std::set<int>& commands);

  const std::vector<UserToolbar>& Toolbars() const { return toolbars_; }
  const UserToolbar* Find(int id) const;
  bool CanCreate() const { return static_cast<int>(toolbars_.size()) < kMaxUserToolbars; }
  // The title offered for the next new toolbar: "自定义 N" with the lowest
  // N that no toolbar uses yet.
  std::wstring NextTitle() const;

  // The new toolbar's id, with the lowest free control id; 0 when there
  // are ten already or the title is empty.
  int Create(const std::wstring& title);
  bool Delete(int id);
  // False when the toolbar is unknown or already holds the command.
  bool AddButton(int id, UserToolbarButton button);
  bool RemoveButton(int id, size_t index);

 private:
  UserToolbar* FindEditable(int id);
  void Save();

  CAppProfile& profile_;
  std::vector<UserToolbar> toolbars_;
};
