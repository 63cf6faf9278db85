// The commands of a design window's view and the rules that enable them:
// undo and redo, delete, the vertex edits of the tools, rotate and mirror,
// the drawing order, select all, the drawing tools, the grid and snap, the
// component finder's two commands, the design dialogs and the help
// documents; the clipboard commands go to the view's clipboard. Rules are
// also given for commands whose handlers live elsewhere (saving, printing,
// the tool button of the selection editor), which stay disabled while a
// simulation runs.
//
// No window here: the host answers the state the rules read and carries out
// what needs the window system.
#pragma once

#include <cstdint>
#include <string>

#include "schematic/geometry.h"

class CKestrolinDoc;
class CViewClipboard;
struct LibraryEntry;

namespace platform {
class IUserMessages;
}

// How the menu item or button of a command shows.
struct CommandState {
  // The rule decided; when false the item is left as the next handler (or
  // nobody) leaves it.
  bool decided = false;
  bool enabled = true;
  // The rule sets a check mark, to `checked`.
  bool checkable = false;
  bool checked = false;
};

class IViewCommandHost {
 public:
  virtual ~IViewCommandHost() = default;
  virtual CKestrolinDoc* Sheet() = 0;
  virtual int32_t RunState() const = 0;
  // No run goes on: stopped, or the run was held because a model did not
  // return (RunState is then Paused: nothing can be edited).
  virtual bool IsRunOver() const = 0;
  // The world point of the last mouse event in the view.
  virtual Point LastPoint() = 0;
  virtual void InvalidateView() = 0;
  // The message boxes.
  virtual platform::IUserMessages& Messages() = 0;
  virtual void SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // Status-bar panes 2 and 3.
  virtual void SetGridPane(double grid) = 0;
  virtual void SetSnapPane(int snap) = 0;
  // Whether the dialog of a design command is built into this program, and
  // opening it.
  virtual bool CanOpenDialog(int command) = 0;
  virtual void OpenDialog(int command) = 0;
  // The file-open dialog of the insert-picture command; true with the chosen
  // path on OK.
  virtual bool ChoosePictureFile(std::wstring& path) = 0;
  // Opens a help document of the program's "doc" folder.
  virtual void OpenHelpDocument(const std::wstring& fileName) = 0;
  // The component chosen in the component finder; false for none.
  virtual bool ChosenComponent(LibraryEntry& out) = 0;
  virtual void FocusView() = 0;
};

class CViewCommands {
 public:
  CViewCommands(IViewCommandHost& host, CViewClipboard& clipboard);

  // Whether the command is one the view handles, or one whose enabling
  // rule the view gives.
  static bool IsViewCommand(int command);
  static bool HasRule(int command);
  CommandState Update(int command);
  // Carries out one of the view's commands; false for any other command
  // and for one that is disabled now.
  bool Execute(int command);

  // Turns the selection, or the block or object being placed: code
  // kRotateCounterClockwise, kRotateClockwise or kRotateMirror.
  void RotateSelection(int32_t code);

 private:
  bool Stopped() const { return host_.RunState() == 1; }
  // The sheet's current tool becomes a new selection editor.
  void NewTracker(CKestrolinDoc& sheet);
  void SendListMessages();
  void SelectAll(CKestrolinDoc& sheet);
  void StartTool(CKestrolinDoc& sheet, int command);
  void SetGridStep(CKestrolinDoc& sheet, int step);

  IViewCommandHost& host_;
  CViewClipboard& clipboard_;
};
