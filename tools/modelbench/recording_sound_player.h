// modelbench's sound device: it plays nothing and remembers what the host
// asked it to play.
#pragma once

#include <string>
#include <vector>

#include "simulation/sound_player.h"

class RecordingSoundPlayer final : public ISoundPlayer {
 public:
  bool Play(const std::filesystem::path& file, bool loop, bool async) override {
    calls.push_back("play " + file.filename().string() + (loop ? " loop" : "") +
                    (async ? " async" : ""));
    return true;
  }
  bool Stop() override {
    calls.push_back("stop");
    return true;
  }

  std::vector<std::string> calls;
};
