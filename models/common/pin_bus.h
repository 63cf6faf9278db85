// A model's bus list: its head is made with the model, the host's
// AddPinToList appends the nodes in Setup, and the model frees nodes and head
// when it is deleted.
#pragma once

#include "sdk/containers.h"

namespace models {

class PinBus {
 public:
  PinBus() { ListInit(&list_); }
  ~PinBus() { ListFree(&list_); }
  PinBus(const PinBus&) = delete;
  PinBus& operator=(const PinBus&) = delete;

  PINLIST& list() { return list_; }

 private:
  PINLIST list_ = {};
};

}  // namespace models
