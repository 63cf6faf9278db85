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

// One component of a bundled symbol library, as the reference lists it.
struct ReferenceEntry {
  std::string kind;  // the library, <kind>.lib
  std::string name;
  std::string description;
  std::string model;
  std::vector<std::string> pins;  // "number name", in drawing order
  // Name, type and description of each attribute, in order.
  std::vector<std::vector<std::string>> attributes;
};

// The entries of a symbol source (XML, see library/symbol_source.h), every
// COMPONENT in order, each of library `kind`. Raises CXMLException on XML it
// cannot parse.
std::vector<ReferenceEntry> ReadReferenceEntries(std::istream& source, const std::string& kind);

// The blocks that list `entries` library by library: a heading per kind, a
// subheading per component with its description and model, its pins as a
// table of three pins a row and its attributes as a table.
std::vector<HelpBlock> ReferenceBlocks(const std::vector<ReferenceEntry>& entries);
