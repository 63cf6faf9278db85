#include "schematic/net_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "document/undo_step.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_label.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/wire_sheet.h"

namespace {

using testing_support::WireSheet;

// A design of `count` empty sheets.
class Design {
 public:
  explicit Design(int count) {
    testing_support::PinTestFonts();
    for (int i = 0; i < count; ++i)
      design.sheets.push_back(std::make_unique<CKestrolinDoc>(&design));
  }
  CKestrolinDoc& Sheet(int i) { return *design.sheets[i]; }
  CDrawLine* Wire(int sheet, Point a, Point b, int32_t kind = 19) {
    auto line = std::make_unique<CDrawLine>(&Sheet(sheet), kind);
    line->point1 = a;
    line->point2 = b;
    CDrawLine* raw = line.get();
    Sheet(sheet).objects.push_back(std::move(line));
    return raw;
  }
  void Label(int sheet, Point at, const wchar_t* text, int32_t style = 0) {
    auto label = std::make_unique<CDrawLabel>(&Sheet(sheet));
    label->connection = at;
    label->text = text;
    label->style = style;
    Sheet(sheet).objects.push_back(std::move(label));
  }
  void Power(int sheet, Point at, const wchar_t* text) {
    auto power = std::make_unique<CDrawPower>(&Sheet(sheet));
    power->point1 = power->point2 = at;
    power->text = text;
    Sheet(sheet).objects.push_back(std::move(power));
  }
  void Junction(int sheet, Point at) {
    auto junction = std::make_unique<CDrawJunction>(&Sheet(sheet));
    junction->point1 = junction->point2 = at;
    Sheet(sheet).objects.push_back(std::move(junction));
  }
  void Build() { nets.Build(design); }

  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
  CNetList nets;
};

TEST(NetList, EndsWithinTheToleranceShareANet) {
  for (double gap : {0.0009, 0.0011}) {
    Design d(1);
    CDrawLine* a = d.Wire(0, {0, 0}, {100, 0});
    CDrawLine* b = d.Wire(0, {100 + gap, 0}, {100 + gap, 50});
    d.Build();
    EXPECT_EQ(a->netNumber == b->netNumber, gap < 0.001) << gap;
  }
}

TEST(NetList, AWireEndingOnAnotherJoinsItOnlyThroughAJunction) {
  for (bool dot : {false, true}) {
    Design d(1);
    CDrawLine* through = d.Wire(0, {0, 0}, {100, 0});
    CDrawLine* branch = d.Wire(0, {50, 0}, {50, 50});
    if (dot) d.Junction(0, {50, 0});
    d.Build();
    EXPECT_EQ(through->netNumber == branch->netNumber, dot) << dot;
  }
}

// A wire too long for the wire grid is offered to every junction, one
// without a place too: that junction joins nothing.
TEST(NetList, AJunctionWithoutAPlaceJoinsNoWire) {
  Design d(1);
  CDrawLine* wire = d.Wire(0, {0, 0}, {1e7, 0});
  d.Junction(0, {std::nan(""), std::nan("")});
  d.Build();
  EXPECT_EQ(d.nets.nets.size(), 2u);
  EXPECT_EQ(d.nets.nets.at(wire->netNumber).size(), 2u);
}

TEST(NetList, ALabelNamesTheWireItTouchesAnywhere) {
  Design d(1);
  CDrawLine* named = d.Wire(0, {0, 0}, {100, 0});
  CDrawLine* other = d.Wire(0, {0, 50}, {100, 50});
  CDrawLine* loose = d.Wire(0, {300, 0}, {300, 50});
  d.Label(0, {40, 0}, L"A");   // in the middle of the first wire
  d.Label(0, {60, 50}, L"A");  // and of the second
  d.Label(0, {300, 50}, L"B");  // on a wire end: no wire passes, its own point
  d.Build();
  EXPECT_EQ(named->netNumber, other->netNumber);
  EXPECT_NE(loose->netNumber, named->netNumber);
  const auto& nodes = d.nets.nets.at(loose->netNumber);
  EXPECT_EQ(nodes.back().name, L"B");
}

TEST(NetList, LabelsAndPowerSymbolsOfOneNameJoinAcrossSheets) {
  Design d(3);
  CDrawLine* first = d.Wire(0, {0, 0}, {100, 0});
  d.Label(0, {0, 0}, L"A");
  CDrawLine* second = d.Wire(1, {0, 0}, {100, 0});
  d.Label(1, {100, 0}, L"A", 2);
  CDrawLine* third = d.Wire(2, {0, 0}, {0, 100});
  d.Power(2, {0, 100}, L"A");
  CDrawLine* unnamed1 = d.Wire(0, {0, 200}, {10, 200});
  d.Power(0, {10, 200}, L"");
  CDrawLine* unnamed2 = d.Wire(2, {0, 200}, {10, 200});
  d.Power(2, {0, 200}, L"");
  d.Build();
  EXPECT_EQ(first->netNumber, second->netNumber);
  EXPECT_EQ(first->netNumber, third->netNumber);
  EXPECT_EQ(unnamed1->netNumber, unnamed2->netNumber);
  EXPECT_NE(unnamed1->netNumber, first->netNumber);
  EXPECT_EQ(d.nets.nets.at(unnamed1->netNumber)[2].name, L"POWERNET");
}

TEST(NetList, TwoNetsNamedAlikeOnOneSheetJoinThroughTheName) {
  Design d(1);
  CDrawLine* a = d.Wire(0, {0, 0}, {100, 0});
  CDrawLine* b = d.Wire(0, {0, 50}, {100, 50});
  CDrawLine* c = d.Wire(0, {0, 90}, {100, 90});
  d.Label(0, {0, 0}, L"X");
  d.Power(0, {0, 50}, L"Y");
  d.Label(0, {0, 90}, L"X");
  d.Label(0, {0, 50}, L"X");  // the net named Y also carries X
  d.Build();
  EXPECT_EQ(a->netNumber, b->netNumber);
  EXPECT_EQ(a->netNumber, c->netNumber);
}

TEST(NetList, BusesAndBusEntriesTakeNoPart) {
  Design d(1);
  CDrawLine* bus = d.Wire(0, {0, 0}, {0, 100}, 20);
  CDrawLine* wire = d.Wire(0, {20, 50}, {80, 50});
  auto entry = std::make_unique<CDrawBusSlash>(&d.Sheet(0));
  entry->point1 = {20, 50};
  d.Sheet(0).objects.push_back(std::move(entry));
  d.Build();
  EXPECT_EQ(bus->netNumber, 0);
  EXPECT_EQ(d.nets.nets.size(), 1u);
  EXPECT_EQ(d.nets.nets.begin()->second.size(), 2u);
  EXPECT_GT(wire->netNumber, 0);
}

// The tests of component nodes read the design of placed components: LCD1
// at (300, 200) has pins 1 to 4 at (200, 170), (200, 190), (300, 170) and
// (300, 190), a hidden VCC pin 5 and hints 1 -> 4 and 2 -> 5.
class ComponentNets : public ::testing::Test {
 protected:
  ComponentNets() {
    testing_support::PinTestFonts();
    const auto file = std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
    EXPECT_TRUE(design.OnOpenDocument(file.wstring()));
  }
  CKestrolinDoc& Sheet() { return *design.GetSheet(0); }
  CDrawMethod& Component(size_t i) {
    return static_cast<CDrawMethod&>(**std::next(Sheet().objects.begin(), static_cast<long>(i)));
  }
  // The final net number of pin `number` of component `reference`.
  int32_t NetOf(const std::wstring& reference, const std::wstring& number) {
    for (const auto& [net, nodes] : nets.nets)
      for (const NetNode& node : nodes)
        if (node.component != nullptr && node.component->fields[1].value == reference &&
            node.pinNumber == number)
          return node.net;
    return -1;
  }

  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
  CNetList nets;
};

TEST_F(ComponentNets, HintedNetsKeepTheirNumbersAndOthersGoAbove) {
  nets.Build(design);
  EXPECT_EQ(NetOf(L"LCD1", L"1"), 4);
  EXPECT_EQ(NetOf(L"LCD1", L"2"), 5);
  // Unhinted nets take numbers above every hint and every hinted net's
  // earlier number.
  EXPECT_GT(NetOf(L"LCD1", L"3"), 5);
  EXPECT_GT(NetOf(L"LCD2", L"1"), NetOf(L"LCD1", L"3"));
  // The components keep the hints they were read with, no more: a build
  // changes nothing that a save writes.
  EXPECT_EQ(Component(0).netHints, (decltype(Component(0).netHints){{L"1", 4}, {L"2", 5}}));
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(Component(i).netHints.empty()) << i;
}

TEST_F(ComponentNets, OfTwoNetsHintedAlikeTheFirstKeepsTheNumber) {
  // Pins 1 and 2 are apart, both hinted alike: a small number, one far
  // above the number of pins, a negative one.
  for (const int32_t hint : {4, 2000000000, -3}) {
    Component(0).netHints[L"1"] = hint;
    Component(0).netHints[L"2"] = hint;
    nets.Build(design);
    EXPECT_EQ(NetOf(L"LCD1", L"1"), hint);
    EXPECT_NE(NetOf(L"LCD1", L"2"), hint);
    EXPECT_EQ(Component(0).netHints.at(L"2"), hint);
  }
}

TEST_F(ComponentNets, PinsSharingAHintEntryEachReadIt) {
  // Pin 3 of the symbol is numbered 1 too: LCD1's pins at (200, 170) and
  // (300, 170) share the hint entry "1". A wire from pin 2 to pin 1 puts
  // both in the net of pin 2, which takes pin 2's hint 3, so that pin 1's
  // hint 7 stays free for the net of the pin at (300, 170). The entry stays
  // as it was.
  Point size;
  DrawingObjectList graphics;
  ASSERT_TRUE(Component(0).GetPartExtent(size, graphics, 0));
  for (CDrawingObject* graphic : graphics) {
    auto* pin = dynamic_cast<CDrawPin*>(graphic);
    if (pin != nullptr && pin->number == L"3") pin->number = L"1";
  }
  Component(0).netHints[L"1"] = 7;
  Component(0).netHints[L"2"] = 3;
  auto wire = std::make_unique<CDrawLine>(&Sheet(), 19);
  wire->point1 = {200, 190};
  wire->point2 = {200, 170};
  Sheet().objects.push_back(std::move(wire));
  nets.Build(design);
  int32_t netAt300 = -1;
  for (const auto& [net, nodes] : nets.nets)
    for (const NetNode& node : nodes)
      if (node.component == &Component(0) && node.position.x == 300 && node.position.y == 170)
        netAt300 = node.net;
  EXPECT_EQ(NetOf(L"LCD1", L"2"), 3);
  EXPECT_EQ(netAt300, 7);
  EXPECT_EQ(Component(0).netHints.at(L"1"), 7);
}

TEST_F(ComponentNets, PinsJoinTheWiresOnThemAndHiddenPowerPinsTheirNames) {
  auto wire = std::make_unique<CDrawLine>(&Sheet(), 19);
  wire->point1 = {200, 170};
  wire->point2 = {300, 170};
  CDrawLine* joining = wire.get();
  Sheet().objects.push_back(std::move(wire));
  auto power = std::make_unique<CDrawPower>(&Sheet());
  power->point1 = power->point2 = {500, 500};
  power->text = L"VCC";
  Sheet().objects.push_back(std::move(power));
  nets.Build(design);
  EXPECT_EQ(NetOf(L"LCD1", L"1"), NetOf(L"LCD1", L"3"));
  EXPECT_EQ(NetOf(L"LCD1", L"5"), NetOf(L"LCD3", L"5"));
  EXPECT_GT(joining->netNumber, 0);
  bool powerInVcc = false;
  for (const NetNode& node : nets.nets.at(joining->netNumber)) powerInVcc |= node.name == L"VCC";
  EXPECT_FALSE(powerInVcc);
}

TEST_F(ComponentNets, AReferencePlacedTwiceAddsItsHiddenPowerPinsOnce) {
  Component(2).fields[1].value = L"LCD1";  // LCD3 becomes a second LCD1
  nets.Build(design);
  int hidden = 0;
  for (const auto& [net, nodes] : nets.nets)
    for (const NetNode& node : nodes) hidden += node.component != nullptr && node.name == L"VCC";
  EXPECT_EQ(hidden, 1);
}

TEST(NetListPen, ANewPenReachesEveryWireOfTheNetWithAnUndoEntryEach) {
  Design d(1);
  CDrawLine* edited = d.Wire(0, {0, 0}, {100, 0});
  CDrawLine* joined = d.Wire(0, {100, 0}, {100, 50});
  CDrawLine* apart = d.Wire(0, {300, 0}, {300, 50});
  CDrawLine* bus = d.Wire(0, {100, 50}, {200, 50}, 20);
  CKestrolinDoc& sheet = d.Sheet(0);
  sheet.options.typeStyles[19] = 1;
  CDrawLine::paneOptions = {0, 1};
  edited->editing = 1;
  edited->useColourTable = 1;
  sheet.StartUndoStep();
  edited->ApplyDefaults();
  EXPECT_EQ(edited->styleIndex, 1);
  EXPECT_EQ(joined->useColourTable, 0);
  EXPECT_EQ(joined->styleIndex, 1);
  EXPECT_NE(apart->styleIndex, 1);
  EXPECT_EQ(bus->useColourTable, 1);
  ASSERT_FALSE(sheet.undoSteps.empty());
  EXPECT_EQ(sheet.undoSteps[sheet.undoPosition].entries.size(), 1u);
  CDrawLine::paneOptions = {};
}

}  // namespace
