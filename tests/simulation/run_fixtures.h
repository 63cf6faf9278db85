// Test doubles of what a run works on: placed components, the sheet, the
// main frame, the remote link and the output pane's 状态 tab.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "schematic/drawing_object.h"
#include "simulation/remote_link.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_sheet.h"
#include "simulation/status_output.h"

namespace runtest {

// The folder the test model libraries are built into.
std::string ModelFolder();

// A placed component with a reference, a model file name and decimal
// properties; the run log its model writes is kept in order.
class RunComponent : public CDrawingObject {
 public:
  RunComponent(std::wstring reference, std::wstring modelFile,
               std::map<std::wstring, INT> properties = {});

  int32_t GetType() const override { return 50; }
  bool HasSimModel() const override { return !modelFile_.empty(); }
  std::wstring GetModelFile() const override { return modelFile_; }
  LPWSTR GetReference() override;
  BOOL GetPropertyDecimal(LPCWSTR name, INT* value) override;
  void AddRunLog(LPCWSTR line) override;
  BOOL HasRemotePin(LPCWSTR number) override;
  BOOL IsInputChanged() override { return Host().inputsChanged; }
  void ResetProData() override { ++resets; }
  void PrepareForRun() override {
    CDrawingObject::PrepareForRun();
    ++prepared;
  }

  std::vector<std::wstring> Log();
  // Lines of the log that start with `prefix`.
  size_t CountLog(const std::wstring& prefix);

  std::atomic<int> resets{0};
  std::atomic<int> prepared{0};

 private:
  std::wstring reference_;
  std::wstring modelFile_;
  std::map<std::wstring, INT> properties_;
  std::mutex logMutex_;
  std::vector<std::wstring> log_;
};

class FakeSheet : public ISimSheet {
 public:
  RunComponent& Add(std::wstring reference, std::wstring modelFile,
                    std::map<std::wstring, INT> properties = {});

  std::vector<CDrawingObject*> PlacedComponents() override;
  std::recursive_timed_mutex& SimLock() override { return simLock_; }
  std::recursive_mutex& InputLock() override { return inputLock_; }
  SimParameters GetSimParameters() override;
  void SetSimPeriodInterval(int32_t period) override;
  void DiscardCompleteFrames() override { ++framesDiscarded; }

  SimParameters parameters;
  std::atomic<int> framesDiscarded{0};
  std::vector<std::unique_ptr<RunComponent>> components;

 private:
  std::mutex parametersMutex_;
  std::recursive_timed_mutex simLock_;
  std::recursive_mutex inputLock_;
};

class FakeFrame : public ISimFrame {
 public:
  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void BeginRunProgress(int total) override;
  void InvalidateView() override { ++invalidations; }
  void PostStatus(std::wstring line) override;

  // The posted messages (and "progress N" for BeginRunProgress), in order,
  // as "id,wParam,lParam".
  std::vector<std::string> Messages();
  // The same without the status thread's ticks.
  std::vector<std::string> MessagesWithoutTicks();
  void Clear();
  // The lines the threads posted for the 状态 tab, in order.
  std::vector<std::wstring> StatusLines();

  std::atomic<int> invalidations{0};
  // Called with each posted message's id before it is recorded, on the
  // poster's thread; set it before a run starts.
  std::function<void(uint32_t)> onPost;

 private:
  std::mutex mutex_;
  std::vector<std::string> messages_;
  std::vector<std::wstring> statusLines_;
};

class FakeLink : public IRemoteLink {
 public:
  void QueueOutgoingPacket(REMOTEPACKET packet) override;
  bool PopIncomingPacket(REMOTEPACKET* out) override;
  bool IsModuleConnected() override { return moduleType == 1; }
  int32_t GetRemoteModuleType() override { return moduleType; }
  void SetLinkPeriods(int32_t write, int32_t read) override;
  void SetLinkTimeOuts(int32_t write, int32_t read) override;
  void SetRunState(int32_t state) override { mirror = state; }
  bool IsExchangeIdle() override;
  // Pin p is bit (p - 1) % 8 of port byte (p - 1) / 8.
  bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                               RemotePinSample* out) override;
  std::vector<uint8_t> BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) override;

  void QueueIncoming(std::vector<uint8_t> report);
  std::vector<REMOTEPACKET> Sent();

  std::atomic<int32_t> moduleType{0};
  std::atomic<int32_t> mirror{1};
  int32_t periods[2] = {0, 0};
  int32_t timeOuts[2] = {0, 0};

 private:
  std::mutex mutex_;
  std::vector<REMOTEPACKET> sent_;
  std::vector<std::vector<uint8_t>> incoming_;
};

class RecordingStatus : public IStatusOutput {
 public:
  void AppendStatus(std::wstring_view text) override { lines.emplace_back(text); }
  std::vector<std::wstring> lines;
};

// A report's 64 data bytes (byte 0 left out) as hex, bytes separated by
// spaces, trailing zeros left out.
std::string ReportHex(const REMOTEPACKET& packet);

}  // namespace runtest
