/*
 * Loads picture files into a sheet's picture table and places, sizes, saves and draws a box that
 * shows one entry of it. LoadPicture picks a picture class from the file extension, adds the
 * result to the table and keeps its index in `picture`; FitSize can then set the box from the
 * pixel size, and Draw looks the entry up again at each call. Decoded pixels are a budget shared
 * by the pictures of a whole design, so FitSize and Draw both call AllowPixels before they use the
 * picture. An index read from a file passes through MapFileIndex before use.
 */
#include "schematic/draw_meta_file.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/file_bytes.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "schematic/context.h"
#include "schematic/image_jpeg.h"
#include "schematic/image_metafile.h"
#include "schematic/image_png.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/object_kinds.h"
#include "schematic/picture_limits.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr wchar_t kUnknownType[] = L"Unknown image file type";
constexpr wchar_t kCannotOpen[] = L"Cannot open file";
constexpr wchar_t kUnreadable[] = L"图片文件“%s”无法读取：文件是空的，或者不是 %s 图片。";

void Tell(platform::IUserMessages& messages, const std::wstring& text) {
  messages.MessageBox(text, L"Kestrolin", MB_OK | MB_ICONWARNING);
}

// The file name's extension from its last ".", in lower case; empty when the
// name has none. Folders are not looked at: a "." in a folder's name is not
// an extension.
std::wstring ExtensionOf(const std::wstring& path) {
  // find_last_of gives npos when there is no "/", and npos + 1 wraps to 0, so a bare file name
  // starts at 0. For "a.b/c" the name starts at 4 and the last dot is at 1, so the result is
  // empty.
  const size_t nameStart = path.find_last_of(L'/') + 1;
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || dot < nameStart) return {};
  std::wstring extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

// The whole file; false when it is not a regular file or cannot be read.
bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes) {
  try {
    return platform::ReadFileBytes(platform::WideToUtf8(path), kMaxSheetPictureFileBytes, bytes) ==
           platform::FileRead::Read;
  } catch (const platform::ConversionError&) {
    return false;
  }
}

// Calls `visit` with every picture of the sheet's design (of the sheet
// alone when it belongs to none).
template <typename Visit>
void ForEachDesignPicture(const CKestrolinDoc& sheet, Visit visit) {
  // The table object in options is itself the first entry of its linked list, so the walk starts
  // at its address. Entries without a picture are passed over.
  const auto visitSheet = [&](const CKestrolinDoc& one) {
    for (const CDocResource* entry = &one.options.pictures; entry != nullptr;
         entry = entry->Next())
      if (const auto& picture = static_cast<const ListOfMetaFiles*>(entry)->picture) visit(*picture);
  };
  const int count = sheet.owner != nullptr ? sheet.owner->GetSheetCount() : 0;
  if (count == 0) visitSheet(sheet);
  for (int i = 0; i < count; ++i)
    if (const CKestrolinDoc* one = sheet.owner->GetSheet(i)) visitSheet(*one);
}

// Gives the picture what its design's budget leaves it; answers the pixels
// the design's other pictures hold decoded.
uint64_t AllowPixels(const CKestrolinDoc& sheet, CSheetImage& picture) {
  uint64_t used = 0;
  // The picture's own pixels are left out, or redrawing one already decoded would charge it
  // against itself.
  ForEachDesignPicture(sheet, [&](const CSheetImage& other) {
    if (&other != &picture) used += other.DecodedPixels();
  });
  // The inner min keeps the unsigned subtraction from wrapping: once the others hold the whole
  // budget or more, the allowance is 0.
  picture.SetPixelAllowance(kDesignPicturePixels - std::min(used, kDesignPicturePixels));
  return used;
}

// "第 2 页“名称”", or "第 2 页" for a sheet without a name (as a new
// design's is): the sheet as the user knows it.
std::wstring SheetTitle(const CKestrolinDoc& sheet) {
  const std::wstring name = sheet.GetName();
  const std::wstring quoted = name.empty() ? L"" : L"“" + name + L"”";
  const int count = sheet.owner != nullptr ? sheet.owner->GetSheetCount() : 0;
  // The page number is the sheet's position among its owner's sheets, counted from 1; a sheet not
  // found there falls through to its quoted name or 本页.
  for (int i = 0; i < count; ++i)
    if (sheet.owner->GetSheet(i) == &sheet) return platform::FormatW(L"第 %d 页%s", i + 1, quoted.c_str());
  return name.empty() ? L"本页" : quoted;
}

// Expects the lower-case extension with its dot, as ExtensionOf returns it, and answers null for
// any other text. ".bmp" is absent because LoadPicture handles it before calling.
std::unique_ptr<CSheetImage> PictureFor(const std::wstring& extension) {
  if (extension == L".png") return std::make_unique<CImagePNG>();
  if (extension == L".jpeg" || extension == L".jpg" || extension == L".jpe")
    return std::make_unique<CImageJpeg>();
  if (extension == L".emf") return std::make_unique<CImageMetafile>();
  return nullptr;
}

// An empty file, or one that is no picture of its kind, would be placed as
// a picture of no size: a bitmap picture must have a header.
bool IsUnreadableBitmap(const CSheetImage& picture) {
  const auto* bitmap = dynamic_cast<const CImageBitmap*>(&picture);
  return bitmap != nullptr && !bitmap->IsReadable();
}

}  // namespace

CDrawMetaFile::CDrawMetaFile(CKestrolinDoc* sheet) : CDrawRectOutline(sheet) {
  awaitingFirstClick = true;
  point1 = {30, 30};
  point2 = {130, 130};
}

