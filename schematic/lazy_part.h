// A part of an object that most objects never need, made when first asked
// for: until then it costs one pointer. It may be asked for from any thread;
// two threads asking at once make one each and the first to store it wins.
#pragma once

#include <atomic>
#include <memory>

template <typename Part>
class LazyPart {
 public:
  LazyPart() = default;
  LazyPart(const LazyPart&) = delete;
  LazyPart& operator=(const LazyPart&) = delete;
  ~LazyPart() { delete IfAny(); }

  // The part, made when missing.
  Part& Get() const {
    Part* part = part_.load(std::memory_order_acquire);
    if (part != nullptr) return *part;
    auto made = std::make_unique<Part>();
    if (part_.compare_exchange_strong(part, made.get(), std::memory_order_acq_rel)) {
      return *made.release();
    }
    return *part;
  }
  // The part when it has been made; null otherwise.
  Part* IfAny() const { return part_.load(std::memory_order_acquire); }
  // Drops the part; the next Get makes a new one.
  void Reset() { delete part_.exchange(nullptr, std::memory_order_acq_rel); }

 private:
  mutable std::atomic<Part*> part_{nullptr};
};
