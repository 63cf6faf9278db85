/*
 * Checks the table that maps look command ids to a family, a docking flag and an optional Office
 * 2007 style. The first test fixes family and docking by id and the ends of the id range; the
 * second separates the looks that set a style from those that leave it alone.
 */
#include "app/application_looks.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationLooks, EveryLookCommandHasAFamily) {
  struct Expected {
    int id;
    LookFamily family;
    bool smart_docking;
  };
  const Expected expected[] = {
      {205, LookFamily::Windows2000, false},     {206, LookFamily::OfficeXP, false},
      {207, LookFamily::WindowsXP, false},       {208, LookFamily::Office2003, true},
      {209, LookFamily::VisualStudio2005, true}, {210, LookFamily::VisualStudio2008, true},
      {211, LookFamily::Office2007, true},       {214, LookFamily::Office2007, true},
      {215, LookFamily::Office2007, true},       {218, LookFamily::Office2007, true},
      {219, LookFamily::Windows7, true},
  };
  for (const Expected& e : expected) {
    const LookDef* look = FindLook(e.id);
    // Stops the test here, since the next lines dereference the result.
    ASSERT_NE(look, nullptr) << e.id;
    EXPECT_EQ(look->family, e.family) << e.id;
    EXPECT_EQ(look->smart_docking, e.smart_docking) << e.id;
  }
  EXPECT_EQ(kDefaultApplicationLook, 210);
  // The ids just outside 205 to 219 must find nothing.
  EXPECT_EQ(FindLook(204), nullptr);
  EXPECT_EQ(FindLook(220), nullptr);
}

TEST(ApplicationLooks, OnlyTheMenuLooksOfOffice2007SetAStyle) {
  const std::pair<int, Office2007Style> styles[] = {{215, Office2007Style::Blue},
                                                    {216, Office2007Style::Black},
                                                    {217, Office2007Style::Silver},
                                                    {218, Office2007Style::Aqua}};
  for (const auto& [id, style] : styles) {
    EXPECT_TRUE(FindLook(id)->sets_office_style) << id;
    EXPECT_EQ(FindLook(id)->office_style, style) << id;
  }
  // The first test places 211 and 214 in the Office2007 family, yet they set no style, so the flag
  // cannot be derived from the family.
  for (int id = 211; id <= 214; ++id) EXPECT_FALSE(FindLook(id)->sets_office_style) << id;
}

}  // namespace
