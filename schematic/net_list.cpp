#include "schematic/net_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "document/kestrolin_doc.h"
#include "document/multi_sheet_doc.h"
#include "document/symbol_record.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/wire_grid.h"

namespace {

// The shape code of a power pin hidden on design sheets.
constexpr uint8_t kHiddenPowerPin = 4;

bool HasPlace(Point p) { return !std::isnan(p.x) && !std::isnan(p.y); }

double DistanceToWire(const CDrawingObject& wire, Point p) {
  Point closest;
  return CLineUtils(wire.point1, wire.point2).Distance(p, closest);
}

}  // namespace

// The nets of one sheet while they are built: nodes in the order added, each
// net a chain of its nodes, nets joined as a union-find forest whose roots
// carry the net numbers, and the node places of the point map.
class CNetList::Groups {
 public:
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  void Reserve(size_t count) {
    nodes.reserve(count);
    nextInNet.reserve(count);
    placeIndex.Reserve(count);
  }

  size_t AddNode(const NetNode& node) {
    nodes.push_back(node);
    nextInNet.push_back(kNone);
    return nodes.size() - 1;
  }

  size_t NewNet(int32_t number) {
    nets.push_back({number, kNone, kNone, 0, nets.size()});
    NumberSlot(number) = nets.size() - 1;
    return nets.size() - 1;
  }

  // The net numbered `number`, made anew when no net has that number now.
  size_t NetNumbered(int32_t number) {
    const size_t found = NumberSlot(number);
    return found != kNone ? found : NewNet(number);
  }

  size_t Root(size_t net) {
    while (nets[net].parent != net) {
      nets[net].parent = nets[nets[net].parent].parent;
      net = nets[net].parent;
    }
    return net;
  }

  int32_t Number(size_t root) const { return nets[root].number; }

  void Append(size_t root, size_t node) {
    Net& net = nets[root];
    if (net.head == kNone)
      net.head = node;
    else
      nextInNet[net.tail] = node;
    net.tail = node;
    ++net.size;
  }

  // Moves the nodes of net `from` after those of net `into`, which keeps
  // its number; answers the root of the joined net.
  size_t Join(size_t into, size_t from) {
    const Net target = nets[into];
    const Net source = nets[from];
    NumberSlot(source.number) = kNone;
    const bool intoIsLarger = target.size >= source.size;
    const size_t root = intoIsLarger ? into : from;
    nets[intoIsLarger ? from : into].parent = root;
    Net& joined = nets[root];
    joined.number = target.number;
    joined.size = target.size + source.size;
    if (target.head == kNone) {
      joined.head = source.head;
      joined.tail = source.tail;
    } else if (source.head != kNone) {
      nextInNet[target.tail] = source.head;
      joined.head = target.head;
      joined.tail = source.tail;
    } else {
      joined.head = target.head;
      joined.tail = target.tail;
    }
    NumberSlot(target.number) = root;
    return root;
  }

  // The place of `p` in the point map, added with no net when new.
  size_t Place(Point p) {
    size_t found = kNone;
    placeIndex.ForEachNear(p, [&](size_t id, Point place) {
      if (found == kNone && PointsCoincide(place, p)) found = id;
    });
    if (found != kNone) return found;
    placeIndex.Add(p, placeNet.size());
    placeNet.push_back(kNone);
    return placeNet.size() - 1;
  }

  // Every net, by number, with its nodes in order.
  std::map<int32_t, std::vector<NetNode>> Collect() {
    std::map<int32_t, std::vector<NetNode>> collected;
    for (size_t slot = 0; slot < byNumber.size(); ++slot) {
      const size_t root = byNumber[slot];
      if (root == kNone) continue;
      const int32_t number = static_cast<int32_t>(slot);
      // Numbers come in ascending order: each net goes at the end.
      std::vector<NetNode>& list = collected.emplace_hint(collected.end(), number,
                                                          std::vector<NetNode>{})->second;
      list.reserve(nets[root].size);
      for (size_t node = nets[root].head; node != kNone; node = nextInNet[node]) {
        list.push_back(std::move(nodes[node]));
        list.back().net = number;
      }
    }
    return collected;
  }

  std::vector<size_t> placeNet;

 private:
  struct Net {
    int32_t number;
    size_t head;
    size_t tail;
    size_t size;
    size_t parent;
  };

  // The root of the net numbered by the index; kNone for no net. Net
  // numbers are handed out one after the other from 1, so they index it.
  size_t& NumberSlot(int32_t number) {
    const size_t slot = static_cast<size_t>(number);
    if (slot >= byNumber.size()) byNumber.resize(std::max(slot + 1, 2 * byNumber.size()), kNone);
    return byNumber[slot];
  }

  std::vector<NetNode> nodes;
  std::vector<size_t> nextInNet;
  std::vector<Net> nets;
  std::vector<size_t> byNumber;
  PointIndex placeIndex;
};

CNetList::CNetList() = default;

CNetList::~CNetList() = default;

