/*
 * Keeps paper name, orientation and millimetre size in step as any of them is set, and turns them
 * into a page size in internal units. Choosing a paper or an orientation goes through
 * TurnToOrientation, while SetSize derives both names afresh from the numbers. Ok is the step that
 * changes pageWidth_ and pageHeight_ and writes the settings, so until it returns true the page
 * size handed in still stands.
 */
#include "app/page_options_model.h"

#include <algorithm>
#include <limits>

#include "platform/format.h"
#include "platform/registry.h"
#include "schematic/word_lists.h"

namespace {

constexpr size_t kCustom = PaperSizeNames.size() - 1;
constexpr int32_t kUnitsPerMillimetre = 5;
constexpr int32_t kSmallestPage = 10;
// The smallest size in millimetres gives the smallest page.
static_assert(CPageOptionsModel::kMinMillimetres == (kSmallestPage + kUnitsPerMillimetre - 1) / kUnitsPerMillimetre);

// The paper, Custom aside, whose size this is either way round; Custom for
// none.
size_t PaperOfSize(int64_t width, int64_t height) {
  // Custom is the last name, so stopping short of it keeps its own table size from matching.
  for (size_t paper = 0; paper < kCustom; ++paper) {
    const PaperSize& size = PaperSizes[paper];
    if ((width == size.width && height == size.height) || (width == size.height && height == size.width))
      return paper;
  }
  return kCustom;
}

int32_t ToInt(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Whole division shows 1052 units as 210 mm, while pageWidth_ keeps 1052. openWidth_ copies
// width_, so width_ must stay declared before it.
CPageOptionsModel::CPageOptionsModel(int32_t pageWidth, int32_t pageHeight)
    : width_(pageWidth / kUnitsPerMillimetre),
      height_(pageHeight / kUnitsPerMillimetre),
      pageWidth_(pageWidth),
      pageHeight_(pageHeight),
      openWidth_(width_),
      openHeight_(height_) {
  UpdateCodeAndOrientation();
  // A page that lies between two millimetres is no paper's.
  if (pageWidth % kUnitsPerMillimetre != 0 || pageHeight % kUnitsPerMillimetre != 0)
    code_ = std::wstring(PaperSizeNames[kCustom]);
}

void CPageOptionsModel::UpdateCodeAndOrientation() {
  orientation_ = SizesOrientation();
  code_ = std::wstring(PaperSizeNames[PaperOfSize(width_, height_)]);
}

void CPageOptionsModel::SetCode(const std::wstring& code) {
  code_ = code;
  const auto found = std::find(PaperSizeNames.begin(), PaperSizeNames.end(), code);
  // An unknown name is kept as the code but leaves size, orientation and editability alone.
  if (found == PaperSizeNames.end()) return;
  const size_t paper = static_cast<size_t>(found - PaperSizeNames.begin());
  setsDefault_ = true;
  width_ = PaperSizes[paper].width;
  height_ = PaperSizes[paper].height;
  sizeEditable_ = paper == kCustom;
  // The paper lies as the orientation row says; with no orientation named
  // there, the row follows the paper.
  if (std::find(OrientationNames.begin(), OrientationNames.end(), orientation_) == OrientationNames.end())
    orientation_ = SizesOrientation();
  else
    TurnToOrientation();
}

void CPageOptionsModel::SetOrientation(const std::wstring& orientation) {
  orientation_ = orientation;
  // Naming the orientation that the size already has turns nothing, and so does not mark a new
  // default.
  if (TurnToOrientation()) setsDefault_ = true;
}

bool CPageOptionsModel::TurnToOrientation() {
  const bool landscape = orientation_ == OrientationNames[0];
  const bool portrait = orientation_ == OrientationNames[1];
  // Both comparisons are strict, so a square never turns; 210 x 297 under the landscape name
  // becomes 297 x 210.
  if (!(landscape && width_ < height_) && !(portrait && height_ < width_)) return false;
  std::swap(width_, height_);
  return true;
}

std::wstring CPageOptionsModel::SizesOrientation() const {
  return std::wstring(height_ < width_ ? OrientationNames[0] : OrientationNames[1]);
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
  // Capping comes before scaling, so 3000 mm gives 2500 * 5 = 12500 units; 1 mm gives 5, below 10,
  // and is refused.
  const int64_t width = std::min(width_, kMaxMillimetres) * kUnitsPerMillimetre;
  const int64_t height = std::min(height_, kMaxMillimetres) * kUnitsPerMillimetre;
  if (width < kSmallestPage || height < kSmallestPage) return false;
  // The size shown at opening keeps the sheet's own, which may lie between
  // two millimetres.
  if (width_ != openWidth_) pageWidth_ = static_cast<int32_t>(width);
  // A height opened at 1052 units and left at 210 mm keeps 1052; changed to 211 it becomes 1055.
  if (height_ != openHeight_) pageHeight_ = static_cast<int32_t>(height);
  if (setsDefault_) CKestrolinRegistry::SetPageSize(pageWidth_, pageHeight_);
  CRegistry::SetString(L"PageCodeIndex", code_);
  CRegistry::SetString(L"PageOrientation", orientation_);
  // The rows are stored in millimetres without the page's cap, limited only to what 32 bits hold.
  CRegistry::SetInt(L"PageHeight", ToInt(height_));
  CRegistry::SetInt(L"PageWidth", ToInt(width_));
  return true;
}
