/*
 * Turns a fixture text into a BenchFixture, and a BenchFixture into a component on a sheet. Read
 * splits each line into Words and hands it to ReadEntry, which fills the fixture itself or passes
 * the line to ReadProperty, ReadPin or ReadGroup. Those throw LineError without a position, and
 * Read adds the path and line number. Build works from the finished fixture alone: it makes the
 * symbol from the shapes, adds it to the sheet, then makes the component that refers to it by
 * index. It counts on the six fixed fields that Read puts first.
 */
#include "tools/modelbench/bench_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "document/kestrolin_doc.h"
#include "document/symbol_record.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/draw_method.h"
#include "schematic/draw_square.h"
#include "schematic/list_of_styles.h"

namespace {

// The six fields every component starts with, by id.
const wchar_t* const kFixedFields[] = {L"Name", L"Ref", L"SimType", L"SimFile", L"SimParam", L"Val"};

// Carries only the reason; the readers below do not know which line they are on.
class LineError : public std::runtime_error {
 public:
  explicit LineError(const std::string& what) : std::runtime_error(what) {}
};

// The words of a line, and what follows a given word unsplit.
class Words {
 public:
  explicit Words(const std::string& line) : line_(line) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words_.push_back(word);
  }
  size_t size() const { return words_.size(); }
  const std::string& operator[](size_t i) const {
    // Lets the readers ask for a word without checking the count first: a line that is too short
    // ends as an error.
    if (i >= words_.size()) throw LineError("too few words");
    return words_[i];
  }
  // Base 0 takes the C forms, so 0x10 is 16; the whole word has to be a number.
  long long Integer(size_t i, int base = 0) const {
    const auto value = platform::ParseIntegerStrict((*this)[i], base);
    if (!value) throw LineError("not a number: " + (*this)[i]);
    return *value;
  }
  double Number(size_t i) const {
    const auto value = platform::ParseDoubleStrict((*this)[i]);
    if (!value) throw LineError("not a number: " + (*this)[i]);
    return *value;
  }
  // A COLORREF written 0xBBGGRR.
  COLORREF Colour(size_t i) const {
    const std::string& word = (*this)[i];
    // Only a word that begins with 0x passes, so a decimal 255 is refused. 0x0000FF is full red,
    // as red is the low byte.
    if (word.rfind("0x", 0) != 0) throw LineError("not a colour: " + word);
    return static_cast<COLORREF>(Integer(i, 16));
  }
  std::wstring Text(size_t i) const { return platform::Utf8ToWide((*this)[i]); }
  // The line after its first `count` words, without the blanks before it.
  std::wstring Rest(size_t count) const {
    // Each round skips the blanks before a word and then the word itself. For "preset 1 2 3 4  a
    // b" and a count of 5 the result is "a  b", with the inner blanks kept. A line that ends
    // within the counted words gives an empty text.
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
      at = line_.find_first_not_of(" \t", at);
      at = line_.find_first_of(" \t", at);
      if (at == std::string::npos) return {};
    }
    at = line_.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::wstring() : platform::Utf8ToWide(line_.substr(at));
  }

 private:
  std::string line_;
  std::vector<std::string> words_;
};

int32_t ValueKind(const std::string& kind) {
  if (kind == "text") return 0;
  if (kind == "decimal") return 1;
  if (kind == "bool") return 2;
  if (kind == "hex") return 3;
  throw LineError("unknown property kind " + kind);
}

void ReadProperty(const Words& words, const std::string& line, BenchFixture& fixture) {
  CComponentField field;
  field.id = static_cast<int32_t>(words.Integer(1));
  field.pt = ValueKind(words[2]);
  field.name = words.Text(3);
  // The value is cut from the raw line to keep its blanks, starting after the first " = ":
  // "property 6 text Val = a = b" gives "a = b". An empty value needs the blank after the equals
  // sign, or the line is refused.
  const size_t equals = line.find(" = ");
  if (words[4] != "=" || equals == std::string::npos) throw LineError("no ' = ' after the name");
  field.value = platform::Utf8ToWide(line.substr(equals + 3));
  for (CComponentField& existing : fixture.fields) {
    // A fixed field is overwritten in its place, so the first six keep their order and Build finds
    // the name in fields[0]. Other ids are appended, even when the same id comes twice.
    if (existing.id == field.id && field.id >= 1 && field.id <= 6) {
      existing = field;
      return;
    }
  }
  fixture.fields.push_back(field);
}