std::unique_ptr<CDrawingObject> CDrawMetaFile::Clone() const {
  return std::make_unique<CDrawMetaFile>(*this);
}

int CDrawMetaFile::LoadBinary(CStream& stream) {
  CDrawingObject::LoadBinary(stream);
  uint16_t stored = 0;
  const int got = ReadStreamUInt16(stream, stored);
  // The index is read as 16 unsigned bits and cast back to signed, so 0xFFFF reaches MapFileIndex
  // as -1.
  picture = document->options.pictures.MapFileIndex(static_cast<int16_t>(stored));
  return got;
}

void CDrawMetaFile::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(object_kinds::kMetaFile.element);
  writer.AddAttribute(L"a", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"b", XmlPointText(point2.x, point2.y));
  writer.AddAttribute(L"id", platform::FormatW(L"%d", picture));
  writer.CloseTag();
}

void CDrawMetaFile::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"a", point1.x, point1.y);
  ReadPointAttribute(reader, L"b", point2.x, point2.y);
  ReadXmlShortAttribute(reader, L"id", picture);
  // Until this line `picture` holds the file's index, so the mapping must run once, after the
  // attribute is read.
  picture = document->options.pictures.MapFileIndex(picture);
}

std::wstring CDrawMetaFile::GetDisplayName() const {
  return std::wstring(object_kinds::kMetaFile.displayName);
}

int32_t CDrawMetaFile::GetType() const { return object_kinds::kMetaFile.typeCode; }

void CDrawMetaFile::MarkResourcesUsed() const { document->options.pictures.MarkUsed(picture); }

void CDrawMetaFile::Draw(CContext& context, int32_t, int32_t, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  ListOfMetaFiles& entry = ResolveEntry(document->options.pictures, picture);
  CSheetImage* image = entry.picture.get();
  // The allowance is worked out afresh at each drawing, because it depends on what the other
  // pictures hold decoded at that moment.
  const uint64_t used = image != nullptr ? AllowPixels(*document, *image) : 0;
  context.DrawPicture(image, {point1.x, point1.y, point2.x, point2.y});
  if (image == nullptr) return;
  // Told once, where the window, a rendering or a printout can show it.
  if (const std::optional<PictureSize> size = image->TakeLeftOut(); size && document->owner) {
    document->owner->ReportError(platform::FormatW(
        L"%s的图片 %d（%d×%d 像素）未显示：一个设计中的图片合计不能超过 %llu 像素，"
        L"其余图片已占用 %llu 像素。",
        SheetTitle(*document).c_str(), entry.index, size->width, size->height,
        static_cast<unsigned long long>(kDesignPicturePixels),
        static_cast<unsigned long long>(used)));
  }
}

bool CDrawMetaFile::PlaceFinish(Point, Point) { return PlaceBoxFinish(); }

CDrawingObject* CDrawMetaFile::CommitCopy() {
  // The copy is taken before the tool is reset, so it keeps the state of the finished placement,
  // while the tool waits for its next first click with the same picture index.
  auto copy = std::make_unique<CDrawMetaFile>(*this);
  awaitingFirstClick = true;
  return CommitToSheet(std::move(copy));
}

int32_t CDrawMetaFile::GetPlaceCommand() const { return object_kinds::kMetaFile.placeCommand; }

bool CDrawMetaFile::LoadPicture(const std::wstring& path, platform::IUserMessages& messages) {
  const std::wstring extension = ExtensionOf(path);
  if (extension.empty()) {
    Tell(messages, kUnknownType);
    return false;
  }
  std::unique_ptr<CSheetImage> image;
  if (extension == L".bmp") {
    auto bitmap = std::make_unique<CImagePNG>();
    std::wstring error;
    if (!bitmap->LoadBmpFile(path, error)) {
      if (!error.empty()) Tell(messages, error);
      return false;
    }
    image = std::move(bitmap);
  } else {
    std::vector<uint8_t> bytes;
    // The file is read before its extension is matched, so an unreadable file of an unknown type
    // is reported as one that cannot be opened.
    if (!ReadWholeFile(path, bytes)) {
      Tell(messages, kCannotOpen);
      return false;
    }
    image = PictureFor(extension);
    if (!image) {
      Tell(messages, kUnknownType);
      return false;
    }
    image->SetData(std::move(bytes));
    if (IsUnreadableBitmap(*image)) {
      Tell(messages, platform::FormatW(kUnreadable, path.c_str(), image->GetTypeName().c_str()));
      return false;
    }
  }
  picture = AddPicture(document->options.pictures, std::move(image));
  return true;
}

// Multiplying before dividing keeps the precision that integers allow; the quotient is truncated.
// The height test uses the already reduced values: 1000 x 3000 becomes 500 x 1500 in the first
// step, then 166 x 500 in the second.
void CDrawMetaFile::FitWithinLargest(int64_t& width, int64_t& height) {
  if (width > kLargestFit) {
    height = height * kLargestFit / width;
    width = kLargestFit;
  }
  if (height > kLargestFit) {
    width = width * kLargestFit / height;
    height = kLargestFit;
  }
}

void CDrawMetaFile::FitSize() {
  CSheetImage* image = ResolveEntry(document->options.pictures, picture).picture.get();
  // Without a picture the box keeps its present size.
  if (image == nullptr) return;
  AllowPixels(*document, *image);
  const PictureSize size = image->GetSize();
  int64_t w = size.width;
  int64_t h = size.height;
  FitWithinLargest(w, h);
  point2 = {point1.x + static_cast<double>(w), point1.y + static_cast<double>(h)};
}