std::wstring CNetList::PowerNetName(const CDrawPower& power) {
  return power.text.empty() ? std::wstring(L"POWERNET") : power.text;
}

int32_t CNetList::AddNode(NetNode node) {
  Groups& g = *groups;
  const size_t index = g.AddNode(node);
  if (!HasPlace(node.position)) {
    const int32_t number = nextNet++;
    g.Append(g.NewNet(number), index);
    return number;
  }
  const size_t place = g.Place(node.position);
  const size_t atPlace =
      g.placeNet[place] == Groups::kNone ? Groups::kNone : g.Root(g.placeNet[place]);
  size_t net;
  if (node.net == -1) {
    net = atPlace != Groups::kNone ? atPlace : g.NewNet(nextNet++);
  } else {
    net = g.NetNumbered(node.net);
    if (atPlace != Groups::kNone && atPlace != net) net = g.Join(net, atPlace);
  }
  g.Append(net, index);
  g.placeNet[place] = net;
  return g.Number(net);
}

void CNetList::CollectNets() {
  nets = groups->Collect();
  groups.reset();
}

void CNetList::BuildSheet(CKestrolinDoc& sheet) {
  nextNet = 1;
  nets.clear();
  groups = std::make_unique<Groups>();
  groups->Reserve(2 * sheet.objects.size());
  std::map<std::wstring, int32_t> powerNets;
  std::unordered_set<std::wstring> referencesSeen;
  std::vector<CDrawingObject*> junctions;
  std::vector<CDrawingObject*> wires;
  std::vector<WireGrid::Segment> segments;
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
        wires.push_back(object);
        segments.push_back({object->point1, object->point2});
        const int32_t net = AddNode({.position = object->point1, .object = object});
        AddNode({.net = net, .position = object->point2, .object = object});
        break;
      }
      case object_kinds::kPower.typeCode: {
        const std::wstring name = PowerNetName(static_cast<const CDrawPower&>(*object));
        const auto known = powerNets.find(name);
        const int32_t net = AddNode({.name = name,
                                     .net = known != powerNets.end() ? known->second : -1,
                                     .position = object->point1,
                                     .object = object});
        if (known == powerNets.end()) powerNets[name] = net;
        break;
      }
      case object_kinds::kMethod.typeCode:
        AddComponent(static_cast<CDrawMethod&>(*object), powerNets, referencesSeen);
        break;
      case object_kinds::kLabel.typeCode:
        labels.push_back(object);
        break;
      default:
        break;
    }
  }
  if (!junctions.empty() || !labels.empty()) {
    const WireGrid grid(segments, kOnSegmentTolerance);
    JoinJunctionsInsideWires(junctions, wires, grid);
    AddLabels(labels, wires, grid);
  }
  CollectNets();
}

void CNetList::AddComponent(CDrawMethod& component, std::map<std::wstring, int32_t>& powerNets,
                            std::unordered_set<std::wstring>& referencesSeen) {
  Point size;
  DrawingObjectList graphics;
  if (!component.GetPartExtent(size, graphics, 0)) return;
  std::vector<CDrawPin*> hidden;
  for (CDrawingObject* graphic : graphics) {
    if (graphic->GetType() != object_kinds::kPin.typeCode) continue;
    auto* pin = static_cast<CDrawPin*>(graphic);
    if (pin->which == kHiddenPowerPin) {
      hidden.push_back(pin);
      continue;
    }
    AddNode({.pinNumber = pin->number,
             .position = component.SymbolToSheet(pin->point1),
             .object = pin,
             .component = &component});
  }
  const std::wstring reference = component.fields.size() > 1 ? component.fields[1].value : L"";
  if (!referencesSeen.insert(reference).second) return;
  for (CDrawPin* pin : hidden) {
    const int32_t net = AddNode({.name = pin->name,
                                 .pinNumber = pin->number,
                                 .position = {std::nan(""), std::nan("")},
                                 .object = pin,
                                 .component = &component});
    powerNets.try_emplace(pin->name, net);
  }
}

void CNetList::JoinJunctionsInsideWires(const std::vector<CDrawingObject*>& junctions,
                                        const std::vector<CDrawingObject*>& wires,
                                        const WireGrid& grid) {
  for (const CDrawingObject* junction : junctions) {
    const Point p = junction->point1;
    for (size_t index : grid.Near(p)) {
      const CDrawingObject& wire = *wires[index];
      if (PointsCoincide(p, wire.point1) || PointsCoincide(p, wire.point2)) continue;
      if (DistanceToWire(wire, p) > kOnSegmentTolerance) continue;
      Groups& g = *groups;
      const int32_t net = g.Number(g.Root(g.placeNet[g.Place(p)]));
      AddNode({.net = net, .position = wire.point1});
    }
  }
}

