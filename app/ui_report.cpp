/*
 * Writes the state of the main frame as lines of text, each starting with a word that tells what
 * it describes. DescribeMainFrame first has the menu and window states updated, then appends the
 * sections in a fixed order: menus, toolbars, status fields, panes, row counts, finder, active
 * view, focus and output lists. The helpers append to one shared string, except DescribeFocus and
 * DescribeMenuBar, which return their own. Parts that depend on an active view, a sheet or a
 * selected output page are left out when there is none.
 */
#include "app/ui_report.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "app/docking_panes.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/toolbar_resources.h"
#include "app/user_toolbars.h"
#include "document/kestrolin_doc.h"
#include "editor/kestrolin_view.h"
#include "editor/view_window.h"
#include "library/gui/get_find_wnd.h"
#include "platform/command_ids.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/model_table_wnd.h"
#include "simulation/gui/output_wnd.h"

namespace {

// Recurses into submenus, one level deeper each time. The depth sets the indent, two spaces a
// level, so the items of a top menu (depth 1) start after two spaces and those of its submenus
// after four.
void DescribeMenu(wxMenu& menu, int depth, wxString& out) {
  const wxString indent(' ', 2 * depth);
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out << indent << "separator\n";
    } else if (item->IsSubMenu()) {
      out << indent << "menu " << item->GetItemLabel() << "\n";
      DescribeMenu(*item->GetSubMenu(), depth + 1, out);
    } else {
      wxString label = item->GetItemLabel();
      // The tab between text and shortcut becomes a backslash and a "t", so the label holds no
      // real tab in the report.
      label.Replace("\t", "\\t");
      out << indent << "item " << FromWxId(item->GetId())
          << (item->IsEnabled() ? " enabled" : " disabled")
          << (item->IsCheckable() && item->IsChecked() ? " checked " : " ") << label << "\n";
    }
  }
}

// Any direction other than the four sides, including the centre itself, is reported as "centre".
const char* SideName(int direction) {
  switch (direction) {
    case wxAUI_DOCK_LEFT:
      return "left";
    case wxAUI_DOCK_RIGHT:
      return "right";
    case wxAUI_DOCK_BOTTOM:
      return "bottom";
    case wxAUI_DOCK_TOP:
      return "top";
    default:
      return "centre";
  }
}

// The toolbar's buttons: command ids, "+" enabled or "-" disabled, "|" for
// separators.
void DescribeTools(wxAuiToolBar& toolbar, wxString& out) {
  for (size_t i = 0; i < toolbar.GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = toolbar.FindToolByIndex(static_cast<int>(i));
    if (tool->GetKind() == wxITEM_SEPARATOR)
      out << " |";
    else
      out << " " << FromWxId(tool->GetId())
          << (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED ? "-" : "+");
  }
  out << "\n";
}

// Where the keys go: the finder's search box or result list, the active
// design window's view, or another window named by its class.
wxString DescribeFocus(CMainFrame& frame) {
  // Compared by identity below, so focus in a child of one of these windows does not count as the
  // window itself and falls through to the class name.
  const wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr) return "none";
  CGetFindWnd& finder = frame.Finder();
  if (focus == &finder.SearchBox()) return "finder search";
  if (focus == &finder.ResultList()) return "finder list";
  if (CKestrolinView* view = frame.ActiveView(); view != nullptr && focus == view->Window())
    return "view";
  // The name comes from wxWidgets' run-time class information; a class that declares none of its
  // own is reported under its nearest base that does.
  return focus->GetClassInfo()->GetClassName();
}

}  // namespace

// Reads the item states as they are. A caller that needs current ones must update the menus first,
// as DescribeMainFrame does.
wxString DescribeMenuBar(wxMenuBar& menu_bar) {
  wxString out;
  for (size_t i = 0; i < menu_bar.GetMenuCount(); ++i) {
    out << "menu " << menu_bar.GetMenuLabel(i) << "\n";
    DescribeMenu(*menu_bar.GetMenu(i), 1, out);
  }
  return out;
}

