// The reference manual's pre-set data records, checked against the models
// themselves: each bundled component lists the records it takes exactly when
// its model takes pre-set rows; each example record is taken by the model,
// and what the example says the model shows (the words in “”) is what it
// shows for that record, in its log lines, the texts it draws or its pane
// tables; a display driven by its pins shows for an example what it shows
// with the example's pins high and its other pins low.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/text_convert.h"
#include "sdk/dsim_model.h"
#include "tests/common/test_host.h"
#include "tools/docgen/help_text.h"

namespace {

namespace fs = std::filesystem;
using testhost::PinSample;
using testhost::PropertyKind;
using testhost::TestHost;

// Graphic groups every bench offers: more than any symbol has parts.
constexpr int kGroups = 80;
// Steps a model has to take a record: the I2C masters send one phase a step.
constexpr int kMostSteps = 60;

// Every component of the bundled symbol sources, with its library.
std::vector<ReferenceEntry> BundledComponents() {
  std::vector<ReferenceEntry> entries;
  std::vector<fs::path> sources;
  for (const auto& kind : fs::directory_iterator(fs::path(KESTROLIN_SOURCE_DIR) / "models"))
    if (kind.is_directory())
      for (const auto& model : fs::directory_iterator(kind.path()))
        if (fs::exists(model.path() / "symbol.xml")) sources.push_back(model.path() / "symbol.xml");
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    std::ifstream in(source, std::ios::binary);
    std::vector<ReferenceEntry> read = ReadReferenceEntries(in, source.parent_path().parent_path().filename().string());
    entries.insert(entries.end(), read.begin(), read.end());
  }
  return entries;
}

// The model's library name: "LAMP" of "LAMP.dll".
std::string Library(const ReferenceEntry& entry) { return entry.model.substr(0, entry.model.rfind('.')); }

// A component placed from `entry`, its model loaded and started: the
// attributes at their default values, the pins of part 0. A master's busy
// check is off: no bench answers its status reads.
std::unique_ptr<TestHost> Bench(const ReferenceEntry& entry) {
  auto host = std::make_unique<TestHost>(Library(entry));
  testhost::TestComponent& component = host->component();
  component.SetProperty(2, L"Ref", L"U1");
  component.SetProperty(5, L"SimParam", platform::Utf8ToWide(entry.param));
  for (size_t i = 0; i < entry.attributes.size(); ++i) {
    const std::vector<std::string>& attribute = entry.attributes[i];
    const auto id = static_cast<INT>(100 + i);
    const std::wstring name = platform::Utf8ToWide(attribute[0]);
    std::wstring value = platform::Utf8ToWide(attribute[2]);
    if (attribute[0] == "Check") value = L"0";
    if (attribute[1] == "颜色")
      component.SetHexProperty(id, static_cast<COLORREF>(platform::ParseInteger(value, 0)));
    else if (attribute[1] == "整数")
      component.SetProperty(id, name, value, PropertyKind::kDecimal);
    else if (attribute[1] == "布尔")
      component.SetProperty(id, name, value, PropertyKind::kBoolean);
    else
      component.SetProperty(id, name, value);
  }
  for (const std::string& pin : entry.pins) {
    const size_t space = pin.find(' ');
    component.AddPin(platform::Utf8ToWide(pin.substr(0, space)), platform::Utf8ToWide(pin.substr(space + 1)));
  }
  for (int group = 0; group < kGroups; ++group) component.SetGroup(group, 40, 40);
  host->Start();
  return host;
}

INT RecordType(const std::string& type) { return type == "数据" ? 1 : type == "图形" ? 2 : 0; }

// Steps in single step until the queue has given up `records` rows, at
// most kMostSteps; answers whether it did.
bool TakeRecords(TestHost& host, size_t records) {
  const size_t queued = host.component().queue().size();
  for (int step = 0; step < kMostSteps && host.component().queue().size() + records > queued; ++step)
    host.Step(SingleStep);
  return host.component().queue().size() + records <= queued;
}

// Everything the model shows in words: its log lines, the texts it drew and
// its pane tables' rows.
std::vector<std::wstring> ShownWords(testhost::TestComponent& component) {
  std::vector<std::wstring> words = component.run_log();
  for (const std::wstring& line : component.info_log()) words.push_back(line);
  for (const testhost::Frame& frame : component.frames())
    for (const testhost::DrawnGroup& group : frame)
      if (group.text) words.push_back(group.text->text);
  for (const testhost::Table& table :
       {component.register_table(), component.memory_table(), component.instruction_table()})
    for (const testhost::TableRow& row : table) words.push_back(row.name + L" " + row.value);
  return words;
}

// The lines, one under the other, to say what a model showed.
std::wstring Listed(const std::vector<std::wstring>& lines) {
  std::wstring listed;
  for (const std::wstring& line : lines) listed += L"  " + line + L"\n";
  return listed;
}

