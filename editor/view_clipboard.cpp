/*
 * Moves drawing objects between the sheet and the clipboard, a picture file or a component's part.
 * Copy writes the selection out through DesignBytes; Cut is a Copy followed by a delete in an undo
 * step. Paste picks one branch by the format offered: design XML and text go through PasteDesign,
 * metafiles and bitmaps become a picture object that PlacePicture adds. Both ways end in
 * StartBlockPlacement, which needs the new objects to be selected already and the edit tracker to
 * be gone.
 */
#include "editor/view_clipboard.h"

#include <memory>

#include "document/kestrolin_doc.h"
#include "document/stream_clipboard.h"
#include "document/xml_writer.h"
#include "editor/view_commands.h"
#include "platform/user_messages.h"
#include "schematic/draw_block_import.h"
#include "schematic/draw_edit_item.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_method.h"
#include "schematic/emf_player.h"
#include "schematic/image_metafile.h"
#include "schematic/image_png.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/object_kinds.h"

namespace {

constexpr int32_t kDeleteCommand = 32825;
constexpr wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr wchar_t kCannotPaste[] = L"无法粘贴";
constexpr wchar_t kApplicationTitle[] = L"Kestrolin";
constexpr wchar_t kConfirmBreak[] = L"确定要打散元件吗？";
constexpr wchar_t kNotice[] = L"提示";
// A metafile's picture is pasted this high.
constexpr int64_t kMetafileHeight = 100;

// Hands the selected objects to a new block placement; the sheet has no
// tool.
void StartBlockPlacement(CKestrolinDoc& sheet) {
  // The sheet takes the tool over, so a plain pointer is kept to begin the placement once the tool
  // is in place.
  auto block = std::make_unique<CDrawBlockImport>(&sheet);
  CDrawBlockImport* placing = block.get();
  sheet.SetCurrentTool(std::move(block));
  placing->BeginPlacement();
}

}  // namespace

CViewClipboard::CViewClipboard(IViewCommandHost& host, IClipboard& clipboard)
    : host_(host), clipboard_(clipboard) {}

// Copy and Cut go on only when this is true; Cut's static_cast of the current tool to
// CDrawEditItem depends on it.
bool CViewClipboard::TrackerIsTool(CKestrolinDoc& sheet) const {
  const CDrawingObject* tool = sheet.GetCurrentTool();
  return tool != nullptr && tool->GetType() == object_kinds::kEditItem.typeCode;
}

bool CViewClipboard::CanPaste() {
  for (ClipboardFormat format : {ClipboardFormat::kDesign, ClipboardFormat::kMetafile,
                                 ClipboardFormat::kBitmap, ClipboardFormat::kText})
    if (clipboard_.Offers(format)) return true;
  return false;
}

std::vector<uint8_t> CViewClipboard::DesignBytes(CKestrolinDoc& sheet) {
  // Marks left by an earlier write would count as used, so they are cleared before the objects
  // mark theirs.
  sheet.options.ClearResourceUsedMarks();
  CStreamClipboard stream;
  {
    // The inner block ends the writer's life before GetBytes, so whatever it still does at its end
    // comes before the bytes are taken.
    CXMLWriter writer(stream);
    writer.WriteRaw(kDeclaration);
    // Every object marks its resources, so that a paste elsewhere finds
    // them; only the selected objects are written.
    sheet.WriteSheetXml(writer, sheet.ListObjects(false), true, true, true, false);
  }
  return stream.GetBytes();
}

void CViewClipboard::Copy() {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr || !TrackerIsTool(*sheet) || sheet->selection.empty()) return;
  if (!clipboard_.Open()) return;
  ClipboardCopy content;
  SheetPicture picture;
  // Without a picture the svg and png parts stay empty, and the design is put on the clipboard
  // alone.
  if (sheet->CopyAsMetafile(picture)) {
    content.svg = std::move(picture.svg);
    content.png = std::move(picture.png);
  }
  content.design = DesignBytes(*sheet);
  clipboard_.Put(content);
  clipboard_.Close();
}

void CViewClipboard::Cut() {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr || !TrackerIsTool(*sheet)) return;
  // The tracker's edit is ended first, so that Copy writes the objects in their finished state.
  static_cast<CDrawEditItem*>(sheet->GetCurrentTool())->EndEdit();
  Copy();
  sheet->StartUndoStep();
  sheet->DeleteSelection();
  host_.InvalidateView();
}

void CViewClipboard::PasteDesign(CKestrolinDoc& sheet, const std::vector<uint8_t>& bytes) {
  sheet.StartUndoStep();
  sheet.SetEditTool();
  CStreamClipboard stream;
  stream.SetBytes(bytes.data(), bytes.size());
  // No tool may be set while the pasted objects are selected: a tracker replaced later, by the
  // block placement, would empty the selection as it ends. When the stream cannot be read, the
  // tracker is put back and no placement starts.
  sheet.SetCurrentTool(nullptr);
  if (!sheet.PasteFromStream(stream)) {
    sheet.SetEditTool();
    return;
  }
  sheet.OnPasted();
  StartBlockPlacement(sheet);
}

