// What the host operations of a simulated component use from the run around
// it. The run control hands one to every simulated component when it loads
// the component's model and takes it back at the end of the run
// (CDrawingObject::SetHostServices); it must outlive that.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class ISoundPlayer;

struct HostServices {
  // Plays the sounds the models ask for; null: no sound device, silence.
  ISoundPlayer* soundPlayer = nullptr;
  // A remote module was connected when the run started, so the link takes
  // the remote items out of the components' queues. Without one nothing
  // takes them, and a queue keeps only its newest items.
  bool remoteItemsTaken = false;
  // The screen's vertical pixels per inch, with which font sizes in points
  // become heights.
  int32_t screenDpiY = 96;
  // Pre-set data records the models took from their components' queues
  // during the run: a cycle in which one was taken did work, whatever the
  // models answered.
  std::atomic<uint64_t> recordsTaken{0};
  // Lines for the 状态 tab that host operations leave on the model's thread
  // (a picture refused for its size), until the run control shows them.
  std::mutex noticesLock;
  std::vector<std::wstring> notices;
};
