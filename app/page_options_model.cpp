#include "app/page_options_model.h"

#include <algorithm>
#include <limits>

#include "platform/format.h"
#include "platform/registry.h"
#include "schematic/word_lists.h"

namespace {

constexpr size_t kCustom = PaperSizeNames.size() - 1;
constexpr int64_t kMaxMillimetres = 2500;
constexpr int32_t kUnitsPerMillimetre = 5;
constexpr int32_t kSmallestPage = 10;
// The smallest size, in millimetres, that gives a page.
constexpr int64_t kMinMillimetres = (kSmallestPage + kUnitsPerMillimetre - 1) / kUnitsPerMillimetre;

int32_t ToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

CPageOptionsModel::CPageOptionsModel(int32_t pageWidth, int32_t pageHeight)
    : width_(pageWidth / kUnitsPerMillimetre),
      height_(pageHeight / kUnitsPerMillimetre),
      pageWidth_(pageWidth),
      pageHeight_(pageHeight),
      openWidth_(width_),
      openHeight_(height_) {
  UpdateCodeAndOrientation();
}

void CPageOptionsModel::UpdateCodeAndOrientation() {
  orientation_ = std::wstring(height_ < width_ ? OrientationNames[0] : OrientationNames[1]);
  code_ = std::wstring(PaperSizeNames[kCustom]);
}

void CPageOptionsModel::SetCode(const std::wstring& code) {
  code_ = code;
  const auto found = std::find(PaperSizeNames.begin(), PaperSizeNames.end(), code);
  if (found == PaperSizeNames.end()) return;
  const size_t paper = static_cast<size_t>(found - PaperSizeNames.begin());
  setsDefault_ = true;
  width_ = PaperSizes[paper].width;
  height_ = PaperSizes[paper].height;
  sizeEditable_ = paper == kCustom;
}

void CPageOptionsModel::SetOrientation(const std::wstring& orientation) {
  orientation_ = orientation;
  const bool landscape = orientation == OrientationNames[0];
  const bool portrait = orientation == OrientationNames[1];
  if ((landscape && width_ < height_) || (portrait && height_ < width_)) {
    std::swap(width_, height_);
    setsDefault_ = true;
  }
}

void CPageOptionsModel::SetSize(int64_t width, int64_t height) {
  width_ = width;
  height_ = height;
  UpdateCodeAndOrientation();
}

std::wstring CPageOptionsModel::SizeNote(std::wstring_view row, int64_t millimetres) {
  const std::wstring name(row);
  if (millimetres < kMinMillimetres)
    return platform::FormatW(L"%s不能小于%lld毫米：按“确定”时页面大小不会改变。", name.c_str(),
                             static_cast<long long>(kMinMillimetres));
  if (millimetres > kMaxMillimetres)
    return platform::FormatW(L"%s大于%lld毫米：页面按%lld毫米设置。", name.c_str(),
                             static_cast<long long>(kMaxMillimetres), static_cast<long long>(kMaxMillimetres));
  return {};
}

bool CPageOptionsModel::Ok() {
  const int64_t width = std::min(width_, kMaxMillimetres) * kUnitsPerMillimetre;
  const int64_t height = std::min(height_, kMaxMillimetres) * kUnitsPerMillimetre;
  if (width < kSmallestPage || height < kSmallestPage) return false;
  // The size shown at opening keeps the sheet's own, which may lie between
  // two millimetres.
  if (width_ != openWidth_) pageWidth_ = static_cast<int32_t>(width);
  if (height_ != openHeight_) pageHeight_ = static_cast<int32_t>(height);
  if (setsDefault_) CKestrolinRegistry::SetPageSize(pageWidth_, pageHeight_);
  CRegistry::SetString(L"PageCodeIndex", code_);
  CRegistry::SetString(L"PageOrientation", orientation_);
  CRegistry::SetInt(L"PageHeight", ToInt(height_));
  CRegistry::SetInt(L"PageWidth", ToInt(width_));
  return true;
}
