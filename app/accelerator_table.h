// The main frame's keyboard shortcuts (accelerator table 128): keys written
// as "Ctrl+N", "Shift+Delete", "F6", each giving one command.
#pragma once

#include <string>
#include <vector>

struct AcceleratorDef {
  std::wstring keys;
  int command = 0;
};

const std::vector<AcceleratorDef>& MainAccelerators();
