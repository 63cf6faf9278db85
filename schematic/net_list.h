// Works out which connection points of a whole design are connected: nodes
// from every sheet (wire ends, junctions, no-connect marks, power symbols,
// net labels, component pins) are grouped into nets by shared position, the
// nets of all sheets are joined through the names of labels, power symbols
// and hidden power pins, and the nets are numbered from the net hints that
// the components bring from the design file, so that a pin keeps the number
// its file gives it. Built on demand and discarded after use; what outlives
// it is each wire's netNumber. The components are left as they are: their
// hints, like the rest of a component, change only by the user's edits, so
// that a save writes what was read whatever the last edit built.
//
// Positions closer than the equality tolerance on both axes are one node
// place; the first position met stands for the others, so the grouping
// does not depend on an order that tolerance cannot give. Nets are joined
// in time close to linear in the number of nodes, so that large designs
// build quickly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "schematic/geometry.h"

class CDrawingObject;
class CDrawMethod;
class CDrawPower;
class CKestrolinDoc;
class CMultiSheetDoc;
class SheetNets;

// One connection point.
struct NetNode {
  // The net name the node carries (a label's text, a power symbol's net
  // name, a hidden power pin's name); empty for other nodes.
  std::wstring name{};
  // The node's net; -1 until assigned.
  int32_t net = -1;
  // The pin number of a pin node.
  std::wstring pinNumber{};
  // Sheet coordinates; NaN for a node without a place.
  Point position{};
  // The object the node stands for; null for the extra node of a junction
  // lying inside a wire.
  CDrawingObject* object = nullptr;
  // The component of a pin node.
  CDrawMethod* component = nullptr;
};

class CNetList {
 public:
  CNetList();
  virtual ~CNetList();
  CNetList(const CNetList&) = delete;
  CNetList& operator=(const CNetList&) = delete;

  // Fills the net list for every sheet of `design`, numbers the nets from
  // the components' hints, and writes each wire's netNumber (the number
  // before renumbering).
  void Build(CMultiSheetDoc& design);
  // Build over the sheets given (one sheet of no design, for instance).
  void BuildSheets(const std::vector<CKestrolinDoc*>& sheets);

  // The symbol's text, or "POWERNET" when it has none.
  static std::wstring PowerNetName(const CDrawPower& power);

  // The nodes of each net, by net number (after Build, the design nets in
  // their numbering before renumbering; each node's `net` holds its final
  // number).
  std::map<int32_t, std::vector<NetNode>> nets;

 private:
  // A pin node's hint (0 for none) and the design net of the node.
  struct PinHint {
    int32_t hint;
    int32_t net;
  };
  // Joins the nets of the sheets, in order, through the names of their
  // nodes: answers the design number of each sheet's nets, by their
  // positions.
  static std::vector<std::vector<int32_t>> MergeSheets(const std::vector<SheetNets>& sheets);
  // Fills `nets` with the nodes of the sheets' nets by design number (each
  // node with its net's final number).
  void GatherNets(std::vector<SheetNets>& sheets, const std::vector<std::vector<int32_t>>& design);
  // The final number of each design net, by its number below `count`:
  // from the hints of its pin nodes (`hints` in the order of the design
  // nets and of their nodes), else the next free number, the nets without
  // one taken in the ascending order of `numbers`.
  static std::vector<int32_t> RenumberFromHints(const std::vector<PinHint>& hints,
                                           const std::vector<int32_t>& numbers, size_t count);
};
