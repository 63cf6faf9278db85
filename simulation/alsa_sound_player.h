// The program's sound device: WAVE files played through ALSA, one sound at
// a time, as the models ask through their components. When the device
// cannot be opened the sounds stay silent and the player reports it once.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "simulation/sound_player.h"

struct WaveSound;

class AlsaSoundPlayer final : public ISoundPlayer {
 public:
  // `device` is the ALSA device name ("default"); `report` receives one
  // line, the first time the device cannot be opened, on the thread that
  // asked to play.
  AlsaSoundPlayer(std::string device, std::function<void(const std::wstring&)> report);
  // Stops the sound that plays.
  ~AlsaSoundPlayer() override;
  AlsaSoundPlayer(const AlsaSoundPlayer&) = delete;
  AlsaSoundPlayer& operator=(const AlsaSoundPlayer&) = delete;

  bool Play(const std::filesystem::path& file, bool loop, bool async) override;
  bool Stop() override;

 private:
  // Opens the device for `sound`; null, reporting the first failure, when it
  // cannot.
  void* OpenDevice(const WaveSound& sound);
  void StopLocked();

  const std::string device_;
  const std::function<void(const std::wstring&)> report_;
  // Serialises Play and Stop; the sound itself plays on worker_.
  std::mutex lock_;
  std::thread worker_;
  std::atomic<bool> stopping_{false};
  bool reported_ = false;
};
