// The picture of a component: a model loads the picture file a property
// names and reads its pixels, for instance the first screen of a display.
#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "schematic/picture_file.h"
#include "simulation/host_services.h"
#include "simulation/property_file.h"

namespace {

// No display a model draws has nearly as many pixels (2048 x 2048): a
// picture that claims more is refused from its header, before it could
// cost gigabytes of memory.
constexpr uint64_t kMaxModelPicturePixels = uint64_t{1} << 22;

// Loads the picture into the component's; a refusal for its size is left
// for the run control to show.
bool LoadNamedPicture(CDrawingObject& component, const std::wstring& name) {
  CPixelImage& picture = component.Host().picture;
  picture.Reset();
  PixelLimit limit{kMaxModelPicturePixels};
  if (CheckedPropertyFile(name, kMaxPictureFileBytes) && LoadPictureFile(name, picture, limit))
    return true;
  if (HostServices* services = component.Host().hostServices; services && limit.Refused()) {
    const std::lock_guard<std::mutex> guard(services->noticesLock);
    services->notices.push_back(platform::FormatW(
        L"【%s】图片过大，未载入(%s: %llu×%llu 像素，上限 %llu 像素)",
        component.ReferenceText().c_str(), name.c_str(),
        static_cast<unsigned long long>(limit.refusedWidth),
        static_cast<unsigned long long>(limit.refusedHeight),
        static_cast<unsigned long long>(limit.maxPixels)));
  }
  return false;
}

}  // namespace

// The property lookups go through the interface's table: a component that
// answers properties differently loads another file.
BOOL CDrawingObject::LoadImageByName(LPCWSTR name) {
  return LoadNamedPicture(*this, TakeHostText(GetPropertyString(name)));
}

BOOL CDrawingObject::LoadImageById(INT id) {
  return LoadNamedPicture(*this, TakeHostText(GetPropertyStringById(id)));
}

COLORREF CDrawingObject::GetImagePixel(INT x, INT y) {
  const CPixelImage& picture = Host().picture;
  if (picture.IsNull() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
    return 0;
  const uint32_t rgb = picture.Pixel(x, y);
  return (rgb & 0x00FF00) | (rgb >> 16 & 0xFF) | (rgb & 0xFF) << 16;
}
