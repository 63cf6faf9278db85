// The view's clipboard commands: cut, copy and paste, inserting a picture
// file and breaking a component up into its drawing. A copy carries the
// selection as the design's own XML (the format "Kestrolin Design") and as a
// picture (SVG and PNG) for other programs. A paste takes, in this order,
// the design format, an enhanced metafile, a bitmap or plain text read as
// the design XML; what it brings is added, selected and handed to a block
// placement that follows the pointer until a click puts it down.
//
// Data from other programs is bounded: a block larger than the limits below
// is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDrawMetaFile;
class CKestrolinDoc;
class CPixelImage;
class CSheetImage;
class IViewCommandHost;

enum class ClipboardFormat { kDesign, kMetafile, kBitmap, kText };

// What a copy puts on the clipboard; empty parts are left out.
struct ClipboardCopy {
  std::vector<uint8_t> design;
  std::vector<uint8_t> svg;
  std::vector<uint8_t> png;
};

// The system's clipboard.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Empties the clipboard, then puts every non-empty part of `content`.
  virtual void Put(const ClipboardCopy& content) = 0;
  virtual bool Offers(ClipboardFormat format) = 0;
  // The bytes of the design format, the metafile or the text (without a
  // terminating zero); false when there are none or more than `limit`.
  virtual bool GetBytes(ClipboardFormat format, size_t limit, std::vector<uint8_t>& out) = 0;
  // The bitmap; false when there is none, or when it is wider or higher
  // than `largestSide` or has more than `largestArea` pixels.
  virtual bool GetBitmap(int largestSide, int64_t largestArea, CPixelImage& out) = 0;
};

class CViewClipboard {
 public:
  // The largest design text, metafile or text read from the clipboard.
  static constexpr size_t kLargestBlock = 64u << 20;
  // The largest bitmap side and area read from the clipboard.
  static constexpr int kLargestBitmapSide = 16384;
  static constexpr int64_t kLargestBitmapArea = int64_t{1} << 26;

  CViewClipboard(IViewCommandHost& host, IClipboard& clipboard);

  // The clipboard offers something to paste.
  bool CanPaste();
  void Copy();
  void Cut();
  void Paste();
  void InsertPicture();
  // Replaces the single selected component by its part's drawing, after
  // asking. True when the component was broken up.
  bool BreakComponent();

  // The bytes a copy of the sheet's selection puts in the design format.
  static std::vector<uint8_t> DesignBytes(CKestrolinDoc& sheet);

 private:
  bool TrackerIsTool(CKestrolinDoc& sheet) const;
  void PasteDesign(CKestrolinDoc& sheet, const std::vector<uint8_t>& bytes);
  // A picture object showing `image` (entered in the sheet's picture table)
  // from (30, 30), `width` x `height` large.
  static std::unique_ptr<CDrawMetaFile> PictureObject(CKestrolinDoc& sheet,
                                                      std::unique_ptr<CSheetImage> image,
                                                      int64_t width, int64_t height);
  // Adds the picture object as an undo step of its own, selected, and hands
  // it to a block placement.
  void PlacePicture(CKestrolinDoc& sheet, std::unique_ptr<CDrawMetaFile> object);

  IViewCommandHost& host_;
  IClipboard& clipboard_;
};
