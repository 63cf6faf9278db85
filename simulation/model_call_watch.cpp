#include "simulation/model_call_watch.h"

#include <thread>

void CModelCallWatch::Park() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

void CModelCallWatch::ParkIfGivenUp(std::unique_lock<std::mutex>& lock) {
  if (phase_ != Phase::GivenUp) return;
  lock.unlock();
  Park();
}

void CModelCallWatch::Begin(const RunModel& model, ModelOperation operation) {
  std::unique_lock<std::mutex> lock(mutex_);
  ParkIfGivenUp(lock);
  call_ = {&model, operation, Clock::now()};
  phase_ = Phase::InCall;
}

void CModelCallWatch::End() {
  std::unique_lock<std::mutex> lock(mutex_);
  ParkIfGivenUp(lock);
  phase_ = Phase::Idle;
}

void CModelCallWatch::Checkpoint() {
  std::unique_lock<std::mutex> lock(mutex_);
  ParkIfGivenUp(lock);
}

void CModelCallWatch::MarkEnded() {
  std::unique_lock<std::mutex> lock(mutex_);
  ParkIfGivenUp(lock);
  phase_ = Phase::Ended;
  ended_.notify_all();
}

bool CModelCallWatch::WaitEnded(Clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return ended_.wait_until(lock, deadline, [this] { return phase_ == Phase::Ended; });
}

bool CModelCallWatch::HasEnded() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return phase_ == Phase::Ended;
}

std::optional<CModelCallWatch::Call> CModelCallWatch::CurrentCall() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (phase_ != Phase::InCall) return std::nullopt;
  return call_;
}

std::optional<CModelCallWatch::Call> CModelCallWatch::GiveUpCall() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (phase_ != Phase::InCall) return std::nullopt;
  phase_ = Phase::GivenUp;
  return call_;
}

bool CModelCallWatch::GiveUp() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (phase_ == Phase::Ended) return false;
  phase_ = Phase::GivenUp;
  return true;
}
