#include "editor/wx_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstring>

#include "schematic/pixel_image.h"

namespace {

wxDataFormat FormatOf(ClipboardFormat format) {
  switch (format) {
    case ClipboardFormat::kDesign:
      return wxDataFormat(CWxClipboard::kDesignFormat);
    case ClipboardFormat::kMetafile:
      return wxDataFormat("image/x-emf");
    case ClipboardFormat::kBitmap:
      return wxDataFormat(wxDF_BITMAP);
    case ClipboardFormat::kText:
      break;
  }
  return wxDataFormat(wxDF_UNICODETEXT);
}

wxCustomDataObject* Block(const wxDataFormat& format, const std::vector<uint8_t>& bytes) {
  auto* object = new wxCustomDataObject(format);
  object->SetData(bytes.size(), bytes.data());
  return object;
}

}  // namespace

CWxClipboard::CWxClipboard() {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
}

bool CWxClipboard::Open() { return wxTheClipboard->Open(); }

void CWxClipboard::Close() { wxTheClipboard->Close(); }

void CWxClipboard::Put(const ClipboardCopy& content) {
  wxTheClipboard->Clear();
  auto* composite = new wxDataObjectComposite;
  if (!content.design.empty())
    composite->Add(Block(FormatOf(ClipboardFormat::kDesign), content.design), true);
  if (!content.svg.empty()) composite->Add(Block(wxDataFormat("image/svg+xml"), content.svg));
  if (!content.png.empty()) composite->Add(Block(wxDataFormat("image/png"), content.png));
  wxTheClipboard->SetData(composite);
}

// Asking the clipboard waits for its owner's answer in a loop of its own.
// While a mouse button is held (a part being dragged) the commands' states
// are asked after every move, and each answer's wait let in the next
// question: the program spent its time asking, and a slow build never came
// to show the toolbars' states. Meanwhile the last answer stands; nothing
// can be copied elsewhere while the button is held here.
bool CWxClipboard::Offers(ClipboardFormat format) {
  bool& offered = offered_.at(static_cast<size_t>(format));
  if (wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) return offered;
  if (format == ClipboardFormat::kText)
    offered = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
              wxTheClipboard->IsSupported(wxDataFormat(wxDF_TEXT));
  else
    offered = wxTheClipboard->IsSupported(FormatOf(format));
  return offered;
}

bool CWxClipboard::GetBytes(ClipboardFormat format, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  if (format == ClipboardFormat::kText) {
    wxTextDataObject text;
    if (!wxTheClipboard->GetData(text)) return false;
    const wxScopedCharBuffer utf8 = text.GetText().utf8_str();
    size_t size = std::strlen(utf8.data());
    if (size > limit) return false;
    out.assign(utf8.data(), utf8.data() + size);
    return true;
  }
  wxCustomDataObject block(FormatOf(format));
  if (!wxTheClipboard->GetData(block) || block.GetSize() > limit) return false;
  const auto* data = static_cast<const uint8_t*>(block.GetData());
  size_t size = block.GetSize();
  // Some programs end their block with a zero.
  while (size > 0 && data[size - 1] == 0) --size;
  out.assign(data, data + size);
  return true;
}

bool CWxClipboard::GetBitmap(int largestSide, int64_t largestArea, CPixelImage& out) {
  wxBitmapDataObject object;
  if (!wxTheClipboard->GetData(object)) return false;
  const wxBitmap& bitmap = object.GetBitmap();
  const int width = bitmap.GetWidth();
  const int height = bitmap.GetHeight();
  if (!bitmap.IsOk() || width > largestSide || height > largestSide ||
      int64_t{width} * height > largestArea || !out.Create(width, height))
    return false;
  const wxImage image = bitmap.ConvertToImage();
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, rgb += 3)
      out.SetPixel(x, y, uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
  return true;
}