void CViewClipboard::PlacePicture(CKestrolinDoc& sheet, std::unique_ptr<CDrawMetaFile> object) {
  object->awaitingFirstClick = false;
  // Kept for Select, because the owning pointer is handed to AddObject before that.
  CDrawingObject* placed = object.get();
  // The edit tracker's end would empty the selection.
  sheet.SetCurrentTool(nullptr);
  // The picture's arrival is an undo step of its own.
  sheet.StartUndoStep();
  // AddObject is given a named unique_ptr of the base class, so the derived pointer is moved into
  // one first.
  std::unique_ptr<CDrawingObject> added = std::move(object);
  sheet.AddObject(added);
  sheet.ClearSelection();
  sheet.Select(placed);
  StartBlockPlacement(sheet);
}

std::unique_ptr<CDrawMetaFile> CViewClipboard::PictureObject(CKestrolinDoc& sheet,
                                                             std::unique_ptr<CSheetImage> image,
                                                             int64_t width, int64_t height) {
  auto object = std::make_unique<CDrawMetaFile>(&sheet);
  object->picture = AddPicture(sheet.options.pictures, std::move(image));
  // With point1 at (30, 30), a picture of 200 x 100 gets its second corner at (230, 130).
  object->point2 = {object->point1.x + static_cast<double>(width),
                    object->point1.y + static_cast<double>(height)};
  return object;
}

void CViewClipboard::Paste() {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr || !clipboard_.Open()) return;
  std::vector<uint8_t> bytes;
  // The first format offered decides the branch for good: a metafile that cannot be read is not
  // followed by a try at the bitmap. Each branch comes down to Close at the end, and the message
  // appears only when none of the four formats is offered.
  if (clipboard_.Offers(ClipboardFormat::kDesign)) {
    // Data over the limit is not read: the paste then reads nothing.
    clipboard_.GetBytes(ClipboardFormat::kDesign, kLargestBlock, bytes);
    PasteDesign(*sheet, bytes);
  } else if (clipboard_.Offers(ClipboardFormat::kMetafile)) {
    int64_t width = 0;
    int64_t height = 0;
    if (clipboard_.GetBytes(ClipboardFormat::kMetafile, kLargestBlock, bytes) &&
        CEmfPlayer::FrameSize(bytes.data(), bytes.size(), width, height)) {
      auto image = std::make_unique<CImageMetafile>();
      image->SetData(std::move(bytes));
      // As high as kMetafileHeight, as wide as the frame's proportions make it.
      const int64_t placedWidth = height > 0 ? kMetafileHeight * width / height : kMetafileHeight;
      // A frame 300 wide and 200 high gives 100 * 300 / 200 = 150, so it is placed 150 x 100; a
      // frame of height 0 is placed 100 x 100.
      PlacePicture(*sheet, PictureObject(*sheet, std::move(image), placedWidth, kMetafileHeight));
    }
  } else if (clipboard_.Offers(ClipboardFormat::kBitmap)) {
    CPixelImage bitmap;
    auto image = std::make_unique<CImagePNG>();
    if (clipboard_.GetBitmap(kLargestBitmapSide, kLargestBitmapArea, bitmap) &&
        image->FromBitmap(bitmap)) {
      // The size is read before the image is moved away. FitWithinLargest is given only these two
      // numbers, not the image.
      const PictureSize size = image->GetSize();
      int64_t width = size.width;
      int64_t height = size.height;
      CDrawMetaFile::FitWithinLargest(width, height);
      PlacePicture(*sheet, PictureObject(*sheet, std::move(image), width, height));
    }
  } else if (clipboard_.Offers(ClipboardFormat::kText)) {
    // Any text is tried as a design; when PasteFromStream turns it down, PasteDesign leaves the
    // sheet with the edit tracker and nothing to place.
    clipboard_.GetBytes(ClipboardFormat::kText, kLargestBlock, bytes);
    PasteDesign(*sheet, bytes);
  } else {
    host_.Messages().MessageBox(kCannotPaste, kApplicationTitle, MB_OK);
  }
  clipboard_.Close();
}

void CViewClipboard::InsertPicture() {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr) return;
  // Done before the file is asked for, so a cancelled choice or a picture that fails to load
  // leaves the sheet with the edit tracker.
  sheet->SetEditTool();
  std::wstring path;
  if (!host_.ChoosePictureFile(path)) return;
  auto object = std::make_unique<CDrawMetaFile>(sheet);
  if (!object->LoadPicture(path, host_.Messages())) return;
  object->FitSize();
  PlacePicture(*sheet, std::move(object));
}

bool CViewClipboard::BreakComponent() {
  CKestrolinDoc* sheet = host_.Sheet();
  if (sheet == nullptr || sheet->selection.size() != 1) return false;
  CDrawingObject* selected = *sheet->selection.begin();
  if (selected->GetType() != object_kinds::kMethod.typeCode) return false;
  if (host_.Messages().MessageBox(kConfirmBreak, kNotice, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  // The copies are made while the component is still there; the delete below takes it out of the
  // sheet.
  CKestrolinDoc::ObjectList copies =
      sheet->PlacedPartGraphics(static_cast<CDrawMethod&>(*selected));
  CDrawingObject* tool = sheet->GetCurrentTool();
  if (tool != nullptr) tool->ApplyEditCommand(kDeleteCommand, host_.LastPoint());
  for (auto& copy : copies) {
    // Taken before AddObject, which may leave `copy` empty.
    CDrawingObject* added = copy.get();
    sheet->AddObject(copy);
    added->Invalidate(1);
  }
  return true;
}
