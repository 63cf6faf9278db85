/*
 * Builds large sheets out of one small fixture: its first object becomes the model, and each cell
 * gets a clone of it with wires, a junction, a label, a frame, a note and a text, all shifted by
 * the cell's offset. The objects gather in a vector of their own, are shuffled there if the layout
 * asks for it, and only then move into the sheet. No random input enters but a fixed seed, so a
 * given cell count and layout produce the same design again.
 */
#include "bench/generated_design.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_square.h"
#include "schematic/draw_text.h"
#include "schematic/object_kinds.h"

namespace bench {

namespace {

using Objects = std::vector<std::unique_ptr<CDrawingObject>>;

void AddWire(Objects& objects, CKestrolinDoc& sheet, Point a, Point b) {
  auto wire = std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode);
  wire->point1 = a;
  wire->point2 = b;
  wire->awaitingFirstClick = false;
  objects.push_back(std::move(wire));
}

// A path of wire segments turning at each point, from `start`.
void AddPath(Objects& objects, CKestrolinDoc& sheet, Point start, const std::vector<Point>& steps) {
  // Steps are relative: each segment starts exactly where the one before it ended, so the path has
  // no gaps.
  Point at = start;
  for (const Point step : steps) {
    const Point next{at.x + step.x, at.y + step.y};
    AddWire(objects, sheet, at, next);
    at = next;
  }
}

void AddCell(Objects& objects, CKestrolinDoc& sheet, const CDrawMethod& model, int cell,
             Point offset) {
  // The model sits at (300, 200) with pins 2 and 3 at (200, 190) and (300, 170).
  std::unique_ptr<CDrawingObject> component = model.Clone();
  component->Move(offset);
  // Cells count from 0 but references from 1, matching the numbers in the note and text below.
  static_cast<CDrawMethod&>(*component).NumberReference(cell + 1);
  objects.push_back(std::move(component));
  const Point pin3{300 + offset.x, 170 + offset.y};
  const Point pin2{200 + offset.x, 190 + offset.y};
  // Towards the next cell's pin 2 in four segments, then five down and left
  // ending on the next row's path, then a stub from the middle of the
  // second segment at a junction.
  AddPath(objects, sheet, pin3, {{40, 0}, {0, 20}, {40, 0}, {20, 0}});
  AddPath(objects, sheet, pin2, {{-30, 0}, {0, 60}, {-30, 0}, {0, 40}, {-20, 0}});
  // Halfway down the second segment: (340, 180) in cell 0, between (340, 170) and (340, 190).
  const Point middle{pin3.x + 40, pin3.y + 10};
  AddWire(objects, sheet, middle, {middle.x + 30, middle.y});
  auto junction = std::make_unique<CDrawJunction>(&sheet);
  junction->point1 = junction->point2 = middle;
  junction->awaitingFirstClick = false;
  objects.push_back(std::move(junction));

  auto label = std::make_unique<CDrawLabel>(&sheet);
  // The end point of the path from pin 3, (400, 190) in cell 0, so the label sits on that wire.
  label->connection = {pin3.x + 100, pin3.y + 20};
  // Names repeat every 100 cells: cells 0 and 100 both get N0.
  label->text = L"N" + std::to_wstring(cell % 100);
  label->awaitingFirstClick = false;
  label->Layout();
  objects.push_back(std::move(label));

  auto frame = std::make_unique<CDrawSquare>(&sheet, object_kinds::kRectangle.typeCode);
  frame->point1 = {offset.x + 150, offset.y + 140};
  frame->point2 = {offset.x + 350, offset.y + 220};
  frame->awaitingFirstClick = false;
  objects.push_back(std::move(frame));

  auto note = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
  note->point1 = {offset.x + 40, offset.y + 230};
  note->point2 = {offset.x + 200, offset.y + 280};
  note->text = L"Cell " + std::to_wstring(cell + 1) + L": display and its bus\r\n第二行说明";
  note->awaitingFirstClick = false;
  objects.push_back(std::move(note));

  auto text = std::make_unique<CDrawText>(&sheet, CDrawText::kText);
  text->point1 = {offset.x + 220, offset.y + 120};
  text->text = L"U" + std::to_wstring(cell + 1) + L" 5V supply";
  text->awaitingFirstClick = false;
  text->RecalcExtent();
  objects.push_back(std::move(text));
}

}  // namespace

std::unique_ptr<CKestrolinMultiDoc> GenerateDesign(int cells, const CellLayout& layout) {
  auto design = std::make_unique<CKestrolinMultiDoc>();
  const auto fixture =
      std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
  if (!design->OnOpenDocument(fixture.wstring())) return nullptr;
  CKestrolinDoc& sheet = *design->GetSheet(0);
  // Moved out first, so that the model survives the clearing of the sheet and can be cloned for
  // all cells.
  std::unique_ptr<CDrawingObject> first = std::move(sheet.objects.front());
  const auto* model = dynamic_cast<const CDrawMethod*>(first.get());
  if (model == nullptr) return nullptr;
  sheet.objects.clear();
  Objects objects;
  objects.reserve(static_cast<size_t>(cells) * kObjectsPerCell);
  for (int cell = 0; cell < cells; ++cell) {
    // Cells fill row by row: with 10 columns, cell 23 lands in column 3 of row 2. The column count
    // must not be zero.
    const Point offset{(cell % layout.columns) * layout.pitchX,
                       (cell / layout.columns) * layout.pitchY};
    AddCell(objects, sheet, *model, cell, offset);
  }
  // Shuffling changes only the order of the objects, not their positions; the constant seed
  // repeats that order from run to run.
  if (layout.shuffled) std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
  for (auto& object : objects) sheet.objects.push_back(std::move(object));
  return design;
}

bool SaveDesign(CKestrolinMultiDoc& design, const std::string& path) {
  // An empty path counts as a failed save, and DoSave is not called.
  return !path.empty() && design.DoSave(platform::Utf8ToWide(path), false);
}

}  // namespace bench
