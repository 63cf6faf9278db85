/*
 * Follows the calls of a model's thread through phases guarded by one mutex. Begin and End bracket
 * a call; GiveUpCall can mark it given up from another thread, and then End never returns.
 */
#include "simulation/model_call_watch.h"

#include <thread>

void CModelCallWatch::Park() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

void CModelCallWatch::Begin(const RunModel& model, ModelOperation operation) {
  const std::lock_guard<std::mutex> lock(mutex_);
  call_ = {&model, operation, Clock::now()};
  phase_ = Phase::InCall;
}

void CModelCallWatch::End() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (phase_ == Phase::GivenUp) {
    // Parking with the mutex held would block every later query of the phase.
    lock.unlock();
    Park();
  }
  phase_ = Phase::Idle;
}

void CModelCallWatch::MarkEnded() {
  const std::lock_guard<std::mutex> lock(mutex_);
  phase_ = Phase::Ended;
  settled_.notify_all();
}

bool CModelCallWatch::WaitEndedOrGivenUp(Clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  // False when the deadline passes with neither phase reached.
  return settled_.wait_until(lock, deadline,
                             [this] { return phase_ == Phase::Ended || phase_ == Phase::GivenUp; });
}

bool CModelCallWatch::IsGivenUp() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return phase_ == Phase::GivenUp;
}

std::optional<CModelCallWatch::Call> CModelCallWatch::CurrentCall() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (phase_ != Phase::InCall) return std::nullopt;
  return call_;
}

std::optional<CModelCallWatch::Call> CModelCallWatch::GiveUpCall(Clock::time_point begunBefore) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Test and change share one lock, so a call that has just ended cannot be given up. A call begun
  // exactly at begunBefore is left running.
  if (phase_ != Phase::InCall || call_.since >= begunBefore) return std::nullopt;
  phase_ = Phase::GivenUp;
  settled_.notify_all();
  return call_;
}
