// The nets of one sheet: its nodes (wire ends, junctions, no-connect marks,
// power symbols, net labels, component pins) grouped by shared position,
// numbered from 1 in the order the nets begin.
//
// Built for a design's net list and read once by it. A node is kept as a
// small record without strings (its name, when it has one, in a table of
// its own); the NetNode records are made only when the design's nets are
// gathered. The nets are joined as a union-find forest whose roots carry
// the numbers, so that the grouping takes time close to linear in the
// number of nodes. A net's nodes are in the order they joined it, the nodes
// of a net joined into it after its own: each node keeps its rank in the
// net it joined, each joined net its offset in the net it was joined into,
// and the nodes are listed net by net in one pass once all have joined.
// The nodes are collected from the objects first, their places are
// resolved together, and then they join the nets in order, reading small
// tables.
//
// Positions closer than the equality tolerance on both axes are one node
// place; the first position met stands for the others.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "schematic/geometry.h"

class CDrawingObject;
class CDrawMethod;
class CDrawPin;
class CKestrolinDoc;
struct NetNode;

class SheetNets {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Groups the nodes of `sheet`: its objects in order, then the junctions
  // lying inside wires, then the net labels.
  explicit SheetNets(const CKestrolinDoc& sheet);

  // The sheet's nets are known by their positions in ascending number,
  // from 0 to NetCount() - 1; what is asked of them is read in that order
  // from a table of their own.
  uint32_t NetCount() const { return static_cast<uint32_t>(spans.size()); }
  uint32_t Size(uint32_t net) const { return spans[net].size; }
  // Calls `visit(name)` with the name of each named node of the net, in
  // node order.
  template <typename Visit>
  void ForEachName(uint32_t net, Visit&& visit) const {
    for (uint32_t n = spans[net].namedHead; n != kNone; n = named[n].next) visit(named[n].text);
  }
  // Calls `visit(hint)` with the component's hint for the pin of each pin
  // node of the net, in node order (0 for a pin without one).
  template <typename Visit>
  void ForEachPinHint(uint32_t net, Visit&& visit) const {
    const Span& span = spans[net];
    for (uint32_t k = span.start; k < span.start + span.size; ++k) {
      if (listed[k].pin == kNone) continue;
      visit(pins[listed[k].pin].hint);
    }
  }
  // Moves the nodes of the net to the end of `list`, numbered `number`.
  void MoveNodes(uint32_t net, int32_t number, std::vector<NetNode>& list);
  // Writes each wire's netNumber: the number of its net in `numbers`, by
  // the net's position; a wire whose ends lie in two nets takes the larger
  // number.
  void NumberWires(const std::vector<int32_t>& numbers) const;

 private:
  // One node, without its strings.
  struct Node {
    Point position{};
    // The object the node stands for; null for the extra node of a junction
    // lying inside a wire.
    CDrawingObject* object = nullptr;
    // The node's entries in `named` and `pins`; kNone when it has none.
    uint32_t name = kNone;
    uint32_t pin = kNone;
  };
  // What a pin node has more: its component and the component's hint for
  // the pin (the pin's number is that of its pin object), 0 without one.
  struct Pin {
    CDrawMethod* component;
    int32_t hint;
  };
  struct Named {
    std::wstring text;
    // The next named node of the same net, by its entry.
    uint32_t next = kNone;
  };
  // A net's place in the union-find forest, its size and its chain of
  // named nodes. Its offset places its own nodes: a root's among all the
  // nodes of its net, any other's from its parent's own nodes.
  struct Net {
    int32_t number;
    uint32_t size = 0;
    uint32_t parent;
    uint32_t offset = 0;
    uint32_t namedHead = kNone;
    uint32_t namedTail = kNone;
  };
  // The net a node joined and its rank there.
  struct Joined {
    uint32_t net;
    uint32_t rank;
  };
  // Where a net's nodes are listed, how many, and its first named node.
  struct Span {
    uint32_t start;
    uint32_t size;
    uint32_t namedHead;
  };
  // A node listed among the nodes of its net, with its entry in `pins`
  // (kNone for none): one record, so that listing writes one place per node.
  struct Listed {
    uint32_t node;
    uint32_t pin;
  };
  // The wires of the sheet in order, with the nets of their two ends (set
  // as the nodes join, a wire's ends being the nodes carrying kFirstEnd
  // and the ones before them).
  struct Wire {
    CDrawingObject* object;
    uint32_t ends[2];
  };

