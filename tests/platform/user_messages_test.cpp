/*
 * Pins the numeric values of the message-box flags and answers, then checks that the recorder
 * hands out its scripted answer first and keeps the text, caption and style of what it was shown.
 */
#include "platform/user_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(UserMessages, FlagsAndAnswersHaveTheWindowsValues) {
  EXPECT_EQ(MB_OK, 0u);
  EXPECT_EQ(MB_OKCANCEL, 1u);
  EXPECT_EQ(MB_YESNO, 4u);
  EXPECT_EQ(MB_ICONSTOP, 0x10u);
  EXPECT_EQ(MB_ICONQUESTION, 0x20u);
  EXPECT_EQ(MB_ICONWARNING, 0x30u);
  EXPECT_EQ(MB_ICONINFORMATION, 0x40u);
  EXPECT_EQ(IDOK, 1);
  EXPECT_EQ(IDCANCEL, 2);
  EXPECT_EQ(IDYES, 6);
  EXPECT_EQ(IDNO, 7);
}

TEST(UserMessages, RecorderAnswersFromItsScriptThenWithTheFirstButton) {
  platform::RecordingUserMessages messages;
  messages.Answer(IDCANCEL);
  platform::IUserMessages& sink = messages;
  EXPECT_EQ(sink.MessageBox(L"确定要打散元件吗？", L"提示", MB_OKCANCEL | MB_ICONQUESTION),
            IDCANCEL);
  // The one scripted answer is used up, so the buttons decide now: OK for MB_OK and Yes for
  // MB_YESNO.
  EXPECT_EQ(sink.MessageBox(L"无法粘贴", L"Kestrolin", MB_OK), IDOK);
  EXPECT_EQ(sink.MessageBox(L"?", L"提示", MB_YESNO), IDYES);
  const auto shown = messages.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, L"确定要打散元件吗？");
  EXPECT_EQ(shown[0].caption, L"提示");
  EXPECT_EQ(shown[0].style, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(shown[1].text, L"无法粘贴");
}

}  // namespace
