/*
 * Checks the symbol document and its use of a library by running both against a real library file
 * in a temporary directory. A test builds a drawing in memory, writes or stores it, and then reads
 * it back through a second document or looks at the tables with SQL, so memory and file are
 * checked separately. Pins with known names mark which part an object ended up on. Prompts go to
 * recording hosts that answer from preset values, so no dialog opens.
 */
#include "library/kestrolin_multi_symbol_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "document/symbol_record.h"
#include "document/xml_writer.h"
#include "library/library_sqlite.h"
#include "library/symbol_doc_host.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "sheet_objects.h"
#include "schematic/draw_pin.h"
#include "tests/platform/config_dir.h"

namespace {

using library_test::RecordingHost;
using library_test::RunSqlite3;
using library_test::TempDir;
using library_test::Wide;

// Answers the component editor with `confirm` and records each call.
class FakeSymbolDocHost final : public ISymbolDocHost {
 public:
  platform::IUserMessages& Messages() override { return messages; }
  // The call is recorded before the answer is given, so refused edits are counted too. With
  // confirm false the store callback never runs and the caller sees false; otherwise the result is
  // that of the store itself.
  bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                     const std::function<bool()>& store) override {
    edits.push_back({set.ppp, library, mode});
    return confirm && store();
  }

  struct Edit {
    uint8_t ppp;
    CLibraryStore* library;
    int mode;
  };
  platform::RecordingUserMessages messages;
  std::vector<Edit> edits;
  bool confirm = true;
};

using library_test::AddPin;

// The names of the pins of a sheet, in drawing order.
std::vector<std::wstring> PinNames(const CKestrolinDoc* sheet) {
  // A null sheet gives an empty list, so a wrong GetSheet result shows up as a failed comparison
  // instead of a crash.
  std::vector<std::wstring> names;
  if (sheet == nullptr) return names;
  for (const auto& object : sheet->objects) {
    if (const auto* pin = dynamic_cast<const CDrawPin*>(object.get())) names.push_back(pin->name);
  }
  return names;
}

std::string Bytes(const CStreamMemory& stream) {
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

// Empty text is allowed and gives a stream without content, which one of the tests needs.
CStreamMemory StreamOf(const std::string& text) {
  CStreamMemory stream;
  stream.Write(text.data(), static_cast<int>(text.size()));
  return stream;
}

class SymbolDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    library_test::PinFontsForSheets();
    // A fatal assertion in SetUp keeps the test body from running without a library.
    ASSERT_TRUE(library_.Create(path_));
  }

  // Runs on the file itself and not through library_, so it sees what has really been committed.
  // The file name is path_ plus the extension .lib.
  std::string Sql(const std::string& query) const {
    return RunSqlite3(dir_.path() / "parts.lib", query);
  }

  // A new, unstored one-name symbol of this library.
  CLibraryStoreNameSet NewSymbol(const wchar_t* name) {
    CLibraryStoreNameSet set;
    set.ResetToNewSymbol();
    set.Records[0].Name = name;
    // The set refers to the fixture's library, so neither the set nor its copies may be used after
    // the fixture is gone.
    set.Library = &library_;
    return set;
  }

  // The drawing the document writes, without the declaration.
  static std::string Written(CKestrolinMultiSymbolDoc& symbol) {
    CStreamMemory stream;
    {
      // The writer lives in a block of its own, so anything it still writes while being destroyed
      // is in the stream before the bytes are copied.
      CXMLWriter writer(stream);
      symbol.WriteXml(writer);
    }
    return Bytes(stream);
  }

  // The order of these members matters: path_ is built from dir_ and library_ from host_.
  // Destruction runs backwards, so the library goes before the directory that holds its file.
  testing_support::ConfigDir config_;
  TempDir dir_;
  std::wstring path_ = Wide(dir_.path() / "parts");
  RecordingHost host_;
  CLibrarySQLite library_{host_};
  FakeSymbolDocHost docHost_;
};

// A set with SymbolID -1 has no drawing to load, yet the document must offer a sheet to draw on,
// so it starts with one part and not with none.
TEST_F(SymbolDoc, UnstoredSymbolStartsWithOneEmptyPart) {
  CLibraryStoreNameSet set = NewSymbol(L"NE555");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  EXPECT_EQ(symbol.GetTitle(), L"Symbol - NE555");
  ASSERT_EQ(symbol.partSheets.size(), 1u);
  EXPECT_TRUE(symbol.partSheets[0]->objects.empty());
  EXPECT_EQ(symbol.GetSheetCount(), 1);
  EXPECT_TRUE(symbol.multiSheet);
  EXPECT_EQ(symbol.nameSet.SymbolID, -1);
  EXPECT_EQ(symbol.nameSet.Records[0].Name, L"NE555");
  EXPECT_TRUE(symbol.IsCurrentObject(&library_));
  EXPECT_TRUE(symbol.partSheets[0]->IsSymbolSheet());
}

