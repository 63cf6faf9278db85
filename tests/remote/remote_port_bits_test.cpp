/*
 * Checks how pins 1 to 18 map to bits of three port bytes, and the mask and value images built
 * from that map. The expected layout is written out as a table here, independent of the code under
 * test.
 */
#include "remote/remote_port_bits.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The module's port bytes read bit by bit from 0x80 down to 0x01; 0 marks a
// bit that no remote pin owns.
constexpr int32_t kPinsByBit[3][8] = {
    {1, 9, 10, 0, 0, 17, 18, 8},
    {14, 16, 6, 11, 7, 2, 4, 15},
    {5, 12, 0, 13, 3, 0, 0, 0},
};

TEST(RemotePortBits, EveryPinOwnsTheBitThePortLayoutGivesIt) {
  for (int byte = 0; byte < 3; ++byte) {
    for (int i = 0; i < 8; ++i) {
      const int32_t pin = kPinsByBit[byte][i];
      if (pin == 0) continue;
      RemotePortBit bit{};
      ASSERT_TRUE(RemotePortBitMap(pin, bit)) << pin;
      EXPECT_EQ(bit.byte, byte) << pin;
      // Pin 2 is entry 5 of row 1, so byte 1 and mask 0x80 >> 5 = 0x04.
      EXPECT_EQ(bit.mask, 0x80 >> i) << pin;
    }
  }
  RemotePortBit bit{};
  EXPECT_FALSE(RemotePortBitMap(0, bit));
  EXPECT_FALSE(RemotePortBitMap(19, bit));
}

TEST(RemotePortBits, MaskImageOfAllPinsLeavesTheUnownedBitsClear) {
  std::map<int32_t, uint8_t> pins;
  // Keys 0, 19 and 20 own no bit and must be ignored; the zero values show that the mask image
  // goes by key alone.
  for (int32_t pin = 0; pin <= 20; ++pin) pins[pin] = 0;
  std::vector<uint8_t> image;
  BuildPinSetPortImage(image, pins);
  EXPECT_EQ(image, (std::vector<uint8_t>{0xE7, 0xFF, 0xD8}));
}

TEST(RemotePortBits, ValueImageSetsOnlyPinsWithAValue) {
  // Four stale bytes show that the image is replaced and cut to three, not merged.
  std::vector<uint8_t> image{1, 2, 3, 4};
  BuildPinValuePortImage(image, {{3, 0}, {13, 7}});
  EXPECT_EQ(image, (std::vector<uint8_t>{0x00, 0x00, 0x10}));
  BuildPinValuePortImage(image, {});
  EXPECT_EQ(image, (std::vector<uint8_t>{0, 0, 0}));
}

}  // namespace
