/*
 * Checks the application profile against a real settings file in a test configuration folder,
 * alone and together with the program's registry key. The tests write through one object and read
 * back through the file text or another object, and they count the messages shown when the file
 * cannot be used. Each ConfigDir is created before the objects that use its settings file.
 */
#include "app/app_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "platform/user_messages.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

TEST(AppProfile, KeepsValuesUnderTheParentOfTheProgramsKey) {
  ConfigDir config;
  {
    // The inner scope ends this profile before the file is read and a second one is opened.
    CAppProfile profile;
    EXPECT_EQ(profile.GetInt(L"", kProfileApplicationLook, 210), 210);
    profile.WriteInt(L"", kProfileApplicationLook, 216);
    profile.WriteString(kProfileWorkspace, L"WindowRect", L"1,2,300,400");
  }
  // The look is stored as a hexadecimal dword: 216 is 13 * 16 + 8, hence d8. An empty section name
  // puts the value directly under the key, a named one under a subkey.
  const std::string file = config.Read(config.settings());
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin]\n"
                      "\"ApplicationLook\"=dword:000000d8"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Kestrolin\\Kestrolin\\Workspace]\n"
                      "\"WindowRect\"=\"1,2,300,400\""),
            std::string::npos)
      << file;
  CAppProfile again;
  // The default differs from the stored 216, so falling back to it would fail the test.
  EXPECT_EQ(again.GetInt(L"", kProfileApplicationLook, 210), 216);
  EXPECT_EQ(again.GetString(kProfileWorkspace, L"WindowRect", L""), L"1,2,300,400");
  EXPECT_EQ(again.GetString(kProfileWorkspace, L"Missing", L"default"), L"default");
}

// The profile and the program's own key share one settings file; neither
// loses what the other wrote.
TEST(AppProfile, SharesTheSettingsFileWithTheProgramsKey) {
  ConfigDir config;
  CKestrolinRegistry registry;
  CAppProfile profile;
  // The writes alternate between the two owners, so each writes again after the other has changed
  // the settings.
  CKestrolinRegistry::SetPageSize(1, 2);
  profile.WriteInt(L"", kProfileApplicationLook, 205);
  CKestrolinRegistry::SetMaximized(1);
  profile.WriteString(kProfileWorkspace, L"Perspective", L"layout2|");
  EXPECT_EQ(CRegistry::GetPoint(kRegPageSize), (RegistryPoint{1, 2}));
  EXPECT_EQ(CRegistry::GetInt(kRegMaximize, 0), 1);
  EXPECT_EQ(profile.GetInt(L"", kProfileApplicationLook, 0), 205);
  EXPECT_EQ(profile.GetString(kProfileWorkspace, L"Perspective", L""), L"layout2|");
  CRegistry::Close();
}

// The profile and the program's key both read the settings file at start;
// a problem with it is shown once.
TEST(AppProfile, ASettingsProblemIsShownOnce) {
  const struct {
    const char* name;
    void (*spoil)(const ConfigDir&);
  } cases[] = {
      {"the settings path is a folder",
       [](const ConfigDir& config) { std::filesystem::create_directory(config.settings()); }},
      {"a corrupt file cannot be set aside",
       [](const ConfigDir& config) {
         config.Write(config.settings(), "not a settings line\n");
         config.Write(config.path() / "settings.reg.corrupt", "");
         // Together with the plain name this occupies a hundred names, the suffixes running from 2
         // to 100.
         for (int n = 2; n <= 100; ++n)
           config.Write(config.path() / ("settings.reg.corrupt-" + std::to_string(n)), "");
       }},
  };
  for (const auto& c : cases) {
    ConfigDir config;
    c.spoil(config);
    platform::RecordingUserMessages messages;
    {
      // Both objects report to the same recorder and are gone before the count, so a message from
      // either, even at its end, is included.
      CAppProfile profile(&messages);
      CKestrolinRegistry registry({}, &messages);
      profile.GetInt(L"", kProfileApplicationLook, 0);
      CRegistry::GetInt(kRegMaximize, 0);
    }
    // Exactly one: silence fails as well as a repeated message.
    EXPECT_EQ(messages.shown().size(), 1u) << c.name;
  }
}

}  // namespace
