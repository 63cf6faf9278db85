/*
 * Checks the model behind the target settings dialog: the module details it shows, its rows, and
 * how values pass between the sheet, the dialog and the stored settings. Values turns the sheet's
 * codes into texts, and Store turns edited texts back into codes, clamps the sampling value and
 * marks the sheet as modified when needed. Codes the dialog cannot show appear as defaults but
 * must survive an OK that did not touch them.
 */
#include "remote/target_setting_model.h"

#include <gtest/gtest.h>

#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "platform/registry.h"
#include "tests/platform/config_dir.h"

namespace {

RemoteModuleInfo ModuleInfo() {
  RemoteModuleInfo info;
  const uint8_t ident[] = {0x40, 0x01, 0x22, 0x0A, 0x00, 0xFF, 0x4B};
  // The ID text starts at byte 3, so 0x40, 0x01 and 0x22 must not appear in it.
  std::copy(std::begin(ident), std::end(ident), info.IdentBlock.begin());
  info.InfoBlock[0] = 0x40;
  // The serial covers bytes 8 to 25. With one digit for a byte below 0x10 it reads 53, sixteen
  // zeros and 1; the 0xEE at 26 has to stay out.
  info.InfoBlock[8] = 0x53;
  info.InfoBlock[25] = 0x01;
  info.InfoBlock[26] = 0xEE;  // beyond the SN
  return info;
}

TEST(TargetSetting, ShowsTheConnectedModule) {
  CKestrolinDoc sheet(nullptr);
  struct Case {
    bool connected;
    int32_t type;
    RemoteModuleInfo info;
    const wchar_t* platform;
    std::wstring id;
    std::wstring serial;
  };
  // The platform is named only when the module is connected and its type is 1. Empty blocks show
  // one 0 for each byte: 12 for the ID and 18 for the serial.
  const Case cases[] = {
      {false, 0, {}, L"无", std::wstring(12, L'0'), std::wstring(18, L'0')},
      // 0A 00 FF 4B: one digit for a byte below 0x10.
      {true, 1, ModuleInfo(), L"KP18", L"A0FF4B00000000", L"53" + std::wstring(16, L'0') + L"1"},
      {false, 1, {}, L"无", std::wstring(12, L'0'), std::wstring(18, L'0')},  // unplugged
      {true, 0, {}, L"无", std::wstring(12, L'0'), std::wstring(18, L'0')},
  };
  for (const Case& c : cases) {
    const CTargetSettingModel model(sheet, c.connected, c.type, c.info);
    EXPECT_EQ(model.CurrentPlatform(), c.platform);
    EXPECT_EQ(model.IdText(), c.id);
    EXPECT_EQ(model.SerialText(), c.serial);
  }
}

TEST(TargetSetting, RowsAreFoundByTheirIds) {
  std::vector<int32_t> ids;
  for (const TargetSettingRow& row : CTargetSettingModel::Rows()) ids.push_back(row.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 11, 12, 13, 20, 21, 22}));
  // Index 6 is the row with id 20 and index 8 the one with id 22: the ids have gaps, so they are
  // not positions.
  EXPECT_STREQ(CTargetSettingModel::Rows()[6].group, L"引脚分配");
  EXPECT_STREQ(CTargetSettingModel::Rows()[8].name, L"允许分配平台不适配引脚");
}

TEST(TargetSetting, ValuesFromTheSheet) {
  CKestrolinDoc sheet(nullptr);
  sheet.options.SampleTimeValue = 250;
  // Unit 7 and target 9 have no text of their own and show as ms and KP18.
  sheet.options.SampleTimeUnit = 7;
  sheet.options.UserSetTarget = 9;
  sheet.options.AutoUnassignOther = 0;
  const TargetSettingValues values = CTargetSettingModel(sheet, false, 0, {}).Values();
  EXPECT_EQ(values.platform, L"KP18");
  EXPECT_EQ(values.samplingValue, 250);
  EXPECT_EQ(values.unit, L"ms");
  EXPECT_TRUE(values.reassignNotAllowed);
  EXPECT_FALSE(values.autoUnassignOther);
}

TEST(TargetSetting, ASamplingValueBeyondItsRangeIsToldWithTheValueKept) {
  EXPECT_EQ(CTargetSettingModel::SamplingNote(-1), L"采样间隔应为0到1000：-1改为0。");
  EXPECT_EQ(CTargetSettingModel::SamplingNote(5000), L"采样间隔应为0到1000：5000改为1000。");
  // Both ends of the range are allowed, and a value inside it gives an empty note.
  EXPECT_EQ(CTargetSettingModel::SamplingNote(0), L"");
  EXPECT_EQ(CTargetSettingModel::SamplingNote(1000), L"");
}

