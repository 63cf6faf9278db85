/*
 * Formats log lines into a bounded buffer and announces the panel's message.
 */
#include "models/common/bus_master_log.h"

#include <cstdarg>
#include <cstdio>

namespace models {

void MasterLogLine::Compose(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(text_.data(), text_.size(), format, args);
  va_end(args);
}

void AnnounceMessage(BusMasterFrame& frame) {
  MasterLogLine line;
  // The message must already be composed, and the reference is empty until KeepReference has run.
  line.Compose("【%s】%s", frame.reference.c_str(), frame.panel.message());
  AddRunThenInfoLog(frame.component, line.text());
  frame.panel.ScrollLogPanel();
}

}  // namespace models
