/*
 * Turns the bytes of a RIFF WAVE file into its format and raw samples. ReadWaveFile loads the file
 * within the size limit and hands it to ParseWave, which walks the chunks after the 12-byte
 * header, takes the format, then copies the first data chunk and stops.
 */
#include "simulation/wave_file.h"

#include <cstring>

#include "platform/file_bytes.h"

namespace {

// The top byte is widened before its shift because a value of 128 or more shifted by 24 does not
// fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kPcmFormat = 1;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatSize = 16;

}  // namespace

std::optional<WaveSound> ParseWave(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WaveSound sound;
  bool haveFormat = false;
  size_t at = 12;
  while (bytes.size() - at >= kChunkHeader) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t size = Le32(chunk + 4);
    if (size > bytes.size() - at - kChunkHeader) return std::nullopt;
    const uint8_t* body = chunk + kChunkHeader;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < kFormatSize || Le16(body) != kPcmFormat) return std::nullopt;
      sound.channels = Le16(body + 2);
      sound.sampleRate = Le32(body + 4);
      sound.bitsPerSample = Le16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format must come before the samples; other chunks may stand anywhere and are skipped.
      if (!haveFormat) return std::nullopt;
      sound.samples.assign(body, body + size);
      break;
    }
    // Chunks are padded to an even size.
    at += kChunkHeader + size + (size & 1);
  }
  const bool supported = (sound.channels == 1 || sound.channels == 2) &&
                         (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) &&
                         sound.sampleRate > 0;
  // This must precede the division below, since FrameBytes is zero without channels or with fewer
  // than 8 bits.
  if (!haveFormat || !supported) return std::nullopt;
  // A partial frame at the end is dropped.
  const size_t whole = sound.samples.size() / sound.FrameBytes() * sound.FrameBytes();
  // With 16-bit stereo a frame is 4 bytes, so 10 bytes of samples are cut to 8.
  sound.samples.erase(sound.samples.begin() + static_cast<std::ptrdiff_t>(whole), sound.samples.end());
  return sound;
}

std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (platform::ReadFileBytes(file, kMaxWaveFileBytes, bytes) != platform::FileRead::Read)
    return std::nullopt;
  return ParseWave(bytes);
}