class ModifiedOwner : public ISheetOwner {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  // Keeps the last flag; 0 at the end of a case means the sheet was never marked.
  void SetModifiedFlag(int32_t flag) override { modified = flag; }
  void RefreshTitles() override {}
  int32_t modified = 0;
};

// OK stores the rows changed since the dialog opened and marks the design
// when what is saved with it changed; rows left as they opened, or changed
// back, keep the sheet's codes, also those the rows show as others.
TEST(TargetSetting, OkStoresTheValues) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  struct Case {
    int32_t platform, sampling, unit;  // the sheet's, as the dialog opens
    TargetSettingValues values;
    int32_t storedPlatform, storedSampling, storedUnit;
    bool marked;
  };
  // In the first case 5000 is clamped to 1000 and s becomes code 0. The value 1 << 40 must be
  // clamped before it is narrowed to 32 bits, where it would turn into 0 instead of 1000. In the
  // last case the values equal what 9, 5000 and 7 show as, so all three codes stay, even the
  // sampling value beyond its range.
  const Case cases[] = {
      {1, 100, 2, {L"KP18", 5000, L"s", true, true, true}, 1, 1000, 0, true},
      {1, 100, 2, {L"XYZ", -3, L"min", true, true, true}, 0, 0, 2, true},
      {0, 100, 2, {L"KP18", 17, L"ns", true, true, true}, 0, 17, 3, true},
      {1, 100, 2, {L"KP18", int64_t{1} << 40, L"ns", true, true, true}, 1, 1000, 3, true},
      {1, 100, 2, {L"KP18", 100, L"ms", true, true, true}, 1, 100, 1, true},
      {1, 100, 1, {L"KP18", 100, L"ms", true, true, true}, 1, 100, 1, false},
      {9, 5000, 7, {L"KP18", 5000, L"ms", true, true, true}, 9, 5000, 7, false},
  };
  for (const Case& c : cases) {
    // The index comes from the element's address, which works only because the loop takes c by
    // reference.
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    ModifiedOwner owner;
    CKestrolinDoc sheet(&owner);
    sheet.options.UserSetTarget = c.platform;
    sheet.options.SampleTimeValue = c.sampling;
    sheet.options.SampleTimeUnit = c.unit;
    // The model is made after the options are set, as the dialog would open on a sheet already
    // holding them.
    CTargetSettingModel(sheet, false, 0, {}).Store(c.values);
    EXPECT_EQ(sheet.options.UserSetTarget, c.storedPlatform);
    EXPECT_EQ(sheet.options.SampleTimeValue, c.storedSampling);
    EXPECT_EQ(sheet.options.SampleTimeUnit, c.storedUnit);
    EXPECT_EQ(owner.modified, c.marked ? 1 : 0);
  }
  CKestrolinDoc sheet(nullptr);
  CTargetSettingModel model(sheet, false, 0, {});
  // The interval is not among the dialog's values, so Store has to leave it alone.
  const int32_t writeInterval = sheet.options.WriteRemoteInterval;
  model.Store({L"KP18", 100, L"ms", false, true, false});
  EXPECT_EQ(sheet.options.ReassignNotAllowed, 0);
  EXPECT_EQ(sheet.options.AssignGpioNumExceedAllowed, 0);
  EXPECT_EQ(sheet.options.WriteRemoteInterval, writeInterval);
  // The default 9 tells a stored 0 from a missing entry.
  EXPECT_EQ(CRegistry::GetInt(L"ReassignNotAllowed", 9), 0);
  EXPECT_EQ(CRegistry::GetInt(L"AutoUnassignOther", 9), 1);
  EXPECT_EQ(CRegistry::GetInt(L"AssignGpioNumExceedAllowed", 9), 0);
  // A sheet made afterwards takes the options from the settings.
  CKestrolinDoc later(nullptr);
  // Shows that the options reach a new sheet through the settings, not through the sheet they were
  // stored from.
  later.options.LoadDefaults(&later);
  EXPECT_EQ(later.options.AssignGpioNumExceedAllowed, 0);
  EXPECT_EQ(later.options.ReassignNotAllowed, 0);
}

}  // namespace