void ReadPin(const Words& words, BenchFixture& fixture) {
  PINDATA pin;
  pin.number = words.Text(1);
  pin.name = words.Text(2);
  pin.deflevel = 0;
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& option = words[i];
    const size_t equals = option.find('=');
    // Without an equals sign, npos + 1 wraps to 0 and the whole option is parsed, so a bare "5"
    // yields a value; the test for npos below is what refuses it.
    const auto value = platform::ParseIntegerStrict(option.substr(equals + 1), 0);
    if (equals == std::string::npos || !value) throw LineError("bad pin option " + option);
    const std::string key = option.substr(0, equals);
    if (key == "deflevel") {
      pin.deflevel = static_cast<int32_t>(*value);
    } else if (key == "elec") {
      pin.elec = static_cast<int32_t>(*value);
    } else if (key == "remote") {
      pin.tnumber = static_cast<int32_t>(*value);
    } else if (key == "trigger") {
      pin.ttrigger = static_cast<int32_t>(*value);
    } else {
      throw LineError("unknown pin option " + key);
    }
  }
  fixture.pins.push_back(pin);
}

void ReadGroup(const Words& words, BenchFixture& fixture) {
  BenchFixture::Shape shape;
  // Parts count from 0; Build makes as many as the highest one needs.
  shape.part = static_cast<int32_t>(words.Integer(1));
  if (words[2] == "rect") {
    shape.kind = CDrawSquare::kRectangle;
  } else if (words[2] == "ellipse") {
    shape.kind = CDrawSquare::kEllipse;
  } else {
    throw LineError("unknown shape " + words[2]);
  }
  shape.corner1 = {words.Number(3), words.Number(4)};
  shape.corner2 = {words.Number(5), words.Number(6)};
  // Each option moves the index past its own words, four for pen and three for fill, so they can
  // come in either order. A repeated option replaces the earlier one, and one left out keeps the
  // default of Shape.
  for (size_t i = 7; i < words.size();) {
    if (words[i] == "pen") {
      shape.pen = {static_cast<INT>(words.Integer(i + 1)), static_cast<INT>(words.Integer(i + 2)),
                   words.Colour(i + 3)};
      i += 4;
    } else if (words[i] == "fill") {
      shape.fill = {static_cast<INT>(words.Integer(i + 1)), words.Colour(i + 2)};
      i += 3;
    } else {
      throw LineError("unknown group option " + words[i]);
    }
  }
  fixture.shapes.push_back(shape);
}

void ReadEntry(const std::string& line, BenchFixture& fixture) {
  const Words words(line);
  const std::string& entry = words[0];
  if (entry == "property") {
    ReadProperty(words, line, fixture);
  } else if (entry == "pin") {
    ReadPin(words, fixture);
  } else if (entry == "group") {
    ReadGroup(words, fixture);
  } else if (entry == "preset") {
    BenchFixture::Preset preset;
    // The info pointer stays null here because the note's buffer may move as the presets vector
    // grows; Build points it at the text.
    preset.record = {static_cast<INT>(words.Integer(1)), static_cast<INT>(words.Integer(2)),
                     static_cast<INT>(words.Integer(3)), words.Integer(4), nullptr};
    // The note is the rest of the line after five words, so it may hold blanks, and it is empty
    // when there is none.
    preset.note = words.Rest(5);
    fixture.presets.push_back(preset);
  } else if (entry == "runinfo") {
    fixture.runInfo = static_cast<int32_t>(words.Integer(1));
  } else if (entry == "period") {
    fixture.period = static_cast<int32_t>(words.Integer(1));
  } else if (entry == "state") {
    fixture.state = static_cast<INT>(words.Integer(1));
  } else if (entry == "steps") {
    fixture.steps = static_cast<int>(words.Integer(1));
  } else if (entry == "sample") {
    fixture.samples.push_back({static_cast<int>(words.Integer(1)), words.Text(2),
                               static_cast<INT>(words.Integer(3)),
                               static_cast<BYTE>(words.Integer(4)),
                               words.size() > 5 ? words.Text(5) : std::wstring()});
  } else if (entry == "frames" && words.size() == 2 &&
             (words[1] == "calls" || words[1] == "count")) {
    // Another second word, or a third one, fails the condition above and ends as an unknown entry.
    fixture.frameCalls = words[1] == "calls";
  } else if (entry == "input") {
    fixture.inputs.push_back({static_cast<int>(words.Integer(1)),
                              static_cast<INT>(words.Integer(2)), words.Number(3),
                              words.Number(4), static_cast<INT>(words.Integer(5))});
  } else {
    throw LineError("unknown entry " + entry);
  }
}

}  // namespace

