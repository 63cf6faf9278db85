/*
 * Checks the in-memory records behind library symbols: how a name record answers a search, what
 * new and reset records contain, and which numbers and type names are fixed. No library is opened;
 * the tests build values directly and compare them.
 */
#include <gtest/gtest.h>

#include "library/library_store_name_set.h"
#include "library/attribute_type_names.h"
#include "schematic/symbol_field.h"

namespace {

// Case is ignored, so "nand" finds "NAND". Name and description are searched separately: "74HC00
// Quad" would match only across the two and fails. Spaces count, "*" is an ordinary character, and
// an empty text matches any record.
TEST(LibraryNameRecord, MatchesLowerCasedSubstringOfNameOrDescription) {
  const struct {
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* text;
    bool matches;
  } cases[] = {
      {L"74HC00", L"Quad NAND gate", L"nand", true},
      {L"74HC00", L"Quad NAND gate", L"74hc", true},
      {L"74HC00", L"Quad NAND gate", L"HC0", true},
      {L"74HC00", L"Quad NAND gate", L"", true},
      {L"", L"", L"", true},
      {L"74HC00", L"Quad NAND gate", L"U?", false},
      {L"74HC00", L"Quad NAND gate", L"74HC00 Quad", false},
      {L"74HC00", L"Quad NAND gate", L"nand gate", true},
      {L"74HC00", L"Quad NAND gate", L"nandgate", false},
      {L"74HC00", L"Quad NAND gate", L"74*", false},
      {L"数码管", L"七段 LED", L"段 led", true},
      {L"数码管", L"七段 LED", L"液晶", false},
  };
  for (const auto& c : cases) {
    LibraryNameRecord record;
    record.Name = c.name;
    record.Description = c.description;
    // The reference is filled in so that the search for "U?" proves it isn't searched.
    record.Reference = L"U?";
    EXPECT_EQ(record.Matches(c.text), c.matches) << "\"" << c.text << "\" in " << c.name;
  }
}

TEST(LibraryNameRecord, StartsUnstoredAndEmpty) {
  const LibraryNameRecord record;
  EXPECT_EQ(record.NameID, -1);
  EXPECT_EQ(record.AttributesLoaded, 0);
  EXPECT_EQ(record.OwnerSet, nullptr);
  EXPECT_TRUE(record.Name.empty() && record.Reference.empty() && record.Attributes.empty());
}

TEST(CLibraryStoreNameSet, ResetToNewSymbolLeavesOneUnstoredName) {
  CLibraryStoreNameSet set;
  // The address only serves as a recognisable non-null value. The test compares it after the reset
  // and must not use it as a library.
  CLibraryStore* const library = reinterpret_cast<CLibraryStore*>(&set);
  set.Library = library;
  set.SymbolID = 12;
  set.ppp = 3;
  set.DefRotate = 2;
  // Three names and some attributes give the reset something to remove; one fresh name without
  // attributes must remain.
  set.Records.resize(3);
  set.Records[0].Attributes.resize(2);

  set.ResetToNewSymbol();
  EXPECT_EQ(set.SymbolID, -1);
  EXPECT_EQ(set.ppp, 1);
  EXPECT_EQ(set.DefRotate, 0);
  // The library link is the one value set above that survives the reset.
  EXPECT_EQ(set.Library, library);
  ASSERT_EQ(set.Records.size(), 1u);
  const LibraryNameRecord& record = set.Records[0];
  EXPECT_EQ(record.Name, L"New symbol");
  EXPECT_EQ(record.Description, L"New symbol");
  EXPECT_EQ(record.Reference, L"U?");
  EXPECT_EQ(record.NameID, -1);
  EXPECT_TRUE(record.Attributes.empty());
  EXPECT_EQ(record.OwnerSet, &set);
  EXPECT_EQ(record.Index, 0);
}

TEST(SymbolField, StartsEmptyAndCopiesWhole) {
  const SymbolField blank;
  EXPECT_TRUE(blank.Name.empty() && blank.Value.empty() && blank.Default.empty());
  EXPECT_EQ(blank.X, 0);
  EXPECT_EQ(blank.Y, 0);
  EXPECT_EQ(blank.Id, 0);
  EXPECT_EQ(blank.PropAtt, 0);
  EXPECT_EQ(blank.ShowAtt, 0);

  SymbolField field{L"颜色", L"v", L"d", 1.5, -2, 100, L"desc", L"extra", 3, 4};
  const SymbolField copy = field;
  EXPECT_EQ(copy, field);
  // Changing the original alone must break the equality, which shows that the copy holds its own
  // values and that Y takes part in the comparison.
  field.Y = 0;
  EXPECT_NE(copy, field);
}

TEST(SymbolField, FixedIdsAndTypeNames) {
  // The numbers are written out so that reordering or inserting enumerators fails here.
  EXPECT_EQ(static_cast<int>(SymbolFieldId::Name), 1);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::Ref), 2);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::SimType), 3);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::SimFile), 4);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::SimParam), 5);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::Val), 6);
  EXPECT_EQ(static_cast<int>(SymbolFieldId::FirstCustom), 100);
  // The position in this list is the type's number. The loop runs to the size of
  // AttributeTypeNames, so a type added there needs its name here too.
  const wchar_t* names[] = {L"文本", L"整数", L"布尔", L"颜色", L"文件", L"列表", L"字体"};
  for (size_t i = 0; i < AttributeTypeNames.size(); ++i) {
    EXPECT_STREQ(AttributeTypeNames[i], names[i]) << i;
  }
}

}  // namespace
