// The nets of one sheet: its nodes (wire ends, junctions, no-connect marks,
// power symbols, net labels, component pins) grouped by shared position,
// numbered from 1 in the order the nets begin.
//
// Built for a design's net list and read once by it. A node is kept as a
// small record without strings (its name, when it has one, in a table of
// its own); the NetNode records are made only when the design's nets are
// gathered. Each net is a chain of its nodes, and the nets are joined as a
// union-find forest whose roots carry the numbers, so that the grouping
// takes time close to linear in the number of nodes.
//
// Positions closer than the equality tolerance on both axes are one node
// place; the first position met stands for the others.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/point_index.h"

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

  // The roots of the sheet's nets, by ascending number.
  const std::vector<uint32_t>& Nets() const { return roots; }
  uint32_t Size(uint32_t root) const { return nets[root].size; }
  // Calls `visit(name)` with the name of each named node of the net, in
  // node order.
  template <typename Visit>
  void ForEachName(uint32_t root, Visit&& visit) const {
    for (uint32_t n = nets[root].namedHead; n != kNone; n = named[n].next) visit(named[n].text);
  }
  // Moves the nodes of the net to the end of `list`, numbered `number`;
  // appends to `hints`, for each pin node among them, the component's hint
  // for the pin.
  void MoveNodes(uint32_t root, int32_t number, std::vector<NetNode>& list,
                 std::vector<int32_t*>& hints);
  // Writes each wire's netNumber: the number of its net in `numbers`, given
  // by the net's position in Nets(); a wire whose ends lie in two nets takes
  // the larger number.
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
  // the pin (the pin's number is that of its pin object).
  struct Pin {
    CDrawMethod* component;
    int32_t* hint;
  };
  struct Named {
    std::wstring text;
    // The next named node of the same net, by its entry.
    uint32_t next = kNone;
  };
  // A net's chains of nodes and of named nodes, and its place in the
  // union-find forest.
  struct Net {
    int32_t number;
    uint32_t head = kNone;
    uint32_t tail = kNone;
    uint32_t size = 0;
    uint32_t parent;
    uint32_t namedHead = kNone;
    uint32_t namedTail = kNone;
  };
  // The wires of the sheet in order, with the nets of their two ends.
  struct Wire {
    CDrawingObject* object;
    uint32_t ends[2];
  };

  // Adds the node to the net of its position, or to a new net, or, when it
  // carries a net (`carried` not -1), joins the net at its position into
  // that one. `name` is the node's name, empty for none. Answers the index
  // of the node's net.
  uint32_t AddNode(const Node& node, std::wstring name = {}, int32_t carried = -1);
  void AddComponent(CDrawMethod& component);
  // A node for `pin` of `component` at `position`.
  Node PinNode(CDrawMethod& component, CDrawPin& pin, Point position);
  // The nodes of the junctions lying inside wires, then those of the net
  // labels; `segments` holds the ends of the wires of `wireList`.
  void AddPointsOnWires(const std::vector<CDrawingObject*>& junctions,
                        const std::vector<CDrawingObject*>& labels,
                        const std::vector<CDrawingObject*>& wireList,
                        const std::vector<std::pair<Point, Point>>& segments);

  uint32_t NewNet(int32_t number);
  // The net numbered `number`, made anew when no net has that number now.
  uint32_t NetNumbered(int32_t number);
  uint32_t Root(uint32_t net);
  void Append(uint32_t root, uint32_t node);
  // Moves the nodes of net `from` after those of net `into`, which keeps
  // its number; answers the root of the joined net.
  uint32_t Join(uint32_t into, uint32_t from);
  // The net last given to the place of `p`, a place added with no net
  // (kNone) when new.
  uint32_t& PlaceNet(Point p);
  // The root of the net numbered by the index; kNone for no net. Net
  // numbers are handed out one after the other from 1, so they index it.
  uint32_t& NumberSlot(int32_t number);

  int32_t nextNet = 1;
  std::vector<Node> nodes;
  std::vector<uint32_t> nextInNet;
  std::vector<Named> named;
  std::vector<Pin> pins;
  std::vector<Net> nets;
  std::vector<uint32_t> byNumber;
  PointIndex places;
  std::vector<Wire> wires;
  std::map<std::wstring, int32_t> powerNets;
  // The references of the components met, which the sheet's objects hold.
  std::unordered_set<std::wstring_view> referencesSeen;
  // The graphics of the component being added, and its hidden power pins.
  std::vector<CDrawingObject*> graphics;
  std::vector<CDrawPin*> hidden;
  std::vector<uint32_t> roots;
};
