// The component's field texts and layout, its pin records and reference
// numbering.
#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/object_kinds.h"

namespace {

// Successive field texts are this far apart, downward.
constexpr double kFieldPitch = 12;

}  // namespace

// An index past the last field gives an empty string, so a caller may ask for a field the
// component does not have.
std::wstring CDrawMethod::GetFieldText(size_t index) const {
  return index < fields.size() ? fields[index].Text() : std::wstring();
}

void CDrawMethod::UpdateLayout() {
  Point size;
  DrawingObjectList drawing;
  // Runs before the empty check, so a component without fields gets the call too. Its size and
  // drawing results are dropped; the box below is taken from the two points.
  GetPartExtent(size, drawing, 0);
  if (fields.empty()) return;
  const double bw = point2.x - point1.x;
  const double bh = point2.y - point1.y;
  const bool upright = IsUpright();
  double step = 10;
  if (fields[0].show != 0) {
    if (upright) {
      fields[0].position = {5, bh + 10};
      step = 22;
    } else {
      fields[0].position = {bw, bh};
    }
  }
  // For a box 40 wide and 30 high, an upright part with field 0 shown puts that field at (5, 40)
  // and the others at (5, 52), (5, 64) and on; with field 0 hidden they start at (5, 40). A part
  // that is not upright starts them at (40, 10), beside the box.
  Point next = upright ? Point{5, bh + step} : Point{bw, step};
  const auto place = [&](CComponentField& field) {
    field.position = next;
    next.y += kFieldPitch;
  };
  // Shown fields first; hidden ones wait below them for being shown.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].show != 0) place(fields[i]);
  }
  // A hidden field that is not laid out while hidden keeps its old position and takes up no row.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].show == 0 && fields[i].IsLaidOutWhileHidden()) place(fields[i]);
  }
}

// Mode 0 keeps the records and refreshes only their reference. Any other mode builds them anew
// from the pins of the drawing, which drops the id, extra and tnumber the old records held.
void CDrawMethod::RebuildPinData(int32_t mode) {
  if (mode == 0) {
    CopyReferenceToPins();
    return;
  }
  std::list<PINDATA>& pinData = WritableRecords().pinData;
  pinData.clear();
  Point size;
  DrawingObjectList drawing;
  GetPartExtent(size, drawing, 0);
  int32_t index = 0;
  for (const CDrawingObject* object : drawing) {
    // This check is what makes the cast below valid. It also keeps other objects from using up an
    // index: a line, a pin, a text and a pin give indices 0 and 1.
    if (object->GetType() != object_kinds::kPin.typeCode) continue;
    const auto& pin = static_cast<const CDrawPin&>(*object);
    PINDATA record;
    record.owner = this;
    record.index = index++;
    record.device = FieldValue(0);
    record.reference = FieldValue(1);
    record.number = pin.number;
    record.name = pin.name;
    record.elec = pin.elec;
    record.deflevel = pin.default_level;
    record.ttrigger = pin.trigger_type;
    record.tcontroller = pin.cntlr_type;
    record.tcntlrpin = pin.cntlr_pin;
    pinData.push_back(std::move(record));
  }
}

void CDrawMethod::CopyReferenceToPins() {
  const std::wstring reference = FieldValue(1);
  for (PINDATA& record : WritableRecords().pinData) record.reference = reference;
}

// Puts the number in place of the last question mark of the symbol's reference and drops what
// follows it: "U?" with 3 gives "U3", and so does "U?A". Without a mark or a symbol the value is
// the bare number.
void CDrawMethod::NumberReference(int32_t number) {
  if (fields.size() < 2) return;
  const CSymbolRecord* symbol = GetSymbol();
  const std::wstring reference = symbol != nullptr ? symbol->nameRecord.Reference : std::wstring();
  const size_t mark = reference.rfind(L'?');
  const std::wstring prefix =
      mark != std::wstring::npos ? reference.substr(0, mark) : std::wstring();
  fields[1].value = prefix + platform::FormatW(L"%d", number);
}
