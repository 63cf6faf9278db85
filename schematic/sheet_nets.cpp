#include "schematic/sheet_nets.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/line_utils.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"
#include "schematic/counting_sort.h"
#include "schematic/point_grid.h"
#include "schematic/point_index.h"

namespace {

// The shape code of a power pin hidden on design sheets.
constexpr uint8_t kHiddenPowerPin = 4;

// How far ahead in a list objects are fetched.
constexpr size_t kObjectsAhead = 16;
// Objects are ordered by the cache line they begin in (objects are larger
// than a line), or, when they span more lines than one counting pass sorts
// into, by the run of lines they begin in: one pass over the objects, and
// each run is a small stretch of memory.
constexpr int kLineBits = 6;
constexpr int kOrderBits = 11;
// How far ahead among the nodes listed net by net nodes are fetched.
constexpr uint32_t kNodesAhead = 32;
// How far ahead, as nodes join, their places are fetched.
constexpr uint32_t kStepsAhead = 16;

// What the nodes of an object need of it first.
struct ObjectFacts {
  CDrawingObject* object;
  Point point1;
  Point point2;
  int32_t type;
};

// The objects of a sheet in list order, and how many are wires.
struct SheetFacts {
  std::vector<ObjectFacts> objects;
  size_t wires = 0;
};

// The objects of `sheet` in list order with their types and points, read in
// the order the objects lie in memory: a sheet's list need not follow its
// objects' places in memory (edits reorder it), and once the objects
// outgrow the caches reading them one after the other in memory is much
// faster than at random.
SheetFacts ReadObjects(const CKestrolinDoc& sheet) {
  struct Located {
    CDrawingObject* object;
    uint32_t position;
  };
  std::vector<Located> located;
  located.reserve(sheet.objects.size());
  uintptr_t lowest = UINTPTR_MAX;
  uintptr_t highest = 0;
  for (const auto& owned : sheet.objects) {
    const auto address = reinterpret_cast<uintptr_t>(owned.get());
    lowest = std::min(lowest, address);
    highest = std::max(highest, address);
    located.push_back({owned.get(), static_cast<uint32_t>(located.size())});
  }
  SheetFacts facts{.objects = std::vector<ObjectFacts>(located.size())};
  if (located.empty()) return facts;
  const uintptr_t span = (highest - lowest) >> kLineBits;
  int bits = 0;
  while (bits < 64 && (span >> bits) != 0) ++bits;
  const int shift = kLineBits + std::max(0, bits - kOrderBits);
  CountingSort(located, std::min(bits, kOrderBits), [lowest, shift](const Located& item) {
    return uint64_t{(reinterpret_cast<uintptr_t>(item.object) - lowest) >> shift};
  });
  for (const Located& item : located) {
    CDrawingObject* object = item.object;
    const int32_t type = object->GetType();
    facts.objects[item.position] = {object, object->point1, object->point2, type};
    if (type == object_kinds::kWire.typeCode) ++facts.wires;
  }
  return facts;
}

// Asks for every cache line of an object of `size` bytes, for objects read
// all over (a component's part, fields and hints).
void PrefetchWhole(const CDrawingObject* object, size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(object);
  for (size_t line = 0; line < size; line += size_t{1} << kLineBits)
    __builtin_prefetch(bytes + line);
}

bool HasPlace(Point p) { return !std::isnan(p.x) && !std::isnan(p.y); }

double DistanceToWire(Point a, Point b, Point p) {
  Point closest;
  return CLineUtils(a, b).Distance(p, closest);
}

}  // namespace