wxString DescribeMainFrame(CMainFrame& frame) {
  wxMenuBar& menu_bar = *frame.GetMenuBar();
  // This must come before DescribeMenuBar: the enabled and checked states are refreshed by update
  // events, and without them the report would show those of the last refresh.
  for (size_t i = 0; i < menu_bar.GetMenuCount(); ++i) menu_bar.GetMenu(i)->UpdateUI(&frame);
  frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxString out = DescribeMenuBar(menu_bar);

  for (const ToolbarDef& def : MainFrameToolbars()) {
    // The cast is unchecked, so the pane of each standard toolbar must already hold its
    // wxAuiToolBar when the report is made.
    auto* toolbar = static_cast<wxAuiToolBar*>(frame.Pane(def.resource).window);
    out << "toolbar " << def.title << ":";
    DescribeTools(*toolbar, out);
  }
  for (const UserToolbar& def : frame.UserToolbars().Toolbars()) {
    out << "user toolbar " << def.id << (frame.IsToolbarShown(def.id) ? " shown " : " hidden ")
        << def.title << ":";
    DescribeTools(*frame.UserToolbarWindow(def.id), out);
  }

  CMainStatusBar& status = frame.MainStatusBar();
  for (int i = 0; i < status.GetFieldsCount(); ++i)
    out << "status " << i << " " << status.GetStatusText(i) << "\n";

  for (const DockingPaneDef& def : DockingPanes()) {
    const wxAuiPaneInfo& pane = frame.Pane(def.id);
    out << "pane " << def.id << (pane.IsShown() ? " shown " : " hidden ")
        << SideName(pane.dock_direction) << " " << pane.caption << "\n";
  }

  // How many rows the table panes' grids and the output pane's shown list
  // have room for.
  const std::pair<int, ModelTableKind> tables[] = {{ID_VIEW_REGISTERWND, ModelTableKind::Registers},
                                                   {ID_VIEW_MEMORYWND, ModelTableKind::Memory},
                                                   {ID_VIEW_COMMANDWND, ModelTableKind::Instructions}};
  for (const auto& [id, kind] : tables) {
    wxPropertyGrid& grid = frame.TablePane(kind).Grid();
    // Whole rows only: a client height of 200 with rows of 22 gives 9, and the 2 pixels left over
    // do not count. The lower bound of 1 prevents a division by zero if the grid reports no row
    // height.
    out << "rows " << id << " " << grid.GetClientSize().y / std::max(1, grid.GetRowHeight()) << "\n";
  }
  wxAuiNotebook& outputTabs = frame.OutputPane().Tabs();
  // With no page selected there is no "rows" line for the output pane.
  if (const int page = outputTabs.GetSelection(); page != wxNOT_FOUND)
    out << "rows " << ID_VIEW_OUTPUTWND << " "
        << static_cast<wxListBox*>(outputTabs.GetPage(static_cast<size_t>(page)))->GetCountPerPage()
        << "\n";

  CGetFindWnd& finder = frame.Finder();
  out << "finder library:";
  // The library lines are joined on one report line, while each search result below gets a line of
  // its own.
  for (const CListModel::Line& line : finder.Model().Combo().Lines()) out << " " << line.text;
  out << "\n";
  out << "finder search " << finder.SearchBox().GetValue() << "\n";
  for (const CListModel::Line& line : finder.Model().Results().Lines())
    out << "finder line " << line.text << "\n";
  const wxRect list = finder.ResultList().GetScreenRect();
  out << "finder list " << list.x << " " << list.y << " " << list.width << " " << list.height
      << "\n";

  if (CKestrolinView* view = frame.ActiveView(); view != nullptr && view->Window() != nullptr) {
    const wxWindow& window = *view->Window();
    // The client area's origin in screen coordinates; together with the client size it gives the
    // area without borders and scroll bars.
    const wxPoint corner = window.ClientToScreen(wxPoint(0, 0));
    const wxSize client = window.GetClientSize();
    out << "view " << view->GetDocument()->GetUserReadableName() << " " << corner.x << " "
        << corner.y << " " << client.x << " " << client.y << "\n";
    if (const CKestrolinDoc* sheet = view->ActiveSheet(); sheet != nullptr) {
      const CDrawingObject* tool = sheet->GetCurrentTool();
      out << "sheet tool ";
      if (tool != nullptr)
        out << tool->GetType() << "\n";
      else
        out << "none\n";
      out << "sheet objects " << sheet->objects.size() << "\n";
    }
  }
  out << "focus " << DescribeFocus(frame) << "\n";

  wxAuiNotebook& tabs = frame.OutputPane().Tabs();
  // Covers every output page, not just the selected one. The entries of a list are joined by
  // spaces on one line, so an entry that contains spaces cannot be told apart from two entries.
  for (size_t page = 0; page < tabs.GetPageCount(); ++page) {
    auto* list = static_cast<COutputList*>(tabs.GetPage(page));
    out << "output " << tabs.GetPageText(page) << ":";
    for (unsigned line = 0; line < list->GetCount(); ++line) out << " " << list->GetString(line);
    out << "\n";
  }
  return out;
}
