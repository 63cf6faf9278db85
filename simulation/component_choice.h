// The device list of a simulation pane without its window: the simulated
// components offered by their labels, and the one the user chose. Refilling
// keeps the choice while the component is still offered; otherwise the
// first entry becomes the choice.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CDrawingObject;

class CComponentChoice {
 public:
  using Entry = std::pair<CDrawingObject*, std::wstring>;

  // Replaces the entries, in the given order, and answers the index of the
  // chosen entry (-1 when there is none).
  int Fill(std::vector<Entry> entries);
  // Chooses entry `index`; an index outside the entries chooses none.
  void Choose(int index);

  const std::vector<Entry>& Entries() const { return entries_; }
  CDrawingObject* Chosen() const { return chosen_; }
  // The index of the chosen entry, or -1.
  int ChosenIndex() const;

 private:
  std::vector<Entry> entries_;
  CDrawingObject* chosen_ = nullptr;
};
