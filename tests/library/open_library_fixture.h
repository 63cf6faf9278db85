// Libraries made for a test from small symbol sources and appended to the
// open libraries, which the fixture empties again.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "library/open_libraries.h"
#include "library/symbol_source.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "platform/registry.h"
#include "platform/text_convert.h"
#include "tests/platform/config_dir.h"

namespace library_test {

struct Component {
  std::string name;
  std::string description;
  std::string model;
  // Parts after part 0, each one rectangle.
  int graphics = 0;
};

class OpenLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { PinFontsForSheets(); }
  void TearDown() override {
    FreeOpenLibraries();
    CRegistry::Close();
  }

  // A new library file named `name` in the test's folder, holding the
  // components in order (ascending SymbolIDs), appended to the open
  // libraries.
  CLibrarySQLite* AddLibrary(const std::string& name, const std::vector<Component>& components) {
    auto& library = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(host));
    EXPECT_TRUE(library->Create(Wide(dir.path() / name)));
    std::string source = "<SYMBOLS>";
    for (const Component& c : components) {
      source += "<COMPONENT name='" + c.name + "' ref='U?' description='" + c.description +
                "' model='" + c.model + "'><KestrolinSheets>" +
                "<Kestrolin><RECTANGLE a='0,0' b='20,10'/><PIN pos='24,4' direction='2' "
                "length='20' number='1'>A</PIN></Kestrolin>";
      for (int i = 0; i < c.graphics; ++i) source += "<Kestrolin><ELLIPSE a='0,0' b='4,4'/></Kestrolin>";
      source += "</KestrolinSheets></COMPONENT>";
    }
    source += "</SYMBOLS>";
    CStreamMemory stream;
    stream.Write(source.data(), static_cast<int>(source.size()));
    for (const auto& symbol : ReadSymbolSource(stream, library.get()))
      EXPECT_TRUE(symbol->StoreToLibrary());
    return library.get();
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  TempDir dir;
  RecordingHost host;
};

}  // namespace library_test
