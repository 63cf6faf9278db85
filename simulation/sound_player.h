// The sound device the host plays the models' sounds on. The host checks
// what a model asks for (files only, never a sound held in memory or in a
// resource, never a command) and hands the player a path to a regular file;
// the GUI supplies a player that plays it, tests and headless runs the null
// player.
#pragma once

#include <filesystem>

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  // Plays the sound file `file`, stopping any sound that plays: once, or
  // over and over until stopped when `loop` is set; returns at once when
  // `async` is set, else when the sound has ended. False when the file
  // cannot be played.
  virtual bool Play(const std::filesystem::path& file, bool loop, bool async) = 0;
  // Stops the sound that plays, if any.
  virtual bool Stop() = 0;
};

// No sound device: plays nothing and answers that it could not.
class NullSoundPlayer final : public ISoundPlayer {
 public:
  bool Play(const std::filesystem::path&, bool, bool) override { return false; }
  bool Stop() override { return true; }
};
