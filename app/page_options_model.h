// The rules of the page dialog, without a window: the paper code, the
// orientation and the size in millimetres that its rows show, what a
// chosen paper, a chosen orientation or an edited size change, and what OK
// stores. The three rows agree whichever is changed first. The dialog
// opens on the sheet's own size, named by its paper either way round, so OK
// without an edit keeps the page as it is. The dialog binds a property grid
// to it (app/dlg_page_options).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CPageOptionsModel {
 public:
  enum RowId { kCodeRow = 1, kOrientationRow = 2, kWidthRow = 3, kHeightRow = 4 };
  // Where the size rows' spin buttons step, in millimetres.
  static constexpr int32_t kSpinMin = 50;
  static constexpr int32_t kWidthSpinMax = 300;
  static constexpr int32_t kHeightSpinMax = 200;
  // The sizes a page takes, in millimetres: OK refuses a smaller one and
  // takes a larger one as the largest.
  static constexpr int64_t kMinMillimetres = 2;
  static constexpr int64_t kMaxMillimetres = 2500;

  // The sheet's page size, in internal units (1/5 mm).
  CPageOptionsModel(int32_t pageWidth, int32_t pageHeight);

  const std::wstring& Code() const { return code_; }
  const std::wstring& Orientation() const { return orientation_; }
  int64_t Width() const { return width_; }
  int64_t Height() const { return height_; }
  // Whether the size rows may be edited: not while a standard paper is
  // chosen.
  bool SizeEditable() const { return sizeEditable_; }
  // Whether the size becomes the default page size of new sheets on OK.
  bool SetsDefaultSize() const { return setsDefault_; }

  // The code row changed: a paper name gives that paper's size, lying as
  // the orientation row says.
  void SetCode(const std::wstring& code);
  // The orientation row changed: the size turns to match it.
  void SetOrientation(const std::wstring& orientation);
  // A size row changed: the orientation follows the size, and the code
  // names the paper of that size either way round ("Custom" for none).
  void SetSize(int64_t width, int64_t height);

  // What becomes of a size typed into the row named `row` (宽度 or 高度),
  // told to the user: empty when it is taken as typed.
  static std::wstring SizeNote(std::wstring_view row, int64_t millimetres);

  // OK: false when the page would be smaller than 2 mm, and then nothing is
  // stored. Otherwise the settings keep the rows (and the default page size
  // when a paper or orientation was chosen) and PageWidth/PageHeight give
  // the sheet's new size in internal units.
  bool Ok();
  int32_t PageWidth() const { return pageWidth_; }
  int32_t PageHeight() const { return pageHeight_; }

 private:
  void UpdateCodeAndOrientation();
  // Swaps the size when it lies against the orientation row; false when it
  // does not (or the row names neither orientation).
  bool TurnToOrientation();
  // "水平" for a size wider than high, else "垂直".
  std::wstring SizesOrientation() const;

  std::wstring code_;
  std::wstring orientation_;
  int64_t width_;
  int64_t height_;
  bool sizeEditable_ = true;
  bool setsDefault_ = false;
  int32_t pageWidth_;
  int32_t pageHeight_;
  // The size shown at opening, and the sheet's exact size it stands for.
  const int64_t openWidth_;
  const int64_t openHeight_;
};
