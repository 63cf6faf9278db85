// The plain-text form of the bundled help documents and its blocks:
//
//   # Title                 the document's title (its first line)
//   ## Heading              a section heading
//   ### Heading             a subsection heading
//   | cell | cell |         a table row; consecutive rows make one table,
//                           the first row is its header
//   - text                  a list item (continued by the lines after it)
//       text                four spaces: a line kept as written, in a
//                           fixed-width font
//   other lines             a paragraph, up to the next blank line
//
// Text is UTF-8 and is shown as written (no markup).
#pragma once

#include <istream>
#include <string>
#include <vector>

struct HelpBlock {
  enum class Kind { kTitle, kHeading, kSubheading, kParagraph, kItem, kCode, kTable };
  Kind kind = Kind::kParagraph;
  std::string text;                            // all kinds but kTable
  std::vector<std::vector<std::string>> rows;  // kTable
};

std::vector<HelpBlock> ReadHelpText(std::istream& in);

// One pre-set data record given as an example of those a component takes:
// its 类型 (指令, 数据 or 图形), 附加 and value, what the model does with it
// (the words in “” are the model's own, as its log, panel or tables show
// them) and, for a display driven by its pins, the pins whose high level
// shows what the record shows.
struct PresetExample {
  std::string type;
  long long typeex = 0;
  long long value = 0;
  std::string text;
  std::vector<std::string> pins;
};

// One component of a bundled symbol library, as the reference lists it.
struct ReferenceEntry {
  std::string kind;  // the library, <kind>.lib
  std::string name;
  std::string description;
  std::string model;
  // The model's parameter (the component's SimParam), which picks a variant.
  std::string param;
  std::vector<std::string> pins;  // "number name", in drawing order
  // Name, type, value a placed component starts with and description of
  // each attribute, in order.
  std::vector<std::vector<std::string>> attributes;
  // The pre-set data records the model takes: 类型, what 附加 and what the
  // value holds; empty for a component whose model takes none.
  std::vector<std::vector<std::string>> records = {};
  std::vector<PresetExample> examples = {};
};

// The entries of a symbol source (XML, see library/symbol_source.h), every
// COMPONENT in order, each of library `kind`. Raises CXMLException on XML it
// cannot parse.
std::vector<ReferenceEntry> ReadReferenceEntries(std::istream& source, const std::string& kind);

// The blocks that list `entries` library by library: a heading per kind, a
// subheading per component with its description and model, its pins as a
// table of three pins a row, its attributes with their default values as a
// table, then the pre-set
// data records it takes as a table with its examples (or that it takes
// none).
std::vector<HelpBlock> ReferenceBlocks(const std::vector<ReferenceEntry>& entries);

// How the reference writes an example's value: "十进制为 3073，十六进制为
// C01", as the 预置数据 dialog's columns show it.
std::string PresetValueText(long long value);
