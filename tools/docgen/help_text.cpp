/*
 * Turns marked-up plain text and XML symbol sources into one kind of list, HelpBlock values for a
 * renderer. ReadHelpText works line by line, with at most one open block that later lines may
 * extend. For the reference, ReadReferenceEntries first collects each COMPONENT with its
 * attributes, pins and presets, and ReferenceBlocks then words those entries as headings,
 * paragraphs and tables. The nested XML callbacks share one reader, so an element's attributes are
 * read before the reader moves into or past it.
 */
#include "tools/docgen/help_text.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>

#include "document/stream_memory.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// The reference's pin tables hold this many pins a row.
constexpr size_t kPinsPerRow = 3;

// compare clamps the length to the line's end, so a line shorter than the prefix is simply unequal
// and needs no check of its own.
bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // Some character was found above, so find_last_not_of cannot return npos here.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The cells of "| a | b |".
std::vector<std::string> TableCells(const std::string& line) {
  std::vector<std::string> cells;
  const std::string row = Trim(line);
  // Starts behind the leading bar. A cell counts only once its closing bar is found, so text after
  // the last bar is dropped, and "| a | | b |" gives "a", "" and "b".
  size_t start = 1;
  for (size_t bar = row.find('|', start); bar != std::string::npos; bar = row.find('|', start)) {
    cells.push_back(Trim(row.substr(start, bar - start)));
    start = bar + 1;
  }
  return cells;
}

std::string Attribute(const CXMLReader& reader, std::wstring_view name) {
  std::wstring value;
  reader.GetAttribute(name, value);
  return platform::WideToUtf8(value);
}

// A number of an example, decimal or with 0x hexadecimal.
long long Number(const CXMLReader& reader, std::wstring_view name) {
  std::wstring text;
  reader.GetAttribute(name, text);
  return platform::ParseInteger(text, 0);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Extraction skips runs of white space, so no word is empty and an empty text gives an empty
  // list.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The PRESET element of a component: its RECORD and EXAMPLE children.
void ReadPreset(CXMLReader& reader, ReferenceEntry& entry) {
  ReadXmlChildren(reader, [&](const std::wstring& child) {
    if (child == L"RECORD") {
      // ReferenceBlocks reads these three by index, so the order type, typeex, value must stay.
      entry.records.push_back({Attribute(reader, L"type"), Attribute(reader, L"typeex"), Attribute(reader, L"value")});
    } else if (child == L"EXAMPLE") {
      PresetExample example{Attribute(reader, L"type"), Number(reader, L"typeex"), Number(reader, L"value"), {},
                            Words(Attribute(reader, L"pins"))};
      // The reader collects text as it moves. Clearing first leaves just this element's text to
      // take after SkipElement.
      reader.text.clear();
      reader.SkipElement();
      example.text = Trim(platform::WideToUtf8(reader.text.Take()));
      entry.examples.push_back(std::move(example));
    }
  });
}

}  // namespace

std::vector<HelpBlock> ReadHelpText(std::istream& in) {
  using Kind = HelpBlock::Kind;
  // A push_back can move the elements, so each branch that pushes also sets `open` anew or clears
  // it. While set, it points at the last block.
  std::vector<HelpBlock> blocks;
  // The block that the next plain line continues, if any.
  HelpBlock* open = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    // Code lines are not trimmed below, so a carriage return would otherwise end up in their text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before trimming, so an indented "# x" is code and not a title, and a line of four
    // spaces is an empty code line. A shorter blank line ends the code block.
    if (StartsWith(line, "    ")) {
      if (open == nullptr || open->kind != Kind::kCode) {
        blocks.push_back({Kind::kCode, {}, {}});
      } else {
        // The break goes before each further line, so the block's text does not gain one at its
        // end.
        open->text += '\n';
      }
      blocks.back().text += line.substr(4);
      open = &blocks.back();
      continue;
    }
    const std::string text = Trim(line);
    if (text.empty()) {
      open = nullptr;
    } else if (StartsWith(text, "### ")) {
      // The space in each prefix keeps the levels apart: "### Pins" does not match "## ", as its
      // third character is '#'.
      blocks.push_back({Kind::kSubheading, text.substr(4), {}});
      open = nullptr;
    } else if (StartsWith(text, "## ")) {
      blocks.push_back({Kind::kHeading, text.substr(3), {}});
      open = nullptr;
    } else if (StartsWith(text, "# ")) {
      blocks.push_back({Kind::kTitle, text.substr(2), {}});
      open = nullptr;
    } else if (StartsWith(text, "|")) {
      if (open == nullptr || open->kind != Kind::kTable) blocks.push_back({Kind::kTable, {}, {}});
      blocks.back().rows.push_back(TableCells(text));
      open = &blocks.back();
    } else if (StartsWith(text, "- ")) {
      blocks.push_back({Kind::kItem, text.substr(2), {}});
      open = &blocks.back();
    } else if (open != nullptr && (open->kind == Kind::kParagraph || open->kind == Kind::kItem)) {
      // Wrapped lines join with one space: "- a" followed by "b" is the item "a b". After a
      // heading, table or code block, a plain line starts a paragraph instead.
      open->text += ' ' + text;
    } else {
      blocks.push_back({Kind::kParagraph, text, {}});
      open = &blocks.back();
    }
  }
  return blocks;
}

