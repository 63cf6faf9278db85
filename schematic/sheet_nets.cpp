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
#include "schematic/point_grid.h"

namespace {

// The shape code of a power pin hidden on design sheets.
constexpr uint8_t kHiddenPowerPin = 4;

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
  nextInNet.reserve(2 * sheet.objects.size());
  places.Reserve(sheet.objects.size());
  std::vector<CDrawingObject*> junctions;
  std::vector<CDrawingObject*> wireList;
  std::vector<std::pair<Point, Point>> segments;
  std::vector<CDrawingObject*> labels;
  for (const auto& owned : sheet.objects) {
    CDrawingObject* object = owned.get();
    switch (object->GetType()) {
      case object_kinds::kJunction.typeCode:
        junctions.push_back(object);
        [[fallthrough]];
      case object_kinds::kNoConnect.typeCode:
        AddNode({.position = object->point1, .object = object});
        break;
      case object_kinds::kWire.typeCode: {
        wireList.push_back(object);
        segments.push_back({object->point1, object->point2});
        const uint32_t first = AddNode({.position = object->point1, .object = object});
        const uint32_t second =
            AddNode({.position = object->point2, .object = object}, {}, nets[first].number);
        wires.push_back({object, {first, second}});
        break;
      }
      case object_kinds::kPower.typeCode: {
        std::wstring name = CNetList::PowerNetName(static_cast<const CDrawPower&>(*object));
        const auto known = powerNets.find(name);
        const int32_t carried = known != powerNets.end() ? known->second : -1;
        const uint32_t net =
            AddNode({.position = object->point1, .object = object}, name, carried);
        if (known == powerNets.end()) powerNets.emplace(std::move(name), nets[net].number);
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
  if (!junctions.empty() || !labels.empty()) AddPointsOnWires(junctions, labels, wireList, segments);
  for (Wire& wire : wires)
    for (uint32_t& end : wire.ends) end = Root(end);
  for (const uint32_t root : byNumber)
    if (root != kNone) roots.push_back(root);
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
    const uint32_t net = AddNode(PinNode(component, *pin, {std::nan(""), std::nan("")}), pin->name);
    powerNets.try_emplace(pin->name, nets[net].number);
  }
}

SheetNets::Node SheetNets::PinNode(CDrawMethod& component, CDrawPin& pin, Point position) {
  // The hint is looked up here, while the component is at hand; a pin
  // without one gets hint 0.
  pins.push_back({&component, &component.netHints[pin.number]});
  return {.position = position, .object = &pin, .pin = static_cast<uint32_t>(pins.size() - 1)};
}

void SheetNets::AddPointsOnWires(const std::vector<CDrawingObject*>& junctions,
                                 const std::vector<CDrawingObject*>& labels,
                                 const std::vector<CDrawingObject*>& wireList,
                                 const std::vector<std::pair<Point, Point>>& segments) {
  // The junctions' points, then the labels' connection points, filed by
  // cell; the wires, read once in order, find the points they pass.
  std::vector<Point> points;
  points.reserve(junctions.size() + labels.size());
  for (const CDrawingObject* junction : junctions) points.push_back(junction->point1);
  for (const CDrawingObject* label : labels)
    points.push_back(static_cast<const CDrawLabel&>(*label).GetConnectionPoint());
  const PointGrid grid(points);
  // Each junction inside a wire (not at its ends) with the wire; the first
  // wire that passes each label's point.
  std::vector<std::pair<uint32_t, uint32_t>> inside;
  std::vector<uint32_t> labelWire(labels.size(), kNone);
  for (size_t w = 0; w < segments.size(); ++w) {
    const Point a = segments[w].first;
    const Point b = segments[w].second;
    grid.ForEachNear(a, b, kOnSegmentTolerance, [&](size_t k) {
      const Point p = points[k];
      if (k < junctions.size()) {
        // A junction without a place has no net to give.
        if (!HasPlace(p) || PointsCoincide(p, a) || PointsCoincide(p, b)) return;
        if (DistanceToWire(a, b, p) > kOnSegmentTolerance) return;
        inside.push_back({static_cast<uint32_t>(k), static_cast<uint32_t>(w)});
      } else if (labelWire[k - junctions.size()] == kNone &&
                 wireList[w]->IntersectsRect(p.x, p.x, p.y, p.y)) {
        labelWire[k - junctions.size()] = static_cast<uint32_t>(w);
      }
    });
  }
  // By junction, each junction's wires in order.
  std::sort(inside.begin(), inside.end());
  for (const auto& [junction, wire] : inside) {
    const int32_t net = nets[Root(PlaceNet(points[junction]))].number;
    AddNode({.position = segments[wire].first}, {}, net);
  }
  std::map<std::wstring, int32_t> labelNets;
  for (size_t l = 0; l < labels.size(); ++l) {
    CDrawingObject* object = labels[l];
    const std::wstring& text = static_cast<const CDrawLabel&>(*object).text;
    const Point at = labelWire[l] != kNone ? segments[labelWire[l]].first
                                           : points[junctions.size() + l];
    const auto known = labelNets.find(text);
    if (known != labelNets.end()) {
      AddNode({.position = at, .object = object}, {}, known->second);
    } else {
      const uint32_t net = AddNode({.position = at, .object = object}, text);
      labelNets.emplace(text, nets[net].number);
    }
  }
}

uint32_t SheetNets::AddNode(const Node& node, std::wstring name, int32_t carried) {
  const auto index = static_cast<uint32_t>(nodes.size());
  nodes.push_back(node);
  nextInNet.push_back(kNone);
  if (!name.empty()) {
    nodes.back().name = static_cast<uint32_t>(named.size());
    named.push_back({std::move(name)});
  }
  if (!HasPlace(node.position)) {
    const uint32_t net = NewNet(nextNet++);
    Append(net, index);
    return net;
  }
  uint32_t& placeNet = PlaceNet(node.position);
  const uint32_t atPlace = placeNet == kNone ? kNone : Root(placeNet);
  uint32_t net;
  if (carried == -1) {
    net = atPlace != kNone ? atPlace : NewNet(nextNet++);
  } else {
    net = NetNumbered(carried);
    if (atPlace != kNone && atPlace != net) net = Join(net, atPlace);
  }
  Append(net, index);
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
    nets[net].parent = nets[nets[net].parent].parent;
    net = nets[net].parent;
  }
  return net;
}

void SheetNets::Append(uint32_t root, uint32_t node) {
  Net& net = nets[root];
  if (net.head == kNone)
    net.head = node;
  else
    nextInNet[net.tail] = node;
  net.tail = node;
  ++net.size;
  const uint32_t name = nodes[node].name;
  if (name == kNone) return;
  if (net.namedHead == kNone)
    net.namedHead = name;
  else
    named[net.namedTail].next = name;
  net.namedTail = name;
}

uint32_t SheetNets::Join(uint32_t into, uint32_t from) {
  const Net target = nets[into];
  const Net source = nets[from];
  NumberSlot(source.number) = kNone;
  const bool intoIsLarger = target.size >= source.size;
  const uint32_t root = intoIsLarger ? into : from;
  nets[intoIsLarger ? from : into].parent = root;
  Net& joined = nets[root];
  joined.number = target.number;
  joined.size = target.size + source.size;
  // Each chain: the target's, then the source's.
  const auto chain = [](uint32_t& head, uint32_t& tail, uint32_t targetHead, uint32_t targetTail,
                        uint32_t sourceHead, uint32_t sourceTail, auto&& link) {
    if (targetHead == kNone) {
      head = sourceHead;
      tail = sourceTail;
      return;
    }
    head = targetHead;
    tail = targetTail;
    if (sourceHead == kNone) return;
    link(targetTail, sourceHead);
    tail = sourceTail;
  };
  chain(joined.head, joined.tail, target.head, target.tail, source.head, source.tail,
        [&](uint32_t last, uint32_t first) { nextInNet[last] = first; });
  chain(joined.namedHead, joined.namedTail, target.namedHead, target.namedTail, source.namedHead,
        source.namedTail, [&](uint32_t last, uint32_t first) { named[last].next = first; });
  NumberSlot(target.number) = root;
  return root;
}

uint32_t& SheetNets::PlaceNet(Point p) {
  return places.FindOrAdd(p, kNone, [](const PointIndex::Entry&) { return true; }).value;
}

uint32_t& SheetNets::NumberSlot(int32_t number) {
  const auto slot = static_cast<size_t>(number);
  if (slot >= byNumber.size()) byNumber.resize(std::max(slot + 1, 2 * byNumber.size()), kNone);
  return byNumber[slot];
}

void SheetNets::MoveNodes(uint32_t root, int32_t number, std::vector<NetNode>& list,
                          std::vector<int32_t*>& hints) {
  for (uint32_t n = nets[root].head; n != kNone; n = nextInNet[n]) {
    Node& node = nodes[n];
    NetNode& added = list.emplace_back();
    if (node.name != kNone) added.name = std::move(named[node.name].text);
    added.net = number;
    if (node.pin != kNone) {
      const Pin& pin = pins[node.pin];
      added.pinNumber = static_cast<const CDrawPin*>(node.object)->number;
      added.component = pin.component;
      hints.push_back(pin.hint);
    }
    added.position = node.position;
    added.object = node.object;
  }
}

void SheetNets::NumberWires(const std::vector<int32_t>& numbers) const {
  std::vector<int32_t> byRoot(nets.size(), 0);
  for (size_t k = 0; k < roots.size(); ++k) byRoot[roots[k]] = numbers[k];
  for (const Wire& wire : wires) {
    static_cast<CDrawLine*>(wire.object)->netNumber =
        std::max(byRoot[wire.ends[0]], byRoot[wire.ends[1]]);
  }
}
