/*
 * Keeps a pane's rows as plain values in groups and finds them by scanning the groups in order, so
 * the first match wins. The makers return rows by value and add them to no group; the word helpers
 * translate between a word and its position in a list.
 */
#include "editor/panes/pane_rows.h"

#include <stdexcept>

#include "platform/text_compare.h"

PaneGroup& CPaneRows::AddGroup(int32_t id, std::wstring label) {
  groups.push_back(PaneGroup{id, std::move(label), {}});
  // The reference points into the vector: a later AddGroup may move the groups and leave it
  // dangling.
  return groups.back();
}

PaneGroup* CPaneRows::Group(int32_t id) {
  for (PaneGroup& group : groups)
    if (group.id == id) return &group;
  return nullptr;
}

PaneRow* CPaneRows::Find(int32_t key) {
  for (PaneGroup& group : groups)
    for (PaneRow& row : group.rows)
      if (row.key == key) return &row;
  return nullptr;
}

const PaneRow* CPaneRows::Find(int32_t key) const {
  return const_cast<CPaneRows*>(this)->Find(key);
}

PaneRow& CPaneRows::operator[](int32_t key) {
  PaneRow* row = Find(key);
  // Unlike Find, a missing key throws here, so callers use the row without a null test.
  if (row == nullptr) throw std::logic_error("pane row missing");
  return *row;
}

namespace {

PaneRow MakeRow(int32_t id, RowKind kind, std::wstring label, std::wstring description) {
  PaneRow row;
  // Key and data id start equal; rows that share a data id need distinct keys, or Find reaches
  // only the first.
  row.key = id;
  row.id = id;
  row.kind = kind;
  row.label = std::move(label);
  row.description = std::move(description);
  return row;
}

}  // namespace

PaneRow TextRow(int32_t id, std::wstring label, std::wstring description) {
  return MakeRow(id, RowKind::kText, std::move(label), std::move(description));
}

PaneRow NumberRow(int32_t id, std::wstring label, std::wstring description, int32_t spinMin,
                  int32_t spinMax) {
  PaneRow row = MakeRow(id, RowKind::kNumber, std::move(label), std::move(description));
  row.spin = true;
  row.spinMin = spinMin;
  row.spinMax = spinMax;
  // The value starts at the low end, so a range of 1 to 10 starts at 1, not at the default 0 below
  // it.
  row.number = spinMin;
  return row;
}

PaneRow YesNoRow(int32_t id, std::wstring label, std::wstring description, bool yes) {
  PaneRow row = MakeRow(id, RowKind::kYesNo, std::move(label), std::move(description));
  row.yes = yes;
  return row;
}

PaneRow ChoiceRow(int32_t id, std::wstring label, std::wstring description,
                  std::span<const std::wstring_view> words, std::wstring_view shown) {
  PaneRow row = MakeRow(id, RowKind::kChoice, std::move(label), std::move(description));
  row.choices.assign(words.begin(), words.end());
  row.text = shown;
  return row;
}

PaneRow ColourRow(int32_t id, std::wstring label, std::wstring description, COLORREF colour) {
  PaneRow row = MakeRow(id, RowKind::kColour, std::move(label), std::move(description));
  row.colour = colour;
  return row;
}

PaneRow FontRow(int32_t id, std::wstring label, std::wstring description) {
  return MakeRow(id, RowKind::kFont, std::move(label), std::move(description));
}

int32_t WordIndex(std::span<const std::wstring_view> words, std::wstring_view text,
                  bool anyCase) {
  for (size_t i = 0; i < words.size(); ++i)
    if (anyCase ? EqualIgnoringCase(words[i], text) : words[i] == text)
      return static_cast<int32_t>(i);
  return -1;
}

bool WordAt(std::span<const std::wstring_view> words, int32_t code, std::wstring& out) {
  // The sign is tested first, since -1 cast to size_t would be a huge position. With three words,
  // codes 0 to 2 pass; 3 returns false and leaves `out` untouched.
  if (code < 0 || static_cast<size_t>(code) >= words.size()) return false;
  out = words[static_cast<size_t>(code)];
  return true;
}