BenchFixture BenchFixture::Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  BenchFixture fixture;
  // The fixed fields exist before the first line is read, with empty values, so a fixture need
  // only list those it sets.
  for (int32_t id = 1; id <= 6; ++id) {
    CComponentField field;
    field.id = id;
    field.name = kFixedFields[id - 1];
    fixture.fields.push_back(field);
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines are counted too, so the number in a message is that of the file.
    ++number;
    // Drops the carriage return of a CRLF file, which would otherwise end up in a property's
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    // A # opens a comment only as the first character after the blanks; further on it belongs to
    // the entry.
    if (first == std::string::npos || line[first] == '#') continue;
    try {
      ReadEntry(line, fixture);
    } catch (const std::exception& error) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return fixture;
}

std::unique_ptr<CDrawMethod> BenchFixture::Build(CKestrolinDoc& sheet) const {
  auto symbol = std::make_unique<CDesignFileSymbol>();
  symbol->nameRecord.Name = fields[0].value;
  symbol->ownerSheet = &sheet;
  int32_t parts = 0;
  // Shapes in parts 0 and 2 give three parts, with part 1 empty. With no shapes there are no
  // symbol sheets, yet partsPerPackage is still 1.
  for (const Shape& shape : shapes) parts = std::max(parts, shape.part + 1);
  symbol->symbolSheets.resize(static_cast<size_t>(parts));
  symbol->partsPerPackage = static_cast<uint8_t>(std::max(parts, 1));
  for (const Shape& shape : shapes) {
    auto box = std::make_unique<CDrawSquare>(&sheet, shape.kind);
    // Both corners are already known, so the box must not wait for a click to set them.
    box->awaitingFirstClick = false;
    box->point1 = shape.corner1;
    box->point2 = shape.corner2;
    box->ownAttributes.pen = shape.pen;
    box->ownAttributes.fill = shape.fill;
    box->SetLineStyleIndex(static_cast<uint16_t>(AddLineStyle(sheet.options.styles, shape.pen)));
    symbol->symbolSheets[static_cast<size_t>(shape.part)].push_back(std::move(box));
  }
  // The symbol is moved away here; from now on the component reaches it through the index.
  const int16_t index =
      sheet.options.symbols->FindOrAdd(std::make_unique<ListOfSymbols>(std::move(symbol)), -1);

  auto component = std::make_unique<CDrawMethod>(&sheet, index, 0);
  component->fields = fields;
  component->runInfo = runInfo;
  for (const PINDATA& pin : pins) component->AddPinData(pin);
  for (const Preset& preset : presets) {
    PRODATA record = preset.record;
    // A local copy, as the fixture is const and info needs a writable buffer. It lasts for this
    // round only, so AddProData must not keep the pointer.
    std::wstring note = preset.note;
    if (!note.empty()) record.info = note.data();
    component->AddProData(record);
  }
  // The interval belongs to the sheet, so with several fixtures on one sheet the last one that
  // names a period sets it for all.
  if (period) sheet.options.SimPeriodInterval = *period;
  return component;
}
