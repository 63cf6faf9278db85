/*
 * Builds a pane of a toolbar above a tree and keeps the two laid out by hand, without a sizer. The
 * constructor creates both controls and binds the events; FillComponents then replaces the whole
 * tree at each call. OnSize and OnPaint belong together: one leaves a one-pixel border free around
 * the tree, the other draws the frame there.
 */
#include "app/file_view.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include "app/toolbar_icons.h"
#include "app/toolbar_resources.h"
#include "platform/command_ids.h"
#include "platform/user_messages.h"

namespace {

constexpr int kTreeId = 4;
// The tree's images: the root's and a component's.
constexpr int kRootImage = 0;
// An index into the image list, which follows the order the constructor adds the images in: 0
// folder, 1 open folder, 2 file.
constexpr int kComponentImage = 2;

}  // namespace

CFileView::CFileView(wxWindow* parent, platform::IUserMessages& messages)
    : wxPanel(parent, ID_VIEW_FILEVIEW), messages_(messages) {
  toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  toolbar_->AddTool(ToWxId(ID_PROPERTIES), L"属性", ToolbarIcon(ID_PROPERTIES),
                    wxString(ToolTipText(ID_PROPERTIES)));
  toolbar_->SetToolLongHelp(ToWxId(ID_PROPERTIES), wxString(StatusPrompt(ID_PROPERTIES)));
  // Tools added to a wxToolBar appear only once Realize has been called, so it follows the last
  // change to them.
  toolbar_->Realize();
  tree_ = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE);
  auto* images = new wxImageList(16, 16);
  for (const char* id : {wxART_FOLDER, wxART_FOLDER_OPEN, wxART_NORMAL_FILE})
    images->Add(wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(16, 16)));
  // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave it to
  // the pane.
  tree_->AssignImageList(images);
  // The toolbar's command stays with the pane.
  toolbar_->Bind(wxEVT_TOOL, &CFileView::OnProperties, this, ToWxId(ID_PROPERTIES));
  Bind(wxEVT_PAINT, &CFileView::OnPaint, this);
  Bind(wxEVT_SIZE, &CFileView::OnSize, this);
}

// The map is keyed by pointer, so the rows come in the order of the keys and not sorted by label.
void CFileView::FillComponents(std::map<CDrawingObject*, std::wstring> components) {
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot(L"元件", kRootImage, kRootImage);
  tree_->SetItemBold(root);
  for (const auto& [component, label] : components)
    tree_->AppendItem(root, wxString(label), kComponentImage, kComponentImage);
  // Expanded only after the rows are in, as a root without children has nothing to expand.
  tree_->Expand(root);
  tree_->Refresh();
}

void CFileView::SetFocus() { tree_->SetFocus(); }

void CFileView::OnProperties(wxCommandEvent&) {
  messages_.MessageBox(L"属性....", L"Kestrolin", MB_OK);
}

// The toolbar on top over the whole width, the tree below it inset by one
// pixel, with a one-pixel frame around the tree.
void CFileView::OnSize(wxSizeEvent& event) {
  // With a client area of 200 by 300 and a bar 26 high, the tree gets 198 by 272 at (1, 27), which
  // leaves one pixel free on each side. The lower limit of 0 keeps a very small pane from giving a
  // negative size.
  const wxSize client = GetClientSize();
  const int bar = toolbar_->GetBestSize().y;
  toolbar_->SetSize(0, 0, client.x, bar);
  tree_->SetSize(1, bar + 1, std::max(client.x - 2, 0), std::max(client.y - bar - 2, 0));
  event.Skip();
}

void CFileView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // The tree's rectangle grown by one pixel is the border that OnSize left free.
  const wxRect rect = tree_->GetRect().Inflate(1);
  dc.DrawRectangle(rect);
}