TEST_F(SymbolDoc, SheetsElementGivesOnePartPerSheetChild) {
  CLibraryStoreNameSet set = NewSymbol(L"X");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  // Four children, one of them a NOTE, give three parts. The empty part the document started with
  // is replaced; if it were kept there would be four.
  CStreamMemory stream = StreamOf(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KestrolinSheets><Kestrolin/><NOTE/>"
      "<Kestrolin/><Kestrolin/></KestrolinSheets>");
  ASSERT_TRUE(symbol.ReadDrawing(stream));
  EXPECT_EQ(symbol.partSheets.size(), 3u);
  EXPECT_EQ(symbol.GetSheetCount(), 3);
  EXPECT_TRUE(symbol.multiSheet);
  EXPECT_EQ(symbol.GetSheet(2), symbol.partSheets[2].get());
  // With one sheet per part, an index outside 0 to 2 has no sheet and gives null. A single-sheet
  // symbol behaves differently, as a later test shows.
  EXPECT_EQ(symbol.GetSheet(-1), nullptr);
  EXPECT_EQ(symbol.GetSheet(3), nullptr);
  symbol.SetActiveSheetIndex(2);
  EXPECT_EQ(symbol.GetActiveSheetIndex(), 2);
}

TEST_F(SymbolDoc, OtherContentIsNoDrawing) {
  CLibraryStoreNameSet set = NewSymbol(L"X");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  // The same document is used for both texts, so the second pass also shows that a failed read
  // leaves its part in place.
  for (const char* text : {"<?xml version=\"1.0\"?>\r\n<Library/>", ""}) {
    CStreamMemory stream = StreamOf(text);
    EXPECT_FALSE(symbol.ReadDrawing(stream)) << text;
    EXPECT_EQ(symbol.partSheets.size(), 1u);
  }
}

// When one sheet holds all parts, the part count comes from the highest part number among the pins
// and not from how many parts have pins. Pins on parts 0 and 2 give 2 + 1 = 3, although part 1 has
// none.
TEST_F(SymbolDoc, SingleSheetCountsPartsFromItsPins) {
  CLibraryStoreNameSet set = NewSymbol(L"74HC00");
  CKestrolinMultiSymbolDoc written(&library_, set);
  written.multiSheet = false;
  AddPin(*written.partSheets[0], L"A", 0);
  AddPin(*written.partSheets[0], L"C", 2);
  const std::string drawing = Written(written);
  // A single sheet is written as the root element itself, without the KestrolinSheets element
  // around it.
  EXPECT_TRUE(drawing.starts_with("<Kestrolin>")) << drawing;

  CKestrolinMultiSymbolDoc symbol(&library_, set);
  CStreamMemory stream = StreamOf(drawing);
  ASSERT_TRUE(symbol.ReadDrawing(stream));
  EXPECT_FALSE(symbol.multiSheet);
  EXPECT_EQ(symbol.GetSheetCount(), 3);
  EXPECT_EQ(PinNames(symbol.GetSheet(0)), (std::vector<std::wstring>{L"A", L"C"}));
  // Every part shares the one sheet, so even an index out of range returns it instead of null.
  for (int index : {-1, 1, 7}) EXPECT_EQ(symbol.GetSheet(index), symbol.partSheets[0].get());
  symbol.SetActiveSheetIndex(1);
  // The active part is kept in the sheet's extra field, because there is no separate sheet to
  // switch to.
  EXPECT_EQ(symbol.partSheets[0]->extra, 1);
  EXPECT_EQ(symbol.GetActiveSheetIndex(), 1);
  // The active part is 1 by now, and the output is still the same: choosing a part must not change
  // the drawing.
  EXPECT_EQ(Written(symbol), drawing);
}

// The older binary header: signature, version byte, 16-bit magic.
CStreamMemory LegacyHeader(uint8_t version, uint16_t magic) {
  CStreamMemory stream;
  stream.WriteString(L"Quorvelix");
  stream.Write(&version, 1);
  // The low byte goes first: 3162 is 0x0C5A and is written as 5A 0C.
  const uint8_t magicBytes[] = {static_cast<uint8_t>(magic & 0xFF), static_cast<uint8_t>(magic >> 8)};
  stream.Write(magicBytes, 2);
  return stream;
}

