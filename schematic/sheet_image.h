// The pictures of a design's picture table: each keeps the encoded bytes it
// was made from (a PNG or JPEG file, an enhanced metafile), gives exactly
// those bytes back for the design file, decodes them when first drawn, and
// draws itself into a device rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// A rectangle in device units, not normalised: the order of its corners
// tells how a bitmap picture is turned.
struct ImageRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A picture's natural size in pixels.
struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

class CSheetImage {
 public:
  virtual ~CSheetImage() = default;

  // Takes the encoded bytes; true.
  virtual bool SetData(std::vector<uint8_t> bytes) = 0;
  // Draws into `rect` of `cr`'s user space. `orientation` is the Orientation
  // code of what the picture is part of. `printing` is true for a printer.
  virtual void Draw(cairo_t* cr, const ImageRect& rect, unsigned orientation, bool printing) = 0;
  // The kind name written with the picture: "PNG", "JPEG" or "METAFILE".
  virtual std::wstring GetTypeName() const = 0;
  virtual PictureSize GetSize() = 0;

  // The pictures of a design share a budget of decoded pixels: the most
  // pixels the picture's next decoding may make. Kinds that keep no decoded
  // pixels ignore it.
  virtual void SetPixelAllowance(uint64_t /*pixels*/) {}
  // The pixels the picture holds decoded.
  virtual uint64_t DecodedPixels() const { return 0; }
  // After a decoding refused for having more pixels than the allowance: the
  // picture's size, once. Nothing more is answered until a decoding has
  // succeeded and another is refused.
  virtual std::optional<PictureSize> TakeLeftOut() { return std::nullopt; }

  // The encoded bytes, as they are written into a design file.
  const std::vector<uint8_t>& GetData() const { return data; }

  // The picture for a kind name read from a design file: "PNG" and "JPEG"
  // make bitmap pictures, every other name a metafile picture.
  static std::unique_ptr<CSheetImage> CreateForType(const std::wstring& typeName);

 protected:
  std::vector<uint8_t> data;
};

// The placeholder for a picture that cannot be shown: the rectangle in black
// on white with "Invalid image" written inside it.
void DrawInvalidImage(cairo_t* cr, const ImageRect& rect);
