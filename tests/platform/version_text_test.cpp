#include "platform/version_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionText, ShowsMinorAndBuildWithTwoDigits) {
  EXPECT_EQ(platform::FormatVersionText(2, 1, 2), L"2.01.02");
  EXPECT_EQ(platform::FormatVersionText(1, 10, 0), L"1.10.00");
  EXPECT_EQ(platform::FormatVersionText(3, 123, 4), L"3.123.04");
}

TEST(VersionText, ComesFromTheProjectVersion) {
  EXPECT_EQ(GetVersionText(), platform::FormatVersionText(TEST_VERSION_MAJOR, TEST_VERSION_MINOR,
                                                          TEST_VERSION_PATCH));
}

// The design files, the library export and the about box tell one version.
TEST(VersionText, IsTheVersionTheAboutBoxShows) {
  EXPECT_EQ(GetProductVersionText(), L"2.1.2");
  EXPECT_EQ(GetVersionText(), L"2.01.02");
}

}  // namespace