SheetNets::SheetNets(const CKestrolinDoc& sheet) {
  // Most objects make a node or two; pins and junctions inside wires add
  // some, and each net begins at a node.
  nodes.reserve(2 * sheet.objects.size());
  steps.reserve(2 * sheet.objects.size());
  points.reserve(2 * sheet.objects.size());
  std::vector<Point> junctions;
  std::vector<std::pair<Point, Point>> segments;
  std::vector<CDrawingObject*> labels;
  const SheetFacts read = ReadObjects(sheet);
  const std::vector<ObjectFacts>& facts = read.objects;
  segments.reserve(read.wires);
  wires.reserve(read.wires);
  for (size_t k = 0; k < facts.size(); ++k) {
    // Components and power symbols are read again: each is asked for a few
    // objects ahead, so that their reads overlap.
    if (k + kObjectsAhead < facts.size()) {
      const ObjectFacts& next = facts[k + kObjectsAhead];
      if (next.type == object_kinds::kMethod.typeCode)
        PrefetchWhole(next.object, sizeof(CDrawMethod));
      else if (next.type == object_kinds::kPower.typeCode)
        __builtin_prefetch(next.object);
    }
    const auto& [object, point1, point2, type] = facts[k];
    switch (type) {
      case object_kinds::kJunction.typeCode:
        junctions.push_back(point1);
        [[fallthrough]];
      case object_kinds::kNoConnect.typeCode:
        AddNode({.position = point1, .object = object});
        break;
      case object_kinds::kWire.typeCode:
        segments.push_back({point1, point2});
        AddNode({.position = point1, .object = object});
        AddNode({.position = point2, .object = object}, {}, Carry::kFirstEnd);
        wires.push_back({object, {kNone, kNone}});
        break;
      case object_kinds::kPower.typeCode: {
        std::wstring name = CNetList::PowerNetName(static_cast<const CDrawPower&>(*object));
        const auto known = powerNames.find(name);
        if (known != powerNames.end()) {
          AddNode({.position = point1, .object = object}, name, Carry::kName, known->second);
        } else {
          const uint32_t slot = NewName();
          powerNames.emplace(name, slot);
          AddNode({.position = point1, .object = object}, std::move(name), Carry::kRecordName,
                  slot);
        }
        break;
      }
      case object_kinds::kMethod.typeCode:
        AddComponent(static_cast<CDrawMethod&>(*object));
        break;
      case object_kinds::kLabel.typeCode:
        labels.push_back(object);
        break;
      default:
        break;
    }
  }
  if (!junctions.empty() || !labels.empty()) AddPointsOnWires(junctions, labels, segments);
  JoinNodes();
  for (Wire& wire : wires)
    for (uint32_t& end : wire.ends) end = Root(end);
  for (const uint32_t root : byNumber)
    if (root != kNone) roots.push_back(root);
  OrderNodes();
}

void SheetNets::AddComponent(CDrawMethod& component) {
  Point size;
  graphics.clear();
  if (!component.GetPartExtent(size, graphics, 0)) return;
  hidden.clear();
  for (CDrawingObject* graphic : graphics) {
    if (graphic->GetType() != object_kinds::kPin.typeCode) continue;
    auto* pin = static_cast<CDrawPin*>(graphic);
    if (pin->which == kHiddenPowerPin) {
      hidden.push_back(pin);
      continue;
    }
    AddNode(PinNode(component, *pin, component.SymbolToSheet(pin->point1)));
  }
  const std::wstring_view reference =
      component.fields.size() > 1 ? std::wstring_view(component.fields[1].value) : L"";
  if (!referencesSeen.insert(reference).second) return;
  for (CDrawPin* pin : hidden) {
    // The first hidden pin of a power name met records its net.
    const auto [slot, added] = powerNames.try_emplace(pin->name, kNone);
    if (added) slot->second = NewName();
    AddNode(PinNode(component, *pin, {std::nan(""), std::nan("")}), pin->name,
            added ? Carry::kRecordName : Carry::kNone, slot->second);
  }
}

SheetNets::Node SheetNets::PinNode(CDrawMethod& component, CDrawPin& pin, Point position) {
  // The hint is looked up and read here, while the component is at hand; a
  // pin without one reads 0 and the component's hints stay as they are.
  const auto hint = component.netHints.find(pin.number);
  pins.push_back({&component, hint != component.netHints.end() ? hint->second : 0});
  return {.position = position, .object = &pin, .pin = static_cast<uint32_t>(pins.size() - 1)};
}