// Version and magic must both match for the older format to be chosen. Version 7 with the right
// magic and version 6 with 3161 each miss by one value, go to the XML reader instead and fail
// there.
TEST_F(SymbolDoc, OlderBinaryDrawingIsOnePartSheetAndOtherHeadersAreXml) {
  CLibraryStoreNameSet set = NewSymbol(L"X");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  symbol.multiSheet = true;
  CStreamMemory legacy = LegacyHeader(6, 3162);
  ASSERT_TRUE(symbol.ReadDrawing(legacy));
  EXPECT_EQ(symbol.partSheets.size(), 1u);
  EXPECT_TRUE(symbol.multiSheet);
  EXPECT_EQ(symbol.GetSheetCount(), 1);
  for (const auto& [version, magic] : {std::pair<uint8_t, uint16_t>{7, 3162}, {6, 3161}}) {
    CStreamMemory other = LegacyHeader(version, magic);
    EXPECT_FALSE(symbol.ReadDrawing(other)) << int{version} << " " << magic;
  }
}

// The letter is the character A plus the index, with no wrap after Z: index 26 gives code 65 + 26
// = 91, the opening bracket.
TEST_F(SymbolDoc, PartNamesRunFromAOnward) {
  CLibraryStoreNameSet set = NewSymbol(L"X");
  const CKestrolinMultiSymbolDoc symbol(&library_, set);
  EXPECT_EQ(symbol.GetSheetName(0), L"Part A");
  EXPECT_EQ(symbol.GetSheetName(2), L"Part C");
  EXPECT_EQ(symbol.GetSheetName(25), L"Part Z");
  EXPECT_EQ(symbol.GetSheetName(26), L"Part [");
}

TEST_F(SymbolDoc, WriteSelectionReplacesTheActivePartWithTheSelectedObjects) {
  CLibraryStoreNameSet set = NewSymbol(L"X");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  symbol.partSheets.push_back(std::make_unique<CKestrolinSymbolDoc>(&symbol));
  // partCount is a field of its own, so adding a sheet by hand means setting it as well.
  symbol.partCount = 2;
  AddPin(*symbol.partSheets[0], L"OWN0", 0);
  AddPin(*symbol.partSheets[1], L"OWN1", 0);
  CKestrolinMultiDoc design;
  design.OnNewDocument();
  CKestrolinDoc& source = *design.sheets[0];
  // The last argument selects the pin. PICKED is selected and LEFT is not, so only PICKED may
  // reach the output.
  AddPin(source, L"PICKED", 0, true);
  AddPin(source, L"LEFT", 0);
  symbol.sourceSheet = &source;
  symbol.writeSelection = true;
  // The selection takes the place of part 1 only; part 0 is still written from the symbol's own
  // sheet.
  symbol.SetActiveSheetIndex(1);

  CKestrolinMultiSymbolDoc reread(&library_, set);
  CStreamMemory stream = StreamOf(Written(symbol));
  ASSERT_TRUE(reread.ReadDrawing(stream));
  ASSERT_EQ(reread.partSheets.size(), 2u);
  EXPECT_EQ(PinNames(reread.GetSheet(0)), std::vector<std::wstring>{L"OWN0"});
  EXPECT_EQ(PinNames(reread.GetSheet(1)), std::vector<std::wstring>{L"PICKED"});

  // With nothing selected the active part is written empty but not dropped, otherwise the parts
  // after it would move up by one.
  source.ClearSelection();
  CStreamMemory empty = StreamOf(Written(symbol));
  ASSERT_TRUE(reread.ReadDrawing(empty));
  ASSERT_EQ(reread.partSheets.size(), 2u);
  EXPECT_TRUE(PinNames(reread.GetSheet(1)).empty());
}

