// docgen: a bundled help document as a PDF file, from its plain-text source
// (the form is described in help_text.h).
//
//   docgen OUT.pdf SOURCE.txt [--symbols KIND SYMBOL.xml... ]...
//
// Each --symbols group appends the reference of the components of the
// symbol sources that make the library KIND.lib: their pins and
// attributes. Failures are written to standard error and end the tool with
// status 1.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/xml_exception.h"
#include "tools/docgen/help_text.h"
#include "tools/docgen/pdf_renderer.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "docgen: %s\n", message.c_str());
  return 1;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() < 2)
    return Fail("usage: docgen OUT.pdf SOURCE.txt [--symbols KIND SYMBOL.xml...]...");
  std::ifstream source(args[1]);
  if (!source) return Fail("cannot read " + args[1]);
  std::vector<HelpBlock> blocks = ReadHelpText(source);
  if (blocks.empty() || blocks.front().kind != HelpBlock::Kind::kTitle)
    return Fail(args[1] + " does not begin with its title");
  std::vector<ReferenceEntry> entries;
  std::string kind;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--symbols") {
      if (++i == args.size()) return Fail("--symbols without a kind");
      kind = args[i];
      continue;
    }
    if (kind.empty()) return Fail(args[i] + " before --symbols");
    std::ifstream symbols(args[i], std::ios::binary);
    if (!symbols) return Fail("cannot read " + args[i]);
    try {
      std::vector<ReferenceEntry> read = ReadReferenceEntries(symbols, kind);
      if (read.empty()) return Fail(args[i] + " holds no component");
      entries.insert(entries.end(), read.begin(), read.end());
    } catch (const CXMLException& e) {
      return Fail(args[i] + ": " + e.what());
    }
  }
  const std::vector<HelpBlock> reference = ReferenceBlocks(entries);
  blocks.insert(blocks.end(), reference.begin(), reference.end());
  if (!RenderHelpPdf(blocks, blocks.front().text, args[0])) return Fail("cannot write " + args[0]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
