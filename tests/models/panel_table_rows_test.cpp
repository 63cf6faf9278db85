// Every register row and every instruction row of the four display cores,
// in table order, against the rows written down for each controller:
// register rows as id, name and description (their values depend on the
// state and are tested with each core), instruction rows as id, code,
// Chinese name and English text. Title and group rows are included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "models/EPD/Ssd1608Paper/ssd1608_controller.h"
#include "models/LCD/Ili9341Panel/ili9341_controller.h"
#include "models/LCD/Ssd1773Panel/ssd1773_controller.h"
#include "models/OLED2/Ssd1306Panel/ssd1306_controller.h"
#include "platform/text_convert.h"
#include "tests/common/golden_text.h"

namespace {

std::string Utf8(const std::string& gbk) {
  return platform::WideToUtf8(platform::GbkToWide(gbk));
}

// One line a row, tab-separated, in UTF-8; the value column only where
// `values` is set.
std::string RowsText(const models::ModelTable& table, bool values) {
  std::string text;
  for (const models::ModelTableRow& row : table) {
    text += std::to_string(row.id) + "\t" + Utf8(row.name) + "\t" +
            (values ? Utf8(row.value) + "\t" : "") + Utf8(row.description) + "\n";
  }
  return text;
}

// The rows of a new core's table that `build` fills.
template <typename Core>
std::string Rows(void (Core::*build)(models::ModelTable&) const, bool values) {
  const auto core = std::make_unique<Core>();
  models::ModelTable table;
  ((*core).*build)(table);
  return RowsText(table, values);
}

template <typename Core>
std::string Registers() {
  return Rows(&Core::BuildRegisterTable, false);
}

template <typename Core>
std::string Instructions() {
  return Rows(&Core::BuildInstructionTable, true);
}

TEST(PanelTableRows, EveryRowInOrderWithItsTexts) {
  struct Case {
    const char* fixture;
    std::function<std::string()> rows;
  };
  const Case cases[] = {
      {"ili9341_registers.txt", Registers<CIli9341Controller>},
      {"ssd1608_registers.txt", Registers<CSsd1608Controller>},
      {"ssd1773_registers.txt", Registers<CSsd1773Controller>},
      {"ssd1306_registers.txt", Registers<CSsd1306Controller>},
      {"ili9341_instructions.txt", Instructions<CIli9341Controller>},
      {"ssd1608_instructions.txt", Instructions<CSsd1608Controller>},
      {"ssd1306_instructions.txt", Instructions<CSsd1306Controller>},
      {"ssd1773_instructions.txt", Instructions<CSsd1773Controller>},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing_support::CompareWithGoldenText(
                  c.rows(), std::string(KESTROLIN_FIXTURES_DIR) + "/panel_tables/" + c.fixture),
              "")
        << c.fixture;
  }
}

}  // namespace
