// The keys of the instrument panels in the example design, with their
// bundled symbols and models: a left press at the centre of a key as the
// panel draws it presses that key, whatever the texts of the symbol measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/draw_method.h"
#include "schematic/object_kinds.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/frame_call_log.h"
#include "simulation/host_services.h"
#include "simulation/sim_model_list.h"

namespace {

namespace fs = std::filesystem;

constexpr INT kLeftDown = 0x101;
constexpr INT kLeftUp = 0x400;
constexpr COLORREF kReleasedGrey = 0xA0A0A4;

// The groups a panel draws as keys that take clicks.
struct PanelKeys {
  const wchar_t* reference;
  std::vector<INT> groups;
};

std::vector<INT> Range(INT first, INT last) {
  std::vector<INT> groups;
  for (INT group = first; group <= last; ++group) groups.push_back(group);
  return groups;
}

std::vector<INT> Joined(std::vector<std::vector<INT>> parts) {
  std::vector<INT> all;
  for (const std::vector<INT>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Selector marks, step buttons, up, down, output, the key grid and enter;
// the power supply has no selectors, and its point and unit keys take no
// clicks; the dead-time panel's only key is its output key.
const std::vector<INT> kKeypadPanelKeys = Joined({{3}, Range(4, 12), Range(20, 38)});
const PanelKeys kPanels[] = {
    {L"G1", kKeypadPanelKeys},
    {L"G2", kKeypadPanelKeys},
    {L"PS1", Joined({Range(4, 12), Range(20, 29), Range(35, 38)})},
    {L"KP1", Range(1, 33)},
    {L"G3", {10}},
};

struct DrawnKey {
  FrameCall call;
  double left, top, right, bottom;
};

class PanelKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(design.OnOpenDocument(
        (fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "instrument_panels.dsn").wstring()));
    sheet = std::make_unique<CDesignSimSheet>(*design.GetSheet(0));
    for (CDrawingObject* component : sheet->PlacedComponents()) {
      static_cast<CDrawMethod*>(component)->RecordFrameCalls(false);
      component->SetHostServices(&services);
    }
    models.LoadSimModels(*sheet);
  }
  void TearDown() override {
    models.UnloadSimModels();
    for (CDrawingObject* component : sheet->PlacedComponents()) component->SetHostServices(nullptr);
  }

  CDSIMMODEL* ModelOf(const std::wstring& reference, CDrawMethod*& component) {
    for (const LoadedModel& entry : models.models()) {
      component = static_cast<CDrawMethod*>(entry.model->GetComponent());
      if (std::wstring(component->GetReference()) == reference) return entry.model;
    }
    return nullptr;
  }

  // The calls of the model's next frame that drew one of `groups`, each
  // with the key rectangle of its group where the call put it, relative to
  // the component's first point as OnInput receives points.
  static std::vector<DrawnKey> Drawn(CDSIMMODEL& model, CDrawMethod& component,
                                     const std::vector<INT>& groups) {
    model.Draw(nullptr, nullptr, nullptr);
    std::vector<DrawnKey> keys;
    for (const FrameCall& call : component.GetFrameCallLog()->LastFrame()) {
      if (std::find(groups.begin(), groups.end(), call.group) == groups.end()) continue;
      for (const CDrawingObject* object : component.Host().graphicGroups[call.group]) {
        if (object->GetType() != object_kinds::kRectangle.typeCode) continue;
        keys.push_back({call, std::min(object->point1.x, object->point2.x) + call.dx,
                        std::min(object->point1.y, object->point2.y) + call.dy,
                        std::max(object->point1.x, object->point2.x) + call.dx,
                        std::max(object->point1.y, object->point2.y) + call.dy});
        break;
      }
    }
    return keys;
  }

  CKestrolinMultiDoc design{nullptr};
  std::unique_ptr<CDesignSimSheet> sheet;
  HostServices services;
  CSimModelList models{fs::path(KESTROLIN_BIN_DIR) / "model", nullptr};
};

TEST_F(PanelKeysTest, APressAtTheCentreOfADrawnKeyPressesThatKey) {
  for (const PanelKeys& panel : kPanels) {
    SCOPED_TRACE(std::string(panel.reference, panel.reference + std::wcslen(panel.reference)));
    CDrawMethod* component = nullptr;
    CDSIMMODEL* model = ModelOf(panel.reference, component);
    ASSERT_NE(model, nullptr);
    // A press inside the panel on no key arms it; the release draws the
    // keys that are drawn only while pressed, released.
    const double inside[2] = {-5, -5};
    model->OnInput(0, inside, kLeftDown);
    model->OnInput(0, inside, kLeftUp);
    const std::vector<DrawnKey> released = Drawn(*model, *component, panel.groups);
    std::vector<INT> drawn;
    for (const DrawnKey& key : released) drawn.push_back(key.call.group);
    for (INT group : panel.groups)
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), group), drawn.end()) << "group " << group;
    for (const DrawnKey& key : released) {
      if (key.call.fill != kReleasedGrey) continue;
      SCOPED_TRACE("group " + std::to_string(key.call.group) + " at " + std::to_string(key.call.dx) +
                   ", " + std::to_string(key.call.dy));
      const double centre[2] = {(key.left + key.right) / 2, (key.top + key.bottom) / 2};
      model->OnInput(0, centre, kLeftDown);
      std::optional<COLORREF> fill;
      for (const DrawnKey& now : Drawn(*model, *component, panel.groups)) {
        if (now.call.group == key.call.group && now.call.dx == key.call.dx &&
            now.call.dy == key.call.dy)
          fill = now.call.fill;
      }
      EXPECT_TRUE(fill.has_value());
      EXPECT_NE(fill, kReleasedGrey);
      model->OnInput(0, centre, kLeftUp);
    }
  }
}

}  // namespace
