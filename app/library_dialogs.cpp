/*
 * Runs the library dialogs modally and carries choices from one opening to the next, separately
 * for each view. Open picks the dialog by command; the two creation dialogs start from the view's
 * remembered record and update it once confirmed, while the manager and the component editor leave
 * it alone.
 */
#include "app/library_dialogs.h"

#include "app/app_library_host.h"
#include "editor/kestrolin_view.h"
#include "editor/view_window.h"
#include "library/gui/dlg_edit_lib_device.h"
#include "library/gui/dlg_lib_manage.h"
#include "library/gui/dlg_make_device.h"
#include "library/gui/dlg_make_symbol.h"
#include "library/open_libraries.h"
#include "platform/command_ids.h"

bool CLibraryDialogs::IsLibraryDialog(int command) {
  return command == ID_LIBRARY_MANAGE || command == ID_LIBRARY_COMPONENTS ||
         command == ID_MAKE_COMPONENT || command == ID_MAKE_GRAPHIC;
}

void CLibraryDialogs::Open(int command, CKestrolinView& view, CAppLibraryHost& host) {
  wxWindow* owner = view.Window();
  // The first command of a view makes an empty record. A std::map reference stays valid while
  // other records are added, so it can be held across the modal loop.
  Remembered& remembered = remembered_[&view];
  switch (command) {
    case ID_LIBRARY_MANAGE: {
      CDlgLibManage dialog(nullptr, host);
      dialog.ShowModal();
      break;
    }
    case ID_LIBRARY_COMPONENTS: {
      CDlgEditLibDevice dialog(owner, host, host);
      dialog.ShowModal();
      break;
    }
    case ID_MAKE_COMPONENT: {
      CLibraryStoreNameSet set;
      set.ResetToNewSymbol();
      CDlgMakeDevice dialog(owner, set, FindOpenLibrary(remembered.componentLibrary),
                            MakeDeviceMode::MakeNew, view.Design(), host.Messages());
      // Cancelling, or confirming without a library, keeps the earlier path.
      if (dialog.ShowModal() == wxID_OK && dialog.Model().Library() != nullptr)
        remembered.componentLibrary = dialog.Model().Library()->Path;
      break;
    }
    case ID_MAKE_GRAPHIC: {
      // Library and component are stored together below, so an empty component means there is
      // nothing to preset yet.
      const std::wstring preset =
          remembered.graphicComponent.empty() ? std::wstring() : remembered.graphicLibrary;
      CDlgMakeSymbol dialog(owner, preset, view.ActiveSheet(), host.Messages());
      if (dialog.ShowModal() == wxID_OK && dialog.Model().ChosenLibrary() != nullptr &&
          !dialog.Model().ComponentText().empty()) {
        remembered.graphicLibrary = dialog.Model().ChosenLibrary()->Path;
        remembered.graphicComponent = dialog.Model().ComponentText();
      }
      break;
    }
    default:
      break;
  }
}
