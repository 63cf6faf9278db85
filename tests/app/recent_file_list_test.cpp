/*
 * Checks the list of recently opened files: its order, its limit of six, the form of its paths and
 * its return from the profile in a later session.
 */
#include "app/recent_file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace {

using Files = std::vector<std::wstring>;

TEST(RecentFileList, KeepsTheSixNewestFilesInTheProfile) {
  testing_support::ConfigDir config;
  {
    CAppProfile profile;
    CRecentFileList recent(profile);
    EXPECT_TRUE(recent.Files().empty());
    // The seventh file pushes out the first. Adding 4 again moves it to the front without a second
    // entry.
    for (int i = 1; i <= 7; ++i) recent.Add(L"/d/" + std::to_wstring(i) + L".dsn");
    recent.Add(L"/d/4.dsn");
    EXPECT_EQ(recent.Files(),
              (Files{L"/d/4.dsn", L"/d/7.dsn", L"/d/6.dsn", L"/d/5.dsn", L"/d/3.dsn", L"/d/2.dsn"}));
    // Index 1 is 7.dsn, the second entry; index 9 is past the end and changes nothing.
    recent.Remove(1);
    recent.Remove(9);
  }
  CAppProfile profile;
  CRecentFileList again(profile);
  EXPECT_EQ(again.Files(),
            (Files{L"/d/4.dsn", L"/d/6.dsn", L"/d/5.dsn", L"/d/3.dsn", L"/d/2.dsn"}));
  EXPECT_EQ(CRecentFileList::MenuText(0, L"/d/4.dsn"), L"&1 /d/4.dsn");
}

// A design opened by a name relative to the working folder is listed by its
// whole path, so that the next session, started elsewhere, finds it.
TEST(RecentFileList, KeepsThePathFromTheRoot) {
  testing_support::ConfigDir config;
  CAppProfile profile;
  CRecentFileList recent(profile);
  const std::wstring here = platform::Utf8ToWide(std::filesystem::current_path().string());
  recent.Add(L"designs/../a.dsn");
  recent.Add(L"/d/./b.dsn");
  EXPECT_EQ(recent.Files(), (Files{L"/d/b.dsn", here + L"/a.dsn"}));
  // The whole path names the file already listed from its relative form, so the count stays at
  // two.
  recent.Add(here + L"/a.dsn");
  EXPECT_EQ(recent.Files().size(), 2u);
}

}  // namespace
