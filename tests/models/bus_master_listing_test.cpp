// modelbench's listing of one run of each bus master, checked in beside the
// fixture that describes the run: the items, frames and log lines per step.
#include <gtest/gtest.h>

#include "tests/common/modelbench_listing.h"

namespace {

TEST(BusMasterListing, EachMasterRunsAsItsListingSays) {
  const char* const runs[][2] = {
      {"EStrobeBusMasterA", "estrobe_bus_master_a"},
      {"EStrobeBusMasterB", "estrobe_bus_master_b"},
      {"EStrobeBusMasterC", "estrobe_bus_master_c"},
      {"RdWrBusMasterA", "rdwr_bus_master_a"},
      {"RdWrBusMasterB", "rdwr_bus_master_b"},
      {"PpiPortMaster", "ppi_port_master"},
      {"WideWordWriter", "wide_word_writer"},
      {"WideWordReader", "wide_word_reader"},
      {"SerialCommandWriterC", "serial_command_writer_c"},
      {"SerialCommandWriterA", "serial_command_writer_a"},
      {"SerialCommandWriterT", "serial_command_writer_t"},
      {"FourWireMaster", "four_wire_master"},
      {"SerialWordReadback", "serial_word_readback"},
      {"ShiftLatchLoader", "shift_latch_loader"},
      {"KeyLedDriverMaster", "key_led_driver_master"},
      {"DdsWordLoader", "dds_word_loader"},
      {"TwoWireEepromMaster", "two_wire_eeprom_master"},
      {"TwoWireExpanderMaster", "two_wire_expander_master"},
  };
  for (const auto& [library, fixture] : runs) {
    EXPECT_EQ(testing_support::ModelbenchListingDiff(library, fixture), "") << library;
  }
}

}  // namespace
