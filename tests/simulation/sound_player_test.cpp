// WAVE files and the ALSA sound player.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/alsa_sound_player.h"
#include "simulation/wave_file.h"

namespace {

// Appends the low 16 bits of v, low byte first as RIFF stores integers; the casts drop the rest.
// Put32 builds on this, so 8000 (0x1F40) becomes 40 1F 00 00.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
  for (const char byte : bytes) out.push_back(static_cast<uint8_t>(byte));
}

// A PCM WAVE file: a "LIST" chunk of odd size before the format, then the
// data chunk holding `data`.
std::vector<uint8_t> Wave(uint16_t format, uint16_t channels, uint16_t bits,
                          const std::vector<uint8_t>& data, uint32_t dataSize) {
  std::vector<uint8_t> out;
  // The explicit length keeps the embedded zeros, where a view of the bare literal would end at
  // the first one. The RIFF size stays 0, so parsing must succeed without relying on it.
  PutBytes(out, std::string_view("RIFF\0\0\0\0WAVE", 12));
  // Size 3 covers "abc"; the last zero is the pad byte to an even offset. A parser that steps 3
  // bytes instead of 4 misses "fmt ".
  PutBytes(out, std::string_view("LIST\3\0\0\0abc\0", 12));
  PutBytes(out, "fmt ");
  Put32(out, 16);
  Put16(out, format);
  Put16(out, channels);
  Put32(out, 8000);
  Put32(out, 8000u * channels * bits / 8);
  Put16(out, static_cast<uint16_t>(channels * bits / 8));
  Put16(out, bits);
  PutBytes(out, "data");
  // Written apart from data.size(), so a test can announce more bytes than follow.
  Put32(out, dataSize);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(WaveFile, ReadsPcmSamplesWholeFramesOnly) {
  // A frame is 2 * 16 / 8 = 4 bytes, so of the 7 bytes one frame remains and 5, 6, 7 are dropped.
  const std::optional<WaveSound> sound = ParseWave(Wave(1, 2, 16, {1, 2, 3, 4, 5, 6, 7}, 7));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->sampleRate, 8000u);
  EXPECT_EQ(sound->bitsPerSample, 16);
  EXPECT_EQ(sound->samples, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(WaveFile, RefusesWhatItCannotPlayOrWhatPointsPastTheEnd) {
  EXPECT_FALSE(ParseWave(Wave(3, 1, 16, {0, 0}, 2)));     // floating-point samples
  EXPECT_FALSE(ParseWave(Wave(1, 6, 16, {0, 0}, 2)));     // six channels
  EXPECT_FALSE(ParseWave(Wave(1, 1, 24, {0, 0, 0}, 3)));  // 24 bits
  // The data starts at offset 56; in 32 bits, 56 + 0xFFFFFFF0 wraps to 40, which would look inside
  // the 58-byte file.
  EXPECT_FALSE(ParseWave(Wave(1, 1, 8, {0, 0}, 0xFFFFFFF0)));
  EXPECT_FALSE(ParseWave({'R', 'I', 'F', 'F'}));
  EXPECT_FALSE(ReadWaveFile("/nonexistent/sound.wav"));
  EXPECT_FALSE(ReadWaveFile("/proc/self/mem"));  // a regular file whose read fails
}

TEST(AlsaSoundPlayer, AMissingDeviceIsSilentAndReportedOnce) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kestrolin-" + std::to_string(getpid()) + ".wav");
  {
    const std::vector<uint8_t> bytes = Wave(1, 1, 8, std::vector<uint8_t>(64, 128), 64);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Play opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  // Declared outside the player's block because the callback holds a reference to it until the
  // player is destroyed.
  std::vector<std::wstring> reports;
  {
    AlsaSoundPlayer player("kestrolin_no_such_device",
                           [&](const std::wstring& line) { reports.push_back(line); });
    EXPECT_FALSE(player.Play(file, true, true));
    EXPECT_FALSE(player.Play(file, false, false));
    EXPECT_TRUE(player.Stop());
    // A file that is no sound is refused before the device is tried.
    EXPECT_FALSE(player.Play("/nonexistent/sound.wav", false, true));
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(L"kestrolin_no_such_device"), std::wstring::npos);
  std::filesystem::remove(file);
}

}  // namespace
