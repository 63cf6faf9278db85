/*
 * Keeps the latest messages in a ring and draws them as text lines on the symbol. A caller
 * composes a message, then scrolls it into the ring under the shown state's lock; Draw copies the
 * ring the same way and paints from the copy. ComputeAnchors has to run before the first Draw,
 * which uses the stored panel anchor.
 */
#include "models/common/bus_master_panel.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "models/common/group_text.h"

namespace models {

namespace {

constexpr INT kPanelGroup = 1;
constexpr INT kLineGroup = 2;
constexpr double kPanelOffset = 10;
constexpr double kFirstLineY = 15;
constexpr double kLinePitch = 10;
constexpr double kTwentyLineX = 20;
constexpr int kFourLines = 4;

POINT2D Offset(POINT2D point, double dx, double dy) { return POINT2D{point.x + dx, point.y + dy}; }

}  // namespace

BusMasterPanel::BusMasterPanel(int line_count, double line_x)
    : line_count_(line_count), line_x_(line_x) {
  // The first Refresh draws the empty panel.
  shown_.dirty = 1;
}

void BusMasterPanel::ComputeAnchors(ICOMPONENT* component) {
  panel_anchor_ = Offset(component->GetGroupPosition(kPanelGroup), kPanelOffset, kPanelOffset);
  if (line_count_ != kFourLines) return;
  const POINT2D lines = component->GetGroupPosition(kLineGroup);
  for (int line = 0; line < kFourLines; ++line) {
    line_anchors_[line] = Offset(lines, line_x_, kFirstLineY + kLinePitch * line);
  }
}

void BusMasterPanel::Compose(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message_.data(), message_.size(), format, args);
  va_end(args);
}

void BusMasterPanel::ScrollLogPanel() {
  ChangeShown(shown_, [this] {
    // The oldest line is overwritten and becomes the newest once first_ moves on: with 4 lines and
    // first_ 3, slot 3 is filled and first_ wraps to 0.
    lines_[first_] = message_;
    first_ = (first_ + 1) % line_count_;
  });
}

void* BusMasterPanel::Draw(ICOMPONENT* component) {
  const auto [lines, first] = ReadShown(shown_, [this] { return std::pair(lines_, first_); });
  component->BeginFrame();
  component->DrawGroup(kPanelGroup, NULL, &fill_, NULL, panel_anchor_.x, panel_anchor_.y);
  const bool four = line_count_ == kFourLines;
  // A 20-line panel's lines go down from group 2's position as it is now.
  const POINT2D top =
      four ? POINT2D{} : Offset(component->GetGroupPosition(kLineGroup), kTwentyLineX, kFirstLineY);
  for (int line = 0; line < line_count_; ++line) {
    const POINT2D anchor = four ? line_anchors_[line] : Offset(top, 0, kLinePitch * line);
    // The ring is read from its oldest slot: with 4 lines and first 2, slots 2, 3, 0 and 1 are
    // drawn downwards.
    DrawGroupText(component, kLineGroup, NULL, lines[(first + line) % line_count_].data(),
                  line_colours_[four ? line : 0], anchor.x, anchor.y);
  }
  return component->EndFrame();
}

}  // namespace models