  // How a node comes by its net, beside the net at its place.
  enum class Carry : uint8_t {
    // The net at its place, or a new one.
    kNone,
    // The net of the node before it: a wire's second end.
    kFirstEnd,
    // The net last recorded under its name slot.
    kName,
    // As kNone; the net it gets is then recorded under its name slot.
    kRecordName,
    // The net at the place of a junction's point, looked up just before.
    kPlace,
  };
  // One node as it joins the nets: where its place is looked up (a
  // position in `points`; kNone for a node without a place), what it
  // carries (a name slot, or the position in `points` of the junction's
  // point), and whether it has a name and a pin (the entries of named
  // nodes in `named` and of pin nodes in `pins` follow the node order).
  struct Step {
    uint32_t point;
    uint32_t arg;
    Carry carry;
    bool named;
    bool pinned;
  };

  // Collects the node with its name (empty for none) and what it carries.
  void AddNode(const Node& node, std::wstring name = {}, Carry carry = Carry::kNone,
               uint32_t arg = 0);
  // Files `p` to have its place looked up in turn; answers its position.
  uint32_t AddPoint(Point p);
  void AddComponent(CDrawMethod& component);
  // A node for `pin` of `component` at `position`.
  Node PinNode(CDrawMethod& component, CDrawPin& pin, Point position);
  // The nodes of the junctions lying inside wires (`junctions` holds the
  // junctions' points), then those of the net labels; `segments` holds the
  // ends of the sheet's wires in order.
  void AddPointsOnWires(const std::vector<Point>& junctions,
                        const std::vector<CDrawingObject*>& labels,
                        const std::vector<std::pair<Point, Point>>& segments);
  // A new name slot, recording no net yet.
  uint32_t NewName();
  // Lists the nodes of each net in order, net by net in ascending number,
  // in `listed`.
  void OrderNodes();
  // Joins the nodes collected into nets, in order, once the places of all
  // their points are known.
  void JoinNodes();
  // Adds node `node`, with its entry `name` in `named` (kNone for none), to
  // the net of its place (`place` the first point of the place, kNone for
  // none), or to a new net, or, when it carries a net (`carried` not -1),
  // joins the net at its place into that one. Answers the index of the
  // node's net.
  uint32_t Place(uint32_t node, uint32_t name, uint32_t place, int32_t carried);

  uint32_t NewNet(int32_t number);
  // The net numbered `number`, made anew when no net has that number now.
  uint32_t NetNumbered(int32_t number);
  uint32_t Root(uint32_t net);
  // Points the nets on the path from `net` straight at its root, each with
  // its offset from the root's own nodes; answers the root.
  uint32_t Flatten(uint32_t net);
  void Append(uint32_t root, uint32_t node, uint32_t name);
  // Moves the nodes of net `from` after those of net `into`, which keeps
  // its number; answers the root of the joined net.
  uint32_t Join(uint32_t into, uint32_t from);
  // The root of the net numbered by the index; kNone for no net. Net
  // numbers are handed out one after the other from 1, so they index it.
  uint32_t& NumberSlot(int32_t number);

  int32_t nextNet = 1;
  std::vector<Node> nodes;
  std::vector<Step> steps;
  // The points whose places are looked up, in order: the nodes' positions
  // and, before each junction's node inside a wire, the junction's point.
  std::vector<Point> points;
  // The net last given to each place, by its first point; kNone for none.
  std::vector<uint32_t> placeNets;
  // The net numbers recorded under each name slot (power names, label
  // texts).
  std::vector<int32_t> nameNumbers;
  std::vector<Joined> joined;
  std::vector<Named> named;
  std::vector<Pin> pins;
  std::vector<Net> nets;
  std::vector<uint32_t> byNumber;
  std::vector<Wire> wires;
  // The name slots of the power names met (symbols and hidden pins).
  std::map<std::wstring, uint32_t> powerNames;
  // The references of the components met, which the sheet's objects hold.
  // The set's entries come from blocks of its own, given back all at once.
  std::unique_ptr<std::pmr::monotonic_buffer_resource> referenceBlocks =
      std::make_unique<std::pmr::monotonic_buffer_resource>();
  std::pmr::unordered_set<std::wstring_view> referencesSeen{referenceBlocks.get()};
  // The graphics of the component being added, and its hidden power pins.
  std::vector<CDrawingObject*> graphics;
  std::vector<CDrawPin*> hidden;
  std::vector<uint32_t> roots;
  // The nodes of the nets, net by net (see OrderNodes), and the nets by
  // their positions.
  std::vector<Listed> listed;
  std::vector<Span> spans;
};
