// A sound file in the WAVE form (RIFF) with PCM samples, as the models'
// sound properties name them: 8- or 16-bit samples, one or two channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct WaveSound {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  // The interleaved samples as stored: unsigned bytes for 8 bits, signed
  // little-endian 16-bit values otherwise.
  std::vector<uint8_t> samples;

  uint32_t FrameBytes() const { return channels * (bitsPerSample / 8u); }
};

// The sound of a WAVE file's bytes; nothing when they are no PCM WAVE of a
// kind above or a chunk size points past the end.
std::optional<WaveSound> ParseWave(const std::vector<uint8_t>& bytes);
// Longer files are no sounds a model plays.
inline constexpr size_t kMaxWaveFileBytes = 64u << 20;

// The same for a file; nothing also when it cannot be read whole or is
// longer than kMaxWaveFileBytes.
std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file);
