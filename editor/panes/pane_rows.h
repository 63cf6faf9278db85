// The rows of a property pane's grid, kept without a window: what each row
// is (its data id, label, kind, description and choices), the value it
// shows and whether it can be edited. The pane's rules read and write these
// rows as the grid's own values; the window builds its grid from them and
// shows their values again after every change.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/drawing_records.h"

enum class RowKind : uint8_t {
  kText,
  // An integer, with spin buttons over [spinMin, spinMax] when `spin`.
  kNumber,
  kYesNo,
  // One word of `choices`; nothing can be typed.
  kChoice,
  // A text offered `choices`; typing stays allowed.
  kEditChoice,
  // A colour, with the button that opens the colour dialog.
  kColour,
  // A font and its colour, chosen in the font dialog.
  kFont,
  // A file name, with the button that opens a file-open dialog over `filter`.
  kFile,
};

struct PaneRow {
  // Unique in the pane: the data id of a fixed row; rows built per object
  // (the component's own fields) get keys of their own.
  int32_t key = 0;
  // The data id the row carries.
  int32_t id = 0;
  RowKind kind = RowKind::kText;
  std::wstring label;
  std::wstring description;
  std::vector<std::wstring> choices;
  bool spin = false;
  int32_t spinMin = 0;
  int32_t spinMax = 0;
  std::wstring filter;

  // The value, in the member of the row's kind: `text` for text, choice,
  // edit-choice and file rows (a choice row showing nothing holds an empty
  // text), `number`, `yes`, `colour`, and `font` with `colour` for a font
  // row.
  std::wstring text;
  int32_t number = 0;
  bool yes = false;
  COLORREF colour = 0;
  LogFont font;

  bool enabled = true;
  bool readOnly = false;
};

struct PaneGroup {
  int32_t id = 0;
  std::wstring label;
  std::vector<PaneRow> rows;
};

class CPaneRows {
 public:
  PaneGroup& AddGroup(int32_t id, std::wstring label);
  // The group of data id `id`, or null.
  PaneGroup* Group(int32_t id);
  // The row of `key`, or null.
  PaneRow* Find(int32_t key);
  const PaneRow* Find(int32_t key) const;
  // The row of `key`, which the pane built.
  PaneRow& operator[](int32_t key);

  std::vector<PaneGroup> groups;
  // Counts the times rows were added or removed after the pane was built:
  // the grid builds itself again when it changes.
  uint32_t layout = 0;
};

// Row makers; the row's key is its data id.
PaneRow TextRow(int32_t id, std::wstring label, std::wstring description);
PaneRow NumberRow(int32_t id, std::wstring label, std::wstring description, int32_t spinMin,
                  int32_t spinMax);
PaneRow YesNoRow(int32_t id, std::wstring label, std::wstring description, bool yes);
PaneRow ChoiceRow(int32_t id, std::wstring label, std::wstring description,
                  std::span<const std::wstring_view> words, std::wstring_view shown);
PaneRow ColourRow(int32_t id, std::wstring label, std::wstring description, COLORREF colour);
PaneRow FontRow(int32_t id, std::wstring label, std::wstring description);

// The position of `text` among `words` (letter case ignored when `anyCase`),
// or -1.
int32_t WordIndex(std::span<const std::wstring_view> words, std::wstring_view text,
                  bool anyCase);
// The word at `code`, or none (the row keeps what it shows) outside the list.
bool WordAt(std::span<const std::wstring_view> words, int32_t code, std::wstring& out);
