#include "tools/docgen/help_text.h"

#include <iterator>
#include <map>

#include "document/stream_memory.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "platform/text_convert.h"

namespace {

// The reference's pin tables hold this many pins a row.
constexpr size_t kPinsPerRow = 3;

bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The cells of "| a | b |".
std::vector<std::string> TableCells(const std::string& line) {
  std::vector<std::string> cells;
  const std::string row = Trim(line);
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

}  // namespace

std::vector<HelpBlock> ReadHelpText(std::istream& in) {
  using Kind = HelpBlock::Kind;
  std::vector<HelpBlock> blocks;
  // The block that the next plain line continues, if any.
  HelpBlock* open = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (StartsWith(line, "    ")) {
      if (open == nullptr || open->kind != Kind::kCode) {
        blocks.push_back({Kind::kCode, {}, {}});
      } else {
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
  stream.Seek(0);
  CXMLReader reader(stream);
  std::vector<ReferenceEntry> entries;
  std::wstring root;
  if (!reader.ReadTag(root) || root != L"SYMBOLS") return entries;
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name != L"COMPONENT") return;
    ReferenceEntry entry{kind, Attribute(reader, L"name"), Attribute(reader, L"description"),
                         Attribute(reader, L"model"), {}, {}};
    ReadXmlChildren(reader, [&](const std::wstring& child) {
      if (child == L"ATTRIBUTE") {
        entry.attributes.push_back({Attribute(reader, L"name"), Attribute(reader, L"type"),
                                    Attribute(reader, L"description")});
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
    if (entry.kind != kind) {
      kind = entry.kind;
      blocks.push_back({Kind::kHeading, "库 " + kind + ".lib", {}});
    }
    blocks.push_back({Kind::kSubheading, entry.name, {}});
    std::string about = "说明：" + (entry.description.empty() ? entry.name : entry.description);
    if (!entry.model.empty()) about += "；模型：" + entry.model;
    blocks.push_back({Kind::kParagraph, about + "。", {}});
    if (entry.pins.empty()) {
      blocks.push_back({Kind::kParagraph, "没有引脚。", {}});
    } else {
      HelpBlock pins{Kind::kTable, {}, {{}}};
      for (size_t column = 0; column < kPinsPerRow; ++column)
        pins.rows[0].insert(pins.rows[0].end(), {"引脚", "名称"});
      for (size_t i = 0; i < entry.pins.size(); ++i) {
        if (i % kPinsPerRow == 0) pins.rows.emplace_back();
        const size_t space = entry.pins[i].find(' ');
        pins.rows.back().push_back(entry.pins[i].substr(0, space));
        pins.rows.back().push_back(entry.pins[i].substr(space + 1));
      }
      blocks.push_back(std::move(pins));
    }
    if (!entry.attributes.empty()) {
      HelpBlock attributes{Kind::kTable, {}, {{"属性", "类型", "说明"}}};
      attributes.rows.insert(attributes.rows.end(), entry.attributes.begin(),
                             entry.attributes.end());
      blocks.push_back(std::move(attributes));
    }
  }
  return blocks;
}
