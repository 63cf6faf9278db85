// The picture of a component: a model loads the picture file a property
// names and reads its pixels, for instance the first screen of a display.
#include "schematic/drawing_object.h"
#include "schematic/picture_file.h"
#include "simulation/property_file.h"

namespace {

// Larger files are not pictures a model could use.
constexpr uintmax_t kPictureFileLimit = 64u << 20;

bool LoadNamedPicture(const std::wstring& name, CPixelImage& picture) {
  picture.Reset();
  return CheckedPropertyFile(name, kPictureFileLimit) && LoadPictureFile(name, picture);
}

}  // namespace

// The property lookups go through the interface's table: a component that
// answers properties differently loads another file.
BOOL CDrawingObject::LoadImageByName(LPCWSTR name) {
  return LoadNamedPicture(TakeHostText(GetPropertyString(name)), Host().picture);
}

BOOL CDrawingObject::LoadImageById(INT id) {
  return LoadNamedPicture(TakeHostText(GetPropertyStringById(id)), Host().picture);
}

COLORREF CDrawingObject::GetImagePixel(INT x, INT y) {
  const CPixelImage& picture = Host().picture;
  if (picture.IsNull() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
    return 0;
  const uint32_t rgb = picture.Pixel(x, y);
  return (rgb & 0x00FF00) | (rgb >> 16 & 0xFF) | (rgb & 0xFF) << 16;
}
