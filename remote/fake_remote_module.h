// The remote module's side of the reports, played in process for the tests,
// the headless runs and the model bench: it answers the type query with its
// configured type and the two block requests with fixed blocks, takes the
// start report's pin modes, default levels, triggers and sampling interval,
// acknowledges every report that holds more than link queries, and, once
// its stream started, sends input records of its own pins.
//
// Its pins are a loopback: a level driven on pin n (a pin-level or
// port-levels item) is the level read back on pin n, whatever the pin's
// mode. A level change that makes the edge a pin's trigger asks for gives
// one 0xFA record, a sample request one 0xFC record naming the requested
// pin, and a sampling interval above 0 one 0xF8 record per interval. With a
// script, the script's reports are sent instead of any record. Delays,
// options and the module-wide items are taken and not modelled.
//
// Reports go out in the order they arose; an acknowledgement is appended to
// the records its report caused when it fits, and the stream-started item
// goes alone, since the host does not queue the report that carries it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "remote/fake_module_options.h"

class CFakeRemoteModule {
 public:
  using Report = std::array<uint8_t, 64>;
  using Clock = std::chrono::steady_clock;

  explicit CFakeRemoteModule(const FakeModuleOptions& options);

  // A report the host wrote, at `now`.
  void Receive(const Report& report, Clock::time_point now);
  // The oldest report that is due at `now`, after a periodic record when
  // one is due; nothing when none is.
  std::optional<Report> Send(Clock::time_point now);

  // The module's blocks: [0x40, 0x01, 0x22 or 0x44, 61 data bytes].
  static Report IdentBlock();
  static Report InfoBlock();

  // What the host has set, by remote pin 1 to 18.
  uint8_t Level(int32_t pin) const { return levels_.at(pin); }
  uint8_t Mode(int32_t pin) const { return modes_.at(pin); }
  uint8_t Trigger(int32_t pin) const { return triggers_.at(pin); }
  uint64_t SamplingIntervalNs() const { return samplingNs_; }
  bool Streaming() const { return streaming_; }
  int ReportsReceived() const { return reportsReceived_; }
  int AcknowledgementsSent() const { return acknowledgements_; }

 private:
  struct Outgoing {
    Report report{};
    size_t used = 0;
    Clock::time_point due;
  };

  // Returns whether the item asks for an acknowledgement.
  bool HandleItem(uint8_t type, uint8_t command, std::span<const uint8_t> data);
  // The port-levels item: the masked pins take their bits at once.
  void SetPortLevels(std::span<const uint8_t> mask, std::span<const uint8_t> levels);
  // Sets the pins of `changed` (levels by pin) and sends one trigger record
  // when one of them made its trigger's edge.
  void DriveLevels(const std::array<int32_t, 19>& changed);
  void AddRecord(uint8_t lead, uint8_t controller);
  // Adds `entry` to the report being filled, starting another when it does
  // not fit.
  void Append(std::span<const uint8_t> entry, Clock::time_point due);
  // Ends the report being filled.
  void Close();
  void Acknowledge(Clock::time_point now);
  std::array<uint8_t, 3> PortBytes() const;

  FakeModuleOptions options_;
  std::array<uint8_t, 19> levels_{};
  std::array<uint8_t, 19> modes_{};
  std::array<uint8_t, 19> triggers_{};
  uint64_t samplingNs_ = 0;
  bool streaming_ = false;
  Clock::time_point nextSample_;
  std::deque<Outgoing> sent_;
  std::optional<Outgoing> filling_;
  Clock::time_point now_;
  int reportsReceived_ = 0;
  int acknowledgements_ = 0;
  int acknowledgementCount_ = 0;
};