TEST_F(SymbolDoc, StoredPartsReadBackAndTheDocumentIsSaved) {
  CLibraryStoreNameSet set = NewSymbol(L"LM324");
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  symbol.partSheets.push_back(std::make_unique<CKestrolinSymbolDoc>(&symbol));
  symbol.partCount = 2;
  AddPin(*symbol.partSheets[0], L"IN+", 0);
  AddPin(*symbol.partSheets[1], L"OUT", 0);
  // Set first, so that the check after the store proves that storing clears the flag.
  symbol.SetModifiedFlag(1);
  ASSERT_TRUE(symbol.StoreToLibrary());
  EXPECT_FALSE(symbol.IsModified());
  // The store takes ppp from partCount, and the value reaches the ppp column of the Name row.
  EXPECT_EQ(symbol.nameSet.ppp, 2);
  EXPECT_EQ(Sql("SELECT Name, ppp FROM Name; SELECT count(*) FROM Symbol;"), "LM324|2\n1\n");

  // After a store the library lists the new symbol in NameSets, where it is the only entry. This
  // document therefore loads its drawing from the file.
  CKestrolinMultiSymbolDoc stored(&library_, library_.NameSets.begin()->second);
  EXPECT_EQ(stored.nameSet.SymbolID, symbol.nameSet.SymbolID);
  ASSERT_EQ(stored.partSheets.size(), 2u);
  EXPECT_EQ(PinNames(stored.GetSheet(1)), std::vector<std::wstring>{L"OUT"});
  EXPECT_EQ(Written(stored), Written(symbol));
}

TEST_F(SymbolDoc, StoringACopyKeepsTheAttributesOfTheLibrary) {
  CLibraryStoreNameSet set = NewSymbol(L"R");
  set.Records[0].Attributes.emplace_back().Name = L"Val";
  set.Records[0].Attributes[0].Default = L"10k";
  CKestrolinMultiSymbolDoc first(&library_, set);
  ASSERT_TRUE(first.StoreToLibrary());

  // The library's sets come unloaded from a reload; the copy must still
  // carry the attributes into the next store.
  CKestrolinMultiSymbolDoc again(&library_, library_.NameSets.begin()->second);
  ASSERT_TRUE(again.StoreToLibrary());
  // A store rewrites the attribute rows from the set in memory, so attributes that had not been
  // loaded would be lost here. Exactly one row also shows that the old one was not left beside the
  // new one.
  EXPECT_EQ(Sql("SELECT AttName, AttValue FROM Attribute;"), "Val|10k\n");
}

TEST_F(SymbolDoc, FailedStoreReportsFailureAndLeavesTheDocumentModified) {
  CLibraryStoreNameSet set = NewSymbol(L"R");
  CKestrolinMultiSymbolDoc symbol(&library_, set, &docHost_);
  symbol.SetModifiedFlag(1);
  // RAISE(ABORT) by itself undoes only the failing INSERT. A Symbol row written earlier in the
  // same store has to go by a rollback, which the count of 0 below checks.
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON Name BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  EXPECT_FALSE(symbol.SaveToLibrary());
  EXPECT_TRUE(symbol.IsModified());
  EXPECT_EQ(symbol.nameSet.SymbolID, -1);
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbol;"), "0\n");
  EXPECT_TRUE(host_.Texts().back().ends_with(L"Error storing symbol into library " + path_ +
                                             L".\r\nSQLITE_CONSTRAINT[19]: refused"));
}

// The editor is asked before anything is written. A refusal makes the save return false and leaves
// the library empty, and a second save of the same document still works.
TEST_F(SymbolDoc, SaveAsksTheEditorFirst) {
  CLibraryStoreNameSet set = NewSymbol(L"R");
  CKestrolinMultiSymbolDoc symbol(&library_, set, &docHost_);
  symbol.editorMode = 3;
  symbol.partCount = 3;
  docHost_.confirm = false;
  EXPECT_FALSE(symbol.SaveToLibrary());
  EXPECT_TRUE(library_.NameSets.empty());
  docHost_.confirm = true;
  EXPECT_TRUE(symbol.SaveToLibrary());
  EXPECT_EQ(library_.NameSets.size(), 1u);
  ASSERT_EQ(docHost_.edits.size(), 2u);
  // The host sees the document's partCount of 3 as ppp, so the set is brought up to date before
  // the editor gets it.
  EXPECT_EQ(docHost_.edits[1].ppp, 3);
  EXPECT_EQ(docHost_.edits[1].library, &library_);
  EXPECT_EQ(docHost_.edits[1].mode, 3);
}

