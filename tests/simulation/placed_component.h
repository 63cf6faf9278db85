// A drawing object that reports itself as a placed component (type code 50),
// so that the panes and the pre-set data dialog find it on a sheet; tests
// set its tables and pre-set records as a model and the file reader do.
#pragma once

#include <memory>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "simulation/model_table.h"

namespace testing_support {

class PlacedComponent : public CDrawingObject {
 public:
  explicit PlacedComponent(CKestrolinDoc* sheet = nullptr) : CDrawingObject(sheet) {}
  int32_t GetType() const override { return 50; }

  // Hands the table over as a model does, which then frees its own list.
  void SetTable(ModelTableKind kind, const ModelTable& table) {
    ITEMLIST list = table.ToItemList();
    SetModelTables(kind == ModelTableKind::Registers ? &list : nullptr,
                   kind == ModelTableKind::Memory ? &list : nullptr,
                   kind == ModelTableKind::Instructions ? &list : nullptr);
    ModelTable::FreeItemList(list);
  }
};

// A placed component added at the end of the sheet's objects.
template <typename Component = PlacedComponent>
Component* AddPlacedComponent(CKestrolinDoc& sheet) {
  auto owned = std::make_unique<Component>(&sheet);
  Component* component = owned.get();
  sheet.objects.push_back(std::move(owned));
  return component;
}

}  // namespace testing_support