void SheetNets::AddPointsOnWires(const std::vector<Point>& junctions,
                                 const std::vector<CDrawingObject*>& labels,
                                 const std::vector<std::pair<Point, Point>>& segments) {
  // The junctions' points, then the labels' connection points, filed by
  // cell; the wires, read once in order, find the points they pass.
  std::vector<Point> marks;
  marks.reserve(junctions.size() + labels.size());
  marks.assign(junctions.begin(), junctions.end());
  for (size_t l = 0; l < labels.size(); ++l) {
    if (l + kObjectsAhead < labels.size()) __builtin_prefetch(labels[l + kObjectsAhead]);
    marks.push_back(static_cast<const CDrawLabel&>(*labels[l]).GetConnectionPoint());
  }
  const PointGrid grid(marks);
  // Each junction inside a wire (not at its ends) with the wire; the first
  // wire that passes each label's point.
  std::vector<std::pair<uint32_t, uint32_t>> inside;
  std::vector<uint32_t> labelWire(labels.size(), kNone);
  for (size_t w = 0; w < segments.size(); ++w) {
    const Point a = segments[w].first;
    const Point b = segments[w].second;
    grid.ForEachNear(a, b, kOnSegmentTolerance, [&](size_t k) {
      const Point p = marks[k];
      if (k < junctions.size()) {
        // A junction without a place has no net to give.
        if (!HasPlace(p) || PointsCoincide(p, a) || PointsCoincide(p, b)) return;
        if (DistanceToWire(a, b, p) > kOnSegmentTolerance) return;
        inside.push_back({static_cast<uint32_t>(k), static_cast<uint32_t>(w)});
      } else if (labelWire[k - junctions.size()] == kNone &&
                 CDrawLine::SegmentIntersectsRect(a, b, p.x, p.x, p.y, p.y)) {
        // The wire's own hit test of the point, from its ends.
        labelWire[k - junctions.size()] = static_cast<uint32_t>(w);
      }
    });
  }
  // By junction, each junction's wires in order.
  std::sort(inside.begin(), inside.end());
  for (const auto& [junction, wire] : inside) {
    const uint32_t at = AddPoint(marks[junction]);
    AddNode({.position = segments[wire].first}, {}, Carry::kPlace, at);
  }
  std::map<std::wstring, uint32_t> labelNames;
  for (size_t l = 0; l < labels.size(); ++l) {
    if (l + kObjectsAhead < labels.size()) __builtin_prefetch(labels[l + kObjectsAhead]);
    CDrawingObject* object = labels[l];
    const std::wstring& text = static_cast<const CDrawLabel&>(*object).text;
    const Point at = labelWire[l] != kNone ? segments[labelWire[l]].first
                                           : marks[junctions.size() + l];
    const auto known = labelNames.find(text);
    if (known != labelNames.end()) {
      AddNode({.position = at, .object = object}, {}, Carry::kName, known->second);
    } else {
      const uint32_t slot = NewName();
      labelNames.emplace(text, slot);
      AddNode({.position = at, .object = object}, text, Carry::kRecordName, slot);
    }
  }
}

void SheetNets::AddNode(const Node& node, std::wstring name, Carry carry, uint32_t arg) {
  steps.push_back({HasPlace(node.position) ? AddPoint(node.position) : kNone, arg, carry,
                   !name.empty(), node.pin != kNone});
  nodes.push_back(node);
  if (!name.empty()) {
    nodes.back().name = static_cast<uint32_t>(named.size());
    named.push_back({std::move(name)});
  }
}

uint32_t SheetNets::AddPoint(Point p) {
  points.push_back(p);
  return static_cast<uint32_t>(points.size() - 1);
}

uint32_t SheetNets::NewName() {
  nameNumbers.push_back(-1);
  return static_cast<uint32_t>(nameNumbers.size() - 1);
}

