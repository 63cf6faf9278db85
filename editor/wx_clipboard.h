// The system clipboard through wxWidgets: the design format is the custom
// format "Kestrolin Design"; a copy's picture goes beside it as SVG and PNG;
// a paste also takes an enhanced metafile ("image/x-emf"), any bitmap the
// toolkit can read, and text.
#pragma once

#include <array>

#include "editor/view_clipboard.h"

class CWxClipboard : public IClipboard {
 public:
  static constexpr const wchar_t* kDesignFormat = L"Kestrolin Design";

  // The toolkit passes bitmaps through the clipboard as PNG: its reader is
  // installed once.
  CWxClipboard();

  bool Open() override;
  void Close() override;
  void Put(const ClipboardCopy& content) override;
  bool Offers(ClipboardFormat format) override;
  bool GetBytes(ClipboardFormat format, size_t limit, std::vector<uint8_t>& out) override;
  bool GetBitmap(int largestSide, int64_t largestArea, CPixelImage& out) override;

 private:
  // What the clipboard last said it offers, by format.
  std::array<bool, 4> offered_{};
};
