#include "document/sheet_extent.h"

#include <cmath>

#include "document/kestrolin_doc.h"
#include "document/xml_values.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"

namespace {

bool PageSideFits(int32_t side) { return side >= 0 && side <= kLargestPageSide; }

// Not a number fails too.
bool CoordinateFits(double value) { return std::fabs(value) <= kLargestCoordinate; }

bool PointFits(Point p) { return CoordinateFits(p.x) && CoordinateFits(p.y); }

}  // namespace

std::wstring SheetExtentProblem(const CKestrolinDoc& sheet) {
  const SheetSettings& page = sheet.settings;
  if (!PageSideFits(page.width) || !PageSideFits(page.height)) {
    const std::wstring size =
        page.sizeText.empty() ? platform::FormatW(L"%d x %d", page.width, page.height) : page.sizeText;
    return platform::FormatW(L"页面大小 %s 超出了可以打印的范围：每边在 0 到 %d（%d 毫米）之间。",
                             size.c_str(), kLargestPageSide,
                             static_cast<int32_t>(kLargestPageSide / kUnitsPerMillimetre));
  }
  // An object's position; its far corner may be an extent worked out from
  // its content, as a long text's is, and is drawn clipped.
  for (const auto& object : sheet.objects) {
    const Point& p = object->point1;
    if (PointFits(p)) continue;
    return platform::FormatW(L"“%s”的位置 %s 超出了可以绘制的范围：坐标在 ±%d 毫米之内。",
                             object->GetDisplayName().c_str(), XmlPointText(p.x, p.y).c_str(),
                             static_cast<int32_t>(kLargestCoordinate / kUnitsPerMillimetre));
  }
  return {};
}