void SheetNets::JoinNodes() {
  const std::vector<uint32_t> places = PointIndex::Places(points);
  placeNets.assign(points.size(), kNone);
  joined.resize(nodes.size());
  // Each node makes at most one net.
  nets.reserve(nodes.size());
  byNumber.reserve(nodes.size() + 1);
  uint32_t previous = kNone;
  uint32_t nextNamed = 0;
  auto wire = wires.begin();
  // The places and nets of the nodes ahead are asked for early: the
  // place's net slot first, then, once it is at hand, the net.
  const auto placeAhead = [&](uint32_t node) {
    return node < steps.size() && steps[node].point != kNone ? places[steps[node].point] : kNone;
  };
  for (uint32_t node = 0; node < steps.size(); ++node) {
    if (const uint32_t place = placeAhead(node + kStepsAhead); place != kNone)
      __builtin_prefetch(&placeNets[place]);
    if (const uint32_t place = placeAhead(node + kStepsAhead / 2);
        place != kNone && placeNets[place] != kNone)
      __builtin_prefetch(&nets[placeNets[place]]);
    const Step& step = steps[node];
    int32_t carried = -1;
    if (step.carry == Carry::kFirstEnd) carried = nets[previous].number;
    if (step.carry == Carry::kName) carried = nameNumbers[step.arg];
    if (step.carry == Carry::kPlace) carried = nets[Root(placeNets[places[step.arg]])].number;
    const uint32_t name = step.named ? nextNamed++ : kNone;
    const uint32_t net =
        Place(node, name, step.point == kNone ? kNone : places[step.point], carried);
    if (step.carry == Carry::kRecordName) nameNumbers[step.arg] = nets[net].number;
    if (step.carry == Carry::kFirstEnd) {
      wire->ends[0] = previous;
      wire->ends[1] = net;
      ++wire;
    }
    previous = net;
  }
}

uint32_t SheetNets::Place(uint32_t node, uint32_t name, uint32_t place, int32_t carried) {
  if (place == kNone) {
    const uint32_t net = NewNet(nextNet++);
    Append(net, node, name);
    return net;
  }
  uint32_t& placeNet = placeNets[place];
  const uint32_t atPlace = placeNet == kNone ? kNone : Root(placeNet);
  uint32_t net;
  if (carried == -1) {
    net = atPlace != kNone ? atPlace : NewNet(nextNet++);
  } else {
    net = NetNumbered(carried);
    if (atPlace != kNone && atPlace != net) net = Join(net, atPlace);
  }
  Append(net, node, name);
  placeNet = net;
  return net;
}

uint32_t SheetNets::NewNet(int32_t number) {
  const auto net = static_cast<uint32_t>(nets.size());
  nets.push_back({.number = number, .parent = net});
  NumberSlot(number) = net;
  return net;
}

uint32_t SheetNets::NetNumbered(int32_t number) {
  const uint32_t found = NumberSlot(number);
  return found != kNone ? found : NewNet(number);
}

uint32_t SheetNets::Root(uint32_t net) {
  while (nets[net].parent != net) {
    Net& halved = nets[net];
    const Net& parent = nets[halved.parent];
    // A root's offset places its own nodes; a child's adds to its parent's.
    if (parent.parent != halved.parent) {
      halved.offset += parent.offset;
      halved.parent = parent.parent;
    }
    net = halved.parent;
  }
  return net;
}

uint32_t SheetNets::Flatten(uint32_t net) {
  uint32_t root = net;
  uint32_t offset = 0;
  for (; nets[root].parent != root; root = nets[root].parent) offset += nets[root].offset;
  while (net != root) {
    Net& on = nets[net];
    const uint32_t next = on.parent;
    const uint32_t own = on.offset;
    on.parent = root;
    on.offset = offset;
    offset -= own;
    net = next;
  }
  return root;
}

void SheetNets::Append(uint32_t root, uint32_t node, uint32_t name) {
  Net& net = nets[root];
  // Its rank among the root's own nodes, last of the net.
  joined[node] = {root, net.size - net.offset};
  ++net.size;
  if (name == kNone) return;
  if (net.namedHead == kNone)
    net.namedHead = name;
  else
    named[net.namedTail].next = name;
  net.namedTail = name;
}

