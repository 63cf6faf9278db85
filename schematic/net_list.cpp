#include "schematic/net_list.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "document/kestrolin_doc.h"
#include "document/multi_sheet_doc.h"
#include "schematic/draw_method.h"
#include "schematic/draw_power.h"
#include "schematic/sheet_nets.h"

namespace {

// The net numbers taken by hints: a flag per number up to a little above
// the number of pins, where the hints of earlier builds lie, and a set for
// any other number.
class TakenNumbers {
 public:
  explicit TakenNumbers(size_t pins) : flags(2 * pins + 64, false) {}
  bool Contains(int32_t number) const {
    return Flagged(number) ? flags[static_cast<size_t>(number)] : others.contains(number);
  }
  void Insert(int32_t number) {
    if (Flagged(number))
      flags[static_cast<size_t>(number)] = true;
    else
      others.insert(number);
  }

 private:
  bool Flagged(int32_t number) const {
    return number >= 0 && static_cast<size_t>(number) < flags.size();
  }

  std::vector<bool> flags;
  std::unordered_set<int32_t> others;
};

}  // namespace

CNetList::CNetList() = default;

CNetList::~CNetList() = default;

std::wstring CNetList::PowerNetName(const CDrawPower& power) {
  return power.text.empty() ? std::wstring(L"POWERNET") : power.text;
}

std::vector<std::vector<int32_t>> CNetList::MergeSheets(const std::vector<SheetNets>& sheets) {
  int32_t nextNet = 1;
  std::map<std::wstring, int32_t> nameNets;
  for (const SheetNets& sheet : sheets) {
    for (uint32_t net = 0; net < sheet.NetCount(); ++net) {
      int32_t t = 0;
      sheet.ForEachName(net, [&](const std::wstring& name) {
        const auto known = nameNets.find(name);
        if (known == nameNets.end()) {
          if (t == 0) t = nextNet++;
          nameNets.emplace(name, t);
          return;
        }
        const int32_t g = known->second;
        if (t == 0) {
          t = g;
        } else if (t != g) {
          for (auto& [other, net] : nameNets)
            if (net == g) net = t;
        }
      });
    }
  }
  // The design net of each sheet net: that of its first name, or the next
  // number.
  std::vector<std::vector<int32_t>> design(sheets.size());
  for (size_t s = 0; s < sheets.size(); ++s) {
    for (uint32_t net = 0; net < sheets[s].NetCount(); ++net) {
      int32_t number = 0;
      sheets[s].ForEachName(net, [&](const std::wstring& name) {
        if (number == 0) number = nameNets[name];
      });
      if (number == 0) number = nextNet++;
      design[s].push_back(number);
    }
  }
  return design;
}

void CNetList::GatherNets(std::vector<SheetNets>& sheets,
                          const std::vector<std::vector<int32_t>>& design) {
  // The sheet nets of each design net, sheets in order and each sheet's in
  // ascending number, gathered by counting.
  std::vector<size_t> sizes(1, 0);
  for (size_t s = 0; s < sheets.size(); ++s) {
    for (size_t k = 0; k < design[s].size(); ++k) {
      const auto number = static_cast<size_t>(design[s][k]);
      if (number >= sizes.size()) sizes.resize(number + 1, 0);
      sizes[number] += sheets[s].Size(static_cast<uint32_t>(k));
    }
  }
  std::vector<size_t> starts(sizes.size() + 1, 0);
  for (size_t s = 0; s < sheets.size(); ++s)
    for (const int32_t number : design[s]) ++starts[number + 1];
  for (size_t number = 1; number < starts.size(); ++number) starts[number] += starts[number - 1];
  std::vector<std::pair<uint32_t, uint32_t>> parts(starts.back());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (size_t s = 0; s < sheets.size(); ++s) {
    for (size_t k = 0; k < design[s].size(); ++k)
      parts[next[design[s][k]]++] = {static_cast<uint32_t>(s), static_cast<uint32_t>(k)};
  }
  // The design nets in ascending number and the hints of their pin nodes,
  // so that the final numbers are known before the nodes are gathered.
  std::vector<int32_t> numbers;
  std::vector<PinHint> hints;
  for (size_t number = 1; number < sizes.size(); ++number) {
    if (starts[number] == starts[number + 1]) continue;
    numbers.push_back(static_cast<int32_t>(number));
    for (size_t part = starts[number]; part < starts[number + 1]; ++part) {
      sheets[parts[part].first].ForEachPinHint(parts[part].second, [&](int32_t hint) {
        hints.push_back({hint, static_cast<int32_t>(number)});
      });
    }
  }
  const std::vector<int32_t> final = RenumberFromHints(hints, numbers, sizes.size());
  // Design nets are numbered densely from 1: each goes at the end of the
  // map. The map's entries are all made before the nets' nodes, so that
  // entries lie next to entries and nodes next to nodes in memory, and are
  // given back to the allocator as larger runs.
  nets.clear();
  for (const int32_t number : numbers) nets.emplace_hint(nets.end(), number, std::vector<NetNode>{});
  for (auto& [number, list] : nets) {
    list.reserve(sizes[number]);
    for (size_t part = starts[number]; part < starts[number + 1]; ++part)
      sheets[parts[part].first].MoveNodes(parts[part].second, final[number], list);
  }
}

std::vector<int32_t> CNetList::RenumberFromHints(const std::vector<PinHint>& hints,
                                            const std::vector<int32_t>& numbers, size_t count) {
  // The final number of each design net by its number; 0 until chosen.
  std::vector<int32_t> final(count, 0);
  TakenNumbers used(hints.size());
  int64_t next = 1;
  for (const auto& [hint, net] : hints) {
    const int32_t chosen = final[net];
    if (hint == 0 || (chosen != 0 && hint >= chosen) || used.Contains(hint)) continue;
    final[net] = hint;
    used.Insert(hint);
    next = std::max({next, int64_t{net} + 1, int64_t{hint} + 1});
  }
  for (const int32_t net : numbers) {
    int32_t& number = final[net];
    if (number == 0)
      number = static_cast<int32_t>(std::min<int64_t>(next++, std::numeric_limits<int32_t>::max()));
  }
  return final;
}

void CNetList::Build(CMultiSheetDoc& design) {
  std::vector<CKestrolinDoc*> sheets;
  for (int i = 0; i < design.GetSheetCount(); ++i) sheets.push_back(design.GetSheet(i));
  BuildSheets(sheets);
}

void CNetList::BuildSheets(const std::vector<CKestrolinDoc*>& sheets) {
  std::vector<SheetNets> built;
  built.reserve(sheets.size());
  for (const CKestrolinDoc* sheet : sheets) built.emplace_back(*sheet);
  const std::vector<std::vector<int32_t>> numbers = MergeSheets(built);
  GatherNets(built, numbers);
  for (size_t s = 0; s < built.size(); ++s) built[s].NumberWires(numbers[s]);
}
