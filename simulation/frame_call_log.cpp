/*
 * Gathers drawing calls into frames and prints a frame as text. Record appends to the open frame;
 * EndFrame makes that frame the last complete one and, when every frame is kept, also queues a
 * copy for TakeFinished. One mutex guards all three stores, and readers get copies or moved-out
 * frames, so no reference into the log outlives the lock.
 */
#include "simulation/frame_call_log.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

constexpr COLORREF kColourMask = 0xFFFFFF;

// Two decimals; a value that rounds to zero shows no sign.
std::string Decimal(double value) {
  // The sign is judged after rounding: -0.001 formats as "-0.00" and is shown as "0.00".
  const std::string text = platform::FormatC("%.2f", value);
  return text == "-0.00" ? "0.00" : text;
}

std::string Colour(const std::optional<COLORREF>& colour) {
  // The mask drops the top byte, which would print more than six digits: 0x010000FF gives 0000FF.
  return colour ? platform::FormatC("%06X", *colour & kColourMask) : "-";
}

// UTF-8 of a model's text; a character that has no UTF-8 form (a lone
// surrogate, a value past U+10FFFF) becomes U+FFFD.
std::string Utf8(const std::wstring& text) {
  try {
    return platform::WideToUtf8(text);
  } catch (const platform::ConversionError&) {
    // One bad character fails the whole text, so each is converted alone and just the failing ones
    // are replaced.
    std::string utf8;
    for (const wchar_t character : text) {
      try {
        utf8 += platform::WideToUtf8(std::wstring_view(&character, 1));
      } catch (const platform::ConversionError&) {
        utf8 += "\xEF\xBF\xBD";
      }
    }
    return utf8;
  }
}

}  // namespace

void CFrameCallLog::Record(INT group, const PENDATA* pen, const FILLDATA* fill,
                           const TEXTDATA* text, double dx, double dy) {
  // Built before the lock is taken, so copying the text does not hold up a reader.
  FrameCall call;
  call.group = group;
  call.dx = dx;
  call.dy = dy;
  if (pen != nullptr) call.pen = pen->color;
  if (fill != nullptr && fill->style >= 0) call.fill = fill->color;
  // A text record with a null string counts as an empty text and is listed as "", unlike a call
  // without a text.
  if (text != nullptr) call.text = text->text != nullptr ? text->text : L"";
  const std::lock_guard<std::mutex> lock(mutex_);
  open_.push_back(std::move(call));
}

void CFrameCallLog::EndFrame() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The copy must come before the exchange below, which empties the open frame.
  if (keepEvery_) finished_.push_back(open_);
  last_ = std::exchange(open_, {});
}

FrameCalls CFrameCallLog::LastFrame() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

std::vector<FrameCalls> CFrameCallLog::TakeFinished() {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<FrameCalls> taken(std::make_move_iterator(finished_.begin()),
                                std::make_move_iterator(finished_.end()));
  finished_.clear();
  return taken;
}

std::string ListFrameCalls(const std::wstring& reference, const FrameCalls& calls) {
  std::string listing = Utf8(reference) + platform::FormatC(" frame: %zu calls\n", calls.size());
  for (const FrameCall& call : calls) {
    // Group 3 at 1.5 and -2 with no pen and fill 0x0000FF gives "  3 1.50 -2.00 - 0000FF".
    listing += platform::FormatC("  %d ", call.group) + Decimal(call.dx) + " " +
               Decimal(call.dy) + " " + Colour(call.pen) + " " + Colour(call.fill);
    if (call.text) listing += " \"" + Utf8(*call.text) + "\"";
    listing += "\n";
  }
  return listing;
}