uint32_t SheetNets::Join(uint32_t into, uint32_t from) {
  Net& target = nets[into];
  Net& source = nets[from];
  NumberSlot(source.number) = kNone;
  // The source's nodes go after the target's. The smaller net goes under
  // the larger: offsets (modulo 2^32) keep every node's place.
  const int32_t number = target.number;
  const uint32_t size = target.size + source.size;
  const uint32_t namedHead = target.namedHead != kNone ? target.namedHead : source.namedHead;
  const uint32_t namedTail = source.namedTail != kNone ? source.namedTail : target.namedTail;
  if (target.namedHead != kNone && source.namedHead != kNone)
    named[target.namedTail].next = source.namedHead;
  uint32_t root;
  if (target.size >= source.size) {
    source.offset += target.size - target.offset;
    source.parent = into;
    root = into;
  } else {
    source.offset += target.size;
    target.offset -= source.offset;
    target.parent = from;
    root = from;
  }
  Net& kept = nets[root];
  kept.number = number;
  kept.size = size;
  kept.namedHead = namedHead;
  kept.namedTail = namedTail;
  NumberSlot(kept.number) = root;
  return root;
}

uint32_t& SheetNets::NumberSlot(int32_t number) {
  const auto slot = static_cast<size_t>(number);
  if (slot >= byNumber.size()) byNumber.resize(std::max(slot + 1, 2 * byNumber.size()), kNone);
  return byNumber[slot];
}

void SheetNets::OrderNodes() {
  // Roots in ascending number, one after the other; a root's own nodes at
  // its offset there, a joined net's at its offset from them; each node at
  // its rank among the nodes that joined its net.
  std::vector<uint32_t> listStarts(nets.size(), 0);
  spans.reserve(roots.size());
  uint32_t start = 0;
  for (const uint32_t root : roots) {
    listStarts[root] = start;
    spans.push_back({start, nets[root].size, nets[root].namedHead});
    start += nets[root].size;
  }
  std::vector<uint32_t> ownStarts(nets.size());
  for (uint32_t net = 0; net < nets.size(); ++net) {
    const uint32_t root = Flatten(net);
    ownStarts[net] = listStarts[root] + nets[root].offset + (root != net ? nets[net].offset : 0);
  }
  listed.resize(nodes.size());
  uint32_t nextPin = 0;
  for (uint32_t node = 0; node < nodes.size(); ++node) {
    const uint32_t at = ownStarts[joined[node].net] + joined[node].rank;
    listed[at] = {node, steps[node].pinned ? nextPin++ : kNone};
  }
}

void SheetNets::MoveNodes(uint32_t net, int32_t number, std::vector<NetNode>& list) {
  const Span& span = spans[net];
  for (uint32_t k = span.start; k < span.start + span.size; ++k) {
    // The nodes and their pins' entries lie anywhere in their tables: the
    // next nets' are asked for ahead, so that their reads overlap.
    if (k + kNodesAhead < listed.size()) {
      const Listed& next = listed[k + kNodesAhead];
      __builtin_prefetch(&nodes[next.node]);
      if (next.pin != kNone) __builtin_prefetch(&pins[next.pin]);
    }
    Node& node = nodes[listed[k].node];
    NetNode& added = list.emplace_back();
    if (node.name != kNone) added.name = std::move(named[node.name].text);
    added.net = number;
    if (node.pin != kNone) {
      const Pin& pin = pins[node.pin];
      added.pinNumber = static_cast<const CDrawPin*>(node.object)->number;
      added.component = pin.component;
    }
    added.position = node.position;
    added.object = node.object;
  }
}

void SheetNets::NumberWires(const std::vector<int32_t>& numbers) const {
  std::vector<int32_t> byRoot(nets.size(), 0);
  for (size_t k = 0; k < roots.size(); ++k) byRoot[roots[k]] = numbers[k];
  for (size_t k = 0; k < wires.size(); ++k) {
    // The wires lie anywhere in memory: each is asked for a few ahead.
    if (k + kObjectsAhead < wires.size()) __builtin_prefetch(wires[k + kObjectsAhead].object, 1);
    static_cast<CDrawLine*>(wires[k].object)->netNumber =
        std::max(byRoot[wires[k].ends[0]], byRoot[wires[k].ends[1]]);
  }
}
