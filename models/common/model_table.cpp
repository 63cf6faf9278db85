#include "models/common/model_table.h"

#include <utility>

namespace models {

void AddTitleRow(ModelTable& table, std::string name) {
  table.push_back({kTitleRowId, std::move(name), {}, {}});
}

void AddHeadingRow(ModelTable& table, std::string name) {
  table.push_back({kHeadingRowId, std::move(name), {}, {}});
}

void AddItemRow(ModelTable& table, int32_t id, std::string name, std::string value,
                std::string description) {
  table.push_back({id, std::move(name), std::move(value), std::move(description)});
}

}  // namespace models