void CNetList::AddLabels(const std::vector<CDrawingObject*>& labels,
                         const std::vector<CDrawingObject*>& wires, const WireGrid& grid) {
  std::map<std::wstring, int32_t> labelNets;
  for (CDrawingObject* object : labels) {
    const auto& label = static_cast<const CDrawLabel&>(*object);
    Point at = label.GetConnectionPoint();
    for (size_t index : grid.Near(at)) {
      const CDrawingObject& wire = *wires[index];
      if (!wire.IntersectsRect(at.x, at.x, at.y, at.y)) continue;
      at = wire.point1;
      break;
    }
    const auto known = labelNets.find(label.text);
    if (known != labelNets.end()) {
      AddNode({.net = known->second, .position = at, .object = object});
    } else {
      labelNets[label.text] = AddNode({.name = label.text, .position = at, .object = object});
    }
  }
}

void CNetList::MergeSheets(std::vector<std::unique_ptr<CNetList>>& sheets) {
  nextNet = 1;
  nets.clear();
  std::map<std::wstring, int32_t> nameNets;
  for (const auto& sheet : sheets) {
    for (const auto& [number, nodes] : sheet->nets) {
      int32_t t = 0;
      for (const NetNode& node : nodes) {
        if (node.name.empty()) continue;
        const auto known = nameNets.find(node.name);
        if (known == nameNets.end()) {
          if (t == 0) t = nextNet++;
          nameNets[node.name] = t;
          continue;
        }
        const int32_t g = known->second;
        if (t == 0) {
          t = g;
        } else if (t != g) {
          for (auto& [name, net] : nameNets)
            if (net == g) net = t;
        }
      }
    }
  }
  // Design nets are numbered densely from 1: gathered by number, they go
  // into the map in ascending order.
  std::vector<std::vector<NetNode>> byDesign;
  for (const auto& sheet : sheets) {
    for (auto& [number, nodes] : sheet->nets) {
      const auto named = std::find_if(nodes.begin(), nodes.end(),
                                      [](const NetNode& n) { return !n.name.empty(); });
      const int32_t design = named != nodes.end() ? nameNets[named->name] : nextNet++;
      if (static_cast<size_t>(design) >= byDesign.size()) byDesign.resize(design + 1);
      std::vector<NetNode>& target = byDesign[design];
      if (target.empty()) {
        target = std::move(nodes);
        for (NetNode& node : target) node.net = design;
        continue;
      }
      for (NetNode& node : nodes) {
        node.net = design;
        target.push_back(std::move(node));
      }
    }
  }
  for (size_t design = 0; design < byDesign.size(); ++design) {
    if (byDesign[design].empty()) continue;
    nets.emplace_hint(nets.end(), static_cast<int32_t>(design), std::move(byDesign[design]));
  }
}

void CNetList::RenumberFromHints(CMultiSheetDoc* design) {
  // The final number of each design net by its number; 0 until chosen.
  std::vector<int32_t> final(nets.empty() ? 0 : static_cast<size_t>(nets.rbegin()->first) + 1, 0);
  std::unordered_set<int32_t> used;
  // The hint of each pin node, in the order of the nets and their nodes,
  // looked up once for both passes.
  std::vector<int32_t*> hints;
  int64_t next = 1;
  for (const auto& [net, nodes] : nets) {
    for (const NetNode& node : nodes) {
      if (node.component == nullptr) continue;
      hints.push_back(&node.component->netHints[node.pinNumber]);
      const int32_t hint = *hints.back();
      const int32_t chosen = final[net];
      if (hint == 0 || (chosen != 0 && hint >= chosen) || used.contains(hint)) continue;
      final[net] = hint;
      used.insert(hint);
      next = std::max({next, int64_t{net} + 1, int64_t{hint} + 1});
    }
  }
  bool hintsChanged = false;
  auto pinHint = hints.begin();
  for (auto& [net, nodes] : nets) {
    int32_t& number = final[net];
    if (number == 0)
      number = static_cast<int32_t>(std::min<int64_t>(next++, std::numeric_limits<int32_t>::max()));
    for (NetNode& node : nodes) {
      node.net = number;
      if (node.component == nullptr) continue;
      int32_t& hint = **pinHint++;
      if (hint == node.net) continue;
      hint = node.net;
      hintsChanged = true;
    }
  }
  if (hintsChanged && design != nullptr) design->RefreshTitles();
}

void CNetList::Build(CMultiSheetDoc& design) {
  std::vector<CKestrolinDoc*> sheets;
  for (int i = 0; i < design.GetSheetCount(); ++i) sheets.push_back(design.GetSheet(i));
  BuildSheets(sheets, &design);
}

void CNetList::BuildSheets(const std::vector<CKestrolinDoc*>& sheets, CMultiSheetDoc* design) {
  std::vector<std::unique_ptr<CNetList>> lists;
  for (CKestrolinDoc* sheet : sheets) {
    lists.push_back(std::make_unique<CNetList>());
    lists.back()->BuildSheet(*sheet);
  }
  MergeSheets(lists);
  RenumberFromHints(design);
  for (const auto& [net, nodes] : nets)
    for (const NetNode& node : nodes)
      if (node.object != nullptr && node.object->GetType() == object_kinds::kWire.typeCode)
        static_cast<CDrawLine*>(node.object)->netNumber = net;
}