// The words of `text` between “ and ”.
std::vector<std::wstring> Quoted(const std::string& text) {
  const std::wstring wide = platform::Utf8ToWide(text);
  std::vector<std::wstring> quoted;
  for (size_t open = wide.find(L'“'); open != std::wstring::npos; open = wide.find(L'“', open + 1)) {
    const size_t close = wide.find(L'”', open);
    if (close == std::wstring::npos) break;
    quoted.push_back(wide.substr(open + 1, close - open - 1));
  }
  return quoted;
}

// What a model shows once it has taken what it was given and its timer
// has ticked twice (a motor turns on its ticks): each group of its last
// frame with its fill, text and place, and the sounds it played.
std::vector<std::wstring> Display(TestHost& host) {
  host.Interval(SingleStep);
  host.Interval(SingleStep);
  host.Refresh();
  std::vector<std::wstring> shown;
  for (const testhost::DrawnGroup& group : host.component().last_frame())
    shown.push_back(platform::FormatW(L"group %d fill %06X at %.2f,%.2f ", group.group,
                                      group.fill ? group.fill->color : 0xFFFFFFFFu, group.dx, group.dy) +
                    (group.text ? group.text->text : L""));
  for (const testhost::SoundCall& sound : host.component().sounds())
    shown.push_back(platform::FormatW(L"sound %d ", sound.flags) + sound.sound);
  return shown;
}

// What the component shows after one step in which its pins are high when
// `high` says so for their names.
std::vector<std::wstring> DisplayFromPins(const ReferenceEntry& entry, const std::function<bool(const std::string&)>& high) {
  std::unique_ptr<TestHost> host = Bench(entry);
  std::vector<PinSample> samples;
  for (const std::string& pin : entry.pins) {
    const size_t space = pin.find(' ');
    samples.push_back({platform::Utf8ToWide(pin.substr(0, space)), 4, static_cast<BYTE>(high(pin.substr(space + 1)) ? 1 : 0)});
  }
  host->Step(SingleStep, samples);
  return Display(*host);
}

// A component lists records exactly when its model takes pre-set rows.
TEST(PresetRecords, EachComponentListsTheRecordsItsModelTakes) {
  const std::vector<ReferenceEntry> components = BundledComponents();
  ASSERT_GT(components.size(), 70u);
  for (const ReferenceEntry& entry : components) {
    std::unique_ptr<TestHost> host = Bench(entry);
    ASSERT_TRUE(host->loaded()) << entry.name;
    host->component().AddPreset(0, 0x01);
    host->component().AddPreset(1, 0x02);
    EXPECT_EQ(TakeRecords(*host, 1), !entry.records.empty())
        << entry.name << (entry.records.empty() ? " takes pre-set rows but lists none" : " lists records it does not take");
    EXPECT_EQ(entry.examples.empty(), entry.records.empty()) << entry.name << ": records and examples go together";
  }
}

// Each example is taken, and the model shows what the example says.
TEST(PresetRecords, EachExampleShowsWhatTheManualSays) {
  int examples = 0;
  for (const ReferenceEntry& entry : BundledComponents()) {
    for (const PresetExample& example : entry.examples) {
      ++examples;
      const std::string name = entry.name + " " + PresetValueText(example.value);
      std::unique_ptr<TestHost> host = Bench(entry);
      testhost::TestComponent& component = host->component();
      ASSERT_TRUE(std::any_of(entry.records.begin(), entry.records.end(),
                              [&](const std::vector<std::string>& record) {
                                return record[0] == "任意" || record[0].find(example.type) != std::string::npos;
                              }))
          << name << ": an example of a type the table does not list";
      component.AddPreset(RecordType(example.type), example.value, static_cast<INT>(example.typeex));
      ASSERT_TRUE(TakeRecords(*host, 1)) << name << " is not taken";
      host->Refresh();
      const std::vector<std::wstring> shown = ShownWords(component);
      for (const std::wstring& words : Quoted(example.text))
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::wstring& line) { return line.find(words) != std::wstring::npos; }))
            << name << ": the model does not show “" << platform::WideToUtf8(words) << "”, it shows:\n"
            << platform::WideToUtf8(Listed(shown));
      if (example.pins.empty()) {
        EXPECT_FALSE(Quoted(example.text).empty()) << name << ": nothing the model shows is quoted";
        continue;
      }
      // The same from the pins, which show something else at the opposite
      // levels.
      const auto listed = [&example](const std::string& pin) {
        return std::find(example.pins.begin(), example.pins.end(), pin) != example.pins.end();
      };
      const std::vector<std::wstring> fromRecord = Display(*host);
      EXPECT_EQ(DisplayFromPins(entry, listed), fromRecord) << name << ": not as with its pins";
      EXPECT_NE(DisplayFromPins(entry, [&listed](const std::string& pin) { return !listed(pin); }), fromRecord)
          << name << ": the same as with the opposite levels";
    }
  }
  EXPECT_GT(examples, 50);
}

}  // namespace
