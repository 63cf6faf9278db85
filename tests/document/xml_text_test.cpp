#include "document/xml_text.h"

#include <gtest/gtest.h>

namespace {

// Characters of every length the compact form gives, appended in runs, in
// more than 32 MB of it: beyond the first block.
TEST(XmlText, TakesBackEveryCharacterOfALongText) {
  const std::wstring unit = {L'\0',   L'\x7F',    L'\x80',       L'\x3FFF', L'\x4000',
                             L'\xFFFD', L'\x10FFFF', L'\x7FFFFFFF', L'z'};
  std::wstring run;
  for (int i = 0; i < 1000; ++i) run += unit;
  std::wstring expected;
  XmlText text;
  for (int i = 0; i < 1700; ++i) {
    text.Append(run.data(), run.size());
    expected += run;
  }
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text.Take() == expected);
  EXPECT_TRUE(text.empty());
  text.Append(L"next", 4);
  EXPECT_EQ(text.Take(), L"next");
}

}  // namespace