std::vector<ReferenceEntry> ReadReferenceEntries(std::istream& source, const std::string& kind) {
  const std::string bytes{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  CStreamMemory stream;
  stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  // Writing leaves the position behind the last byte; the reader has to start at the first.
  stream.Seek(0);
  CXMLReader reader(stream);
  std::vector<ReferenceEntry> entries;
  std::wstring root;
  // Another root element gives an empty list, which docgen reports as a file without components.
  if (!reader.ReadTag(root) || root != L"SYMBOLS") return entries;
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name != L"COMPONENT") return;
    ReferenceEntry entry{kind, Attribute(reader, L"name"), Attribute(reader, L"description"),
                         Attribute(reader, L"model"), Attribute(reader, L"param"), {}, {}};
    ReadXmlChildren(reader, [&](const std::wstring& child) {
      if (child == L"ATTRIBUTE") {
        // The cell order matches the heading row in ReferenceBlocks, which copies these rows
        // unchanged.
        entry.attributes.push_back({Attribute(reader, L"name"), Attribute(reader, L"type"),
                                    Attribute(reader, L"value"), Attribute(reader, L"description")});
      } else if (child == L"PRESET") {
        ReadPreset(reader, entry);
      } else if (child == L"KestrolinSheets") {
        // The pins are those of part 0, the first sheet.
        bool first = true;
        ReadXmlChildren(reader, [&](const std::wstring& sheet) {
          if (sheet != L"Kestrolin" || !first) return;
          first = false;
          ReadXmlChildren(reader, [&](const std::wstring& element) {
            if (element != L"PIN") return;
            const std::string number = Attribute(reader, L"number");
            reader.text.clear();
            reader.SkipElement();
            // Number and name share one string, and ReferenceBlocks splits it at the first space.
            // The name may therefore contain spaces, but the number may not.
            entry.pins.push_back(number + ' ' + Trim(platform::WideToUtf8(reader.text.Take())));
          });
        });
      }
    });
    entries.push_back(std::move(entry));
  });
  return entries;
}

std::vector<HelpBlock> ReferenceBlocks(const std::vector<ReferenceEntry>& entries) {
  using Kind = HelpBlock::Kind;
  std::vector<HelpBlock> blocks;
  std::string kind;
  for (const ReferenceEntry& entry : entries) {
    // Compares with the preceding entry only, so the entries of a library must be adjacent to
    // share one heading.
    if (entry.kind != kind) {
      kind = entry.kind;
      blocks.push_back({Kind::kHeading, "库 " + kind + ".lib", {}});
    }
    blocks.push_back({Kind::kSubheading, entry.name, {}});
    std::string about = "说明：" + (entry.description.empty() ? entry.name : entry.description);
    if (!entry.model.empty()) about += "；模型：" + entry.model;
    if (!entry.param.empty()) about += "，参数 " + entry.param;
    blocks.push_back({Kind::kParagraph, about + "。", {}});
    if (entry.pins.empty()) {
      blocks.push_back({Kind::kParagraph, "没有引脚。", {}});
    } else {
      // Begins with one empty row, which the loop fills with a pair of headings for each of the
      // kPinsPerRow pins, six cells in all.
      HelpBlock pins{Kind::kTable, {}, {{}}};
      for (size_t column = 0; column < kPinsPerRow; ++column)
        pins.rows[0].insert(pins.rows[0].end(), {"引脚", "名称"});
      for (size_t i = 0; i < entry.pins.size(); ++i) {
        // Opens a row at pins 0, 3, 6 and so on. With 7 pins the last row holds one pin, two
        // cells, and is not padded.
        if (i % kPinsPerRow == 0) pins.rows.emplace_back();
        const size_t space = entry.pins[i].find(' ');
        pins.rows.back().push_back(entry.pins[i].substr(0, space));
        pins.rows.back().push_back(entry.pins[i].substr(space + 1));
      }
      blocks.push_back(std::move(pins));
    }
    if (!entry.attributes.empty()) {
      HelpBlock attributes{Kind::kTable, {}, {{"属性", "类型", "默认值", "说明"}}};
      attributes.rows.insert(attributes.rows.end(), entry.attributes.begin(),
                             entry.attributes.end());
      blocks.push_back(std::move(attributes));
    }
    if (entry.records.empty()) {
      blocks.push_back({Kind::kParagraph, "不使用预置数据。", {}});
      // Leaves the examples out too: they are printed only below a table of records.
      continue;
    }
    blocks.push_back({Kind::kParagraph, "预置数据：", {}});
    HelpBlock records{Kind::kTable, {}, {{"类型", "附加", "数值"}}};
    for (const std::vector<std::string>& record : entry.records)
      records.rows.push_back({record[0], record[1].empty() ? "不用" : record[1], record[2]});
    blocks.push_back(std::move(records));
    for (const PresetExample& example : entry.examples) {
      std::string text = "例：类型为“" + example.type + "”";
      if (example.typeex != 0) text += "，附加为 " + std::to_string(example.typeex);
      blocks.push_back({Kind::kParagraph, text + "，" + PresetValueText(example.value) + "。" + example.text, {}});
    }
  }
  return blocks;
}

std::string PresetValueText(long long value) {
  char hex[24];
  // The cast shows a negative value in two's complement: -1 gives sixteen F digits, which fit the
  // buffer with room to spare, and 255 gives FF.
  std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(value));
  return "十进制为 " + std::to_string(value) + "，十六进制为 " + hex;
}
