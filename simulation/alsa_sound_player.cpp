/*
 * Plays wave sounds through ALSA, one at a time per player. Play reads the file, ends the previous
 * sound, opens the device and writes the samples, either in the calling thread or in a worker
 * thread. Stop and the destructor raise a shared flag that the write loop checks before each
 * piece, then join the worker. One lock serialises Play and Stop.
 */
#include "simulation/alsa_sound_player.h"

#include <alsa/asoundlib.h>

#include <memory>
#include <optional>

#include "platform/text_convert.h"
#include "simulation/wave_file.h"

namespace {

// Sounds are written in pieces of this many frames, so that a stop is heard
// within a few milliseconds.
constexpr snd_pcm_uframes_t kFramesPerWrite = 512;
constexpr unsigned int kLatencyMicroseconds = 100000;

struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

// Writes the sound once, or over and over while `loop`, until `stopping`.
void WriteSound(snd_pcm_t* pcm, const WaveSound& sound, bool loop,
                const std::atomic<bool>& stopping) {
  const snd_pcm_uframes_t frames = sound.samples.size() / sound.FrameBytes();
  do {
    snd_pcm_uframes_t done = 0;
    while (done < frames && !stopping.load()) {
      // The last piece is shorter: 1000 frames go out as 512, then 488.
      const snd_pcm_uframes_t count = std::min(kFramesPerWrite, frames - done);
      snd_pcm_sframes_t written =
          snd_pcm_writei(pcm, sound.samples.data() + done * sound.FrameBytes(), count);
      // A successful recovery returns 0, so `done` stays put and the same piece is written again.
      if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
      if (written < 0) return;
      done += static_cast<snd_pcm_uframes_t>(written);
    }
  } while (loop && !stopping.load());
  // Drop discards what is still buffered, so a stop is heard at once; drain waits until the buffer
  // has played out.
  if (stopping.load()) {
    snd_pcm_drop(pcm);
  } else {
    snd_pcm_drain(pcm);
  }
}

}  // namespace

AlsaSoundPlayer::AlsaSoundPlayer(std::string device,
                                 std::function<void(const std::wstring&)> report)
    : device_(std::move(device)), report_(std::move(report)) {}

AlsaSoundPlayer::~AlsaSoundPlayer() { Stop(); }

void* AlsaSoundPlayer::OpenDevice(const WaveSound& sound) {
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
  if (error == 0) {
    error = snd_pcm_set_params(pcm, sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE,
                               SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels, sound.sampleRate, 1,
                               kLatencyMicroseconds);
    if (error == 0) return pcm;
    snd_pcm_close(pcm);
  }
  // Reported once per player, so an absent device does not repeat the message with every sound.
  if (!reported_ && report_) {
    reported_ = true;
    report_(L"声音设备 " + platform::Utf8ToWideLenient(device_) + L" 不可用（" +
            platform::Utf8ToWideLenient(snd_strerror(error)) + L"），声音将不会播放");
  }
  return nullptr;
}

bool AlsaSoundPlayer::Play(const std::filesystem::path& file, bool loop, bool async) {
  std::optional<WaveSound> sound = ReadWaveFile(file);
  // An unreadable file returns before StopLocked, so the current sound plays on.
  if (!sound) return false;
  const std::lock_guard<std::mutex> guard(lock_);
  StopLocked();
  Pcm pcm(static_cast<snd_pcm_t*>(OpenDevice(*sound)));
  if (!pcm) return false;
  if (!async) {
    // `loop` is ignored here: Stop could not get the lock to end it.
    WriteSound(pcm.get(), *sound, false, stopping_);
    return true;
  }
  // The worker owns the device handle and samples, which must outlive this call.
  worker_ = std::thread([this, pcm = std::move(pcm), played = std::move(*sound), loop]() {
    WriteSound(pcm.get(), played, loop, stopping_);
  });
  return true;
}

bool AlsaSoundPlayer::Stop() {
  const std::lock_guard<std::mutex> guard(lock_);
  StopLocked();
  return true;
}

// Call with `lock_` held. A worker that has finished is still joinable and must be joined before
// `worker_` is assigned again, or std::thread terminates the program.
void AlsaSoundPlayer::StopLocked() {
  if (!worker_.joinable()) return;
  stopping_ = true;
  worker_.join();
  // Left set, the flag would silence the next sound.
  stopping_ = false;
}
