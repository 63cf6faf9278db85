// The file view (项目管理): a docking pane listing the placed components of
// the active sheet under the bold root "元件", with a small toolbar whose
// one button (属性) answers with a message box. The component-list message
// refills it.
#pragma once

#include <wx/panel.h>

#include <map>
#include <string>

class CDrawingObject;
class wxToolBar;
class wxTreeCtrl;

namespace platform {
class IUserMessages;
}

class CFileView : public wxPanel {
 public:
  CFileView(wxWindow* parent, platform::IUserMessages& messages);

  // Empties the tree and lists the labels under the root, in map order.
  void FillComponents(std::map<CDrawingObject*, std::wstring> components);
  // The focus goes to the tree.
  void SetFocus() override;

  wxTreeCtrl& Tree() { return *tree_; }
  wxToolBar& ToolBar() { return *toolbar_; }

 private:
  void OnProperties(wxCommandEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  platform::IUserMessages& messages_;
  wxToolBar* toolbar_;
  wxTreeCtrl* tree_;
};