TEST_F(SymbolDoc, CloseAsksToSaveAChangedSymbol) {
  struct Case {
    bool modified;
    int answer;
    bool closes;
    size_t stored;
  };
  // The cases share one library, so the one that stores a symbol must come last; placed earlier,
  // it would raise the expected counts of those after it. The first case closes whatever the
  // answer would be.
  for (const Case& c : {Case{false, IDYES, true, 0}, Case{true, IDCANCEL, false, 0},
                        Case{true, IDNO, true, 0}, Case{true, IDYES, true, 1}}) {
    // A new host for each case keeps unused answers and earlier messages out of the next one.
    FakeSymbolDocHost host;
    CLibraryStoreNameSet set = NewSymbol(L"NE555");
    CKestrolinMultiSymbolDoc symbol(&library_, set, &host);
    symbol.SetModifiedFlag(c.modified ? 1 : 0);
    host.messages.Answer(c.answer);
    EXPECT_EQ(symbol.CanCloseFrame(), c.closes) << c.answer;
    EXPECT_EQ(library_.NameSets.size(), c.stored) << c.answer;
    if (!c.modified) continue;
    ASSERT_EQ(host.messages.shown().size(), 1u);
    EXPECT_EQ(host.messages.shown()[0].text, L"是否保存对 NE555 的更改?");
    EXPECT_EQ(host.messages.shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  }
}

TEST_F(SymbolDoc, AddSymbolStoresTheSelectionAndKeepsTheDesignModified) {
  CKestrolinMultiDoc design;
  design.OnNewDocument();
  AddPin(*design.sheets[0], L"PICKED", 0, true);
  AddPin(*design.sheets[0], L"LEFT", 0);
  design.SetModifiedFlag(1);
  CLibraryStoreNameSet set = NewSymbol(L"NEW");
  ASSERT_TRUE(library_.AddSymbol(&set, design));
  // Storing a symbol document clears its own modified flag, but taking a symbol from a design
  // saves nothing of that design, so its flag must stay set.
  EXPECT_TRUE(design.IsModified());

  CKestrolinMultiSymbolDoc stored(&library_, library_.NameSets.begin()->second);
  EXPECT_FALSE(stored.multiSheet);
  EXPECT_EQ(PinNames(stored.GetSheet(0)), std::vector<std::wstring>{L"PICKED"});
}

TEST_F(SymbolDoc, CreateSymbolCopiesTheRecordAndLoadsTheDrawing) {
  CLibraryStoreNameSet set = NewSymbol(L"74HC00");
  LibraryNameRecord& record = set.Records[0];
  record.Reference = L"U?";
  record.Description = L"Quad NAND";
  // ShowName and ShowRef differ, so a mix-up of the two fields would be noticed.
  record.ShowName = 2;
  record.ShowRef = 3;
  record.SimType = L"0";
  record.SimFile = L"Gate.so";
  record.SimExtra = L"x";
  record.Attributes.emplace_back().Name = L"Val";
  set.DefRotate = 1;
  CKestrolinMultiSymbolDoc symbol(&library_, set);
  AddPin(*symbol.partSheets[0], L"A", 0);
  AddPin(*symbol.partSheets[0], L"B", 1);
  symbol.partCount = 2;
  ASSERT_TRUE(symbol.StoreToLibrary());

  // A reference and not a copy, because the test compares OwnerSet with the address of this very
  // set at the end.
  CLibraryStoreNameSet& loaded = library_.NameSets.begin()->second;
  CKestrolinDoc sheet(nullptr);
  std::unique_ptr<CDesignFileSymbol> created = loaded.CreateSymbol(&sheet, 0);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->nameRecord.Name, L"74HC00");
  EXPECT_EQ(created->nameRecord.Reference, L"U?");
  EXPECT_EQ(created->nameRecord.Description, L"Quad NAND");
  EXPECT_EQ(created->nameRecord.ShowName, 2);
  EXPECT_EQ(created->nameRecord.ShowRef, 3);
  // The attribute must arrive although sets loaded from the file start without their attributes;
  // creating the symbol has to read them.
  ASSERT_EQ(created->nameRecord.Attributes.size(), 1u);
  EXPECT_EQ(created->nameRecord.Attributes[0].Name, L"Val");
  EXPECT_EQ(created->partsPerPackage, 2);
  EXPECT_EQ(created->librarySymbolIndex, loaded.SymbolID);
  EXPECT_EQ(created->symbolSheets.size(), 1u);
  EXPECT_EQ(loaded.Records[0].OwnerSet, &loaded);
}

TEST_F(SymbolDoc, CreateSymbolOfAnUnstoredOrMissingDrawingIsNull) {
  CKestrolinDoc sheet(nullptr);
  CLibraryStoreNameSet unstored = NewSymbol(L"X");
  EXPECT_EQ(unstored.CreateSymbol(&sheet, 0), nullptr);
  // The row names symbol 7, but no Symbol row has that id. The library must be opened again to
  // list a row added behind its back.
  Sql("INSERT INTO Name (Name, SymbolID, Type) VALUES ('Y', 7, 0);");
  ASSERT_TRUE(library_.Open(path_));
  EXPECT_EQ(library_.NameSets.at(7).CreateSymbol(&sheet, 0), nullptr);
}

}  // namespace
