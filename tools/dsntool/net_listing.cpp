/*
 * Turns a net list into text in two steps: the nets are first put in order of their final number,
 * then each is written as a heading followed by its members. The member text depends on whether
 * the node has a component, a drawing object or neither.
 */
#include "tools/dsntool/net_listing.h"

#include <cmath>
#include <map>

#include "platform/format.h"
#include "schematic/draw_label.h"
#include "schematic/draw_method.h"
#include "schematic/draw_power.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"

namespace {

std::wstring At(Point p) { return platform::FormatW(L" at %g,%g", p.x, p.y); }

std::wstring Member(const NetNode& node) {
  if (node.component != nullptr) {
    // The reference is the value of the second field; a component with fewer than two fields gives
    // an empty one, so pin 3 reads "pin .3".
    const std::wstring reference =
        node.component->fields.size() > 1 ? node.component->fields[1].value : L"";
    // A NaN x marks a pin without a position; its node name is printed in place of coordinates.
    const bool placed = !std::isnan(node.position.x);
    return platform::FormatW(L"pin %s.%s", reference.c_str(), node.pinNumber.c_str()) +
           (placed ? At(node.position) : L" (hidden, " + node.name + L")");
  }
  if (node.object == nullptr) return L"wire passing a junction" + At(node.position);
  const CDrawingObject& object = *node.object;
  switch (object.GetType()) {
    case object_kinds::kWire.typeCode:
      return platform::FormatW(L"wire end") + At(node.position);
    case object_kinds::kJunction.typeCode:
      return L"junction" + At(node.position);
    case object_kinds::kNoConnect.typeCode:
      return L"no-connect" + At(node.position);
    case object_kinds::kPower.typeCode:
      return platform::FormatW(L"power \"%s\"", static_cast<const CDrawPower&>(object).text.c_str()) +
             At(node.position);
    case object_kinds::kLabel.typeCode:
      return platform::FormatW(L"label \"%s\"", static_cast<const CDrawLabel&>(object).text.c_str()) +
             At(node.position);
    default:
      return object.GetDisplayName() + At(node.position);
  }
}

}  // namespace

std::vector<std::wstring> ListNets(const CNetList& nets) {
  // By final number; each net's name is that of its first named node.
  std::map<int32_t, const std::vector<NetNode>*> byNumber;
  // The number comes from the first node, not from the key of `nets.nets`; front() needs an
  // element, so empty nets are skipped.
  for (const auto& [number, nodes] : nets.nets)
    if (!nodes.empty()) byNumber[nodes.front().net] = &nodes;
  std::vector<std::wstring> lines;
  for (const auto& [number, nodes] : byNumber) {
    std::wstring name;
    for (const NetNode& node : *nodes)
      if (!node.name.empty()) {
        name = node.name;
        break;
      }
    lines.push_back(platform::FormatW(L"net %d \"%s\"", number, name.c_str()));
    for (const NetNode& node : *nodes) lines.push_back(L"  " + Member(node));
  }
  return lines;
}
