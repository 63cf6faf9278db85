// The schematic view of a design window. It shows the active sheet of its
// design: paints it through a drawing context on the window's Cairo context
// (through the program's one back buffer), reacts to the sheet's update
// hints, zooms about the last mouse point and scrolls within the page, the
// objects and their margins. It hands the mouse and the keyboard to the
// sheet's current tool and to the running models (CViewInput), carries out
// the editing commands with their enabling rules (CViewCommands) and the
// clipboard (CViewClipboard). It owns the simulation of its design: the
// simulation commands start, pause, step and stop the run on the active
// sheet.
#pragma once

#include <wx/docview.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "editor/view_clipboard.h"
#include "editor/view_commands.h"
#include "editor/view_input.h"
#include "editor/view_navigator.h"
#include "editor/wx_clipboard.h"
#include "schematic/geometry.h"
#include "schematic/drawing_window.h"

class CDesignSimSheet;
class CKestrolinDoc;
class CKestrolinMultiDoc;
class CSimCommands;
class AlsaSoundPlayer;
class CSimRunControl;
class ISimFrame;
class CViewWindow;
class IViewFrame;
class wxDC;

class CKestrolinView : public wxView,
                       public DrawingWindow,
                       public IViewInputHost,
                       public IViewCommandHost {
 public:
  CKestrolinView();
  ~CKestrolinView() override;

  // Creates the view's window in its frame, which the document template
  // has made.
  bool OnCreate(wxDocument* doc, long flags) override;
  // Puts the origin at the page's top-left corner (a symbol sheet's drawing
  // in the middle of the window) and tells the main frame of the new
  // design: its component lists, pre-set data tree, output lists, grid and
  // snap panes. Called once the design is loaded.
  void OnInitialUpdate();
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  // Brings the window to rest before its design is saved to close (是):
  // the run stops (its components get their pre-set data back), a press or
  // drag under way ends as its release would, a text typed for the text or
  // label tool is placed where it shows and any other placement under way
  // is dropped. What the open undo step changed marks the design at once.
  // Nothing more the second time.
  void SettleForClose();
  // Before its design closes unsaved (否): the run stops and a placement
  // under way is dropped, a typed text with it.
  void DropForClose();
  // The text or label tool holds a text typed for it and not yet placed:
  // an edit that closing asks about.
  bool HoldsTypedText();
  // The pages of every sheet for printing and preview; none while a
  // simulation is not over.
  wxPrintout* OnCreatePrintout() override;

  // The window's paint: the area `box` of the client rectangle.
  void Paint(wxDC& dc, const wxRect& box);
  void OnSize();
  void OnScroll(bool horizontal, int32_t code, int32_t position);
  void OnMouseWheel(int delta);
  void OnZoomIn(wxCommandEvent& event);
  void OnZoomOut(wxCommandEvent& event);
  void OnSimCommand(wxCommandEvent& event);
  void OnUpdateSimCommand(wxUpdateUIEvent& event);
  // Goes on with a stop that waits for a model call, until it has ended.
  void OnStopTimer(wxTimerEvent& event);
  void OnEditCommand(wxCommandEvent& event);
  void OnUpdateEditCommand(wxUpdateUIEvent& event);
  // An activated design window drops what another window was placing and
  // has the main frame list its components.
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
  // Shows the editing menu `menuId` over the window; the command chosen is
  // carried out once the menu has closed, as any menu command.
  void ShowContextMenu(int menuId);
  // The view last activated, or null.
  static CKestrolinView* ActiveView() { return activeView_; }

  // The design and its active sheet (null while the design has none).
  CKestrolinMultiDoc* Design() const;
  CKestrolinDoc* ActiveSheet() const;
  CViewWindow* Window() const { return window_; }
  // The run state of the view's simulation; stopped without one. While a
  // stop waits for its threads, and once a model did not return (the run is
  // held), the window acts as a paused one: nothing can be edited, since a
  // model may still use its component.
  int32_t RunState() const override;
  // Stopped, or held: the design can be saved, printed and closed.
  bool IsRunOver() const override;
  // How many step cycles the view's run has carried out; 0 without one.
  uint64_t ExecutedSteps() const;
  // How many times the window has been painted.
  int PaintCount() const { return paintCount_; }
  CViewInput& Input() { return input_; }
  CViewCommands& Commands() { return commands_; }

  std::unique_ptr<Canvas> CreateClientCanvas() override;
  void InvalidateAll() override;
  void InvalidateRect(const DeviceRect& rect, bool erase) override;

  // IViewInputHost and IViewCommandHost.
  CKestrolinDoc* Sheet() override { return ActiveSheet(); }
  void SetViewOrigin(double x, double y) override { SetViewOrigin(x, y, false); }
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void SetPositionPanes(const std::wstring& x, const std::wstring& y) override;
  void SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void SendModelInput(int32_t code, const Point* raw, int32_t flags) override;
  void RotateSelection(int32_t code) override { commands_.RotateSelection(code); }
  void CopyAndPaste() override;
  Point LastPoint() override { return input_.LastPoint(); }
  void InvalidateView() override { InvalidateAll(); }
  platform::IUserMessages& Messages() override;
  void SetGridPane(double grid) override;
  void SetSnapPane(int snap) override;
  bool CanOpenDialog(int command) override;
  void OpenDialog(int command) override;
  bool ChoosePictureFile(std::wstring& path) override;
  void OpenHelpDocument(const std::wstring& fileName) override;
  bool ChosenComponent(LibraryEntry& out) override;
  void FocusView() override;

 private:
  ViewPort Port() const;
  // Clamps and sets the origin; resets the scroll bars and repaints when it
  // changed.
  void SetViewOrigin(double x, double y, bool force);
  // Sets the scroll bars for the origin, the page and the objects, when
  // they show anything else.
  void SetScrollBars();
  // What the window is asked to repaint may have moved an object: the
  // scroll bars are brought up to date once the events at hand are handled.
  void KeepBarsOnObjects();
  void Zoom(bool in);
  void CentreSymbolDrawing(CKestrolinDoc& sheet);
  // A tool placing something on `sheet` gives way to the edit tracker.
  void DropPlacement(CKestrolinDoc& sheet);
  // The status bar shows the active sheet's grid and snap state.
  void ShowGridPanes();
  // The active sheet as a run sees it; a run keeps the sheet it started on.
  CDesignSimSheet* SimSheet();

  IViewFrame* frame_ = nullptr;
  CViewWindow* window_ = nullptr;
  CViewNavigator navigator_;
  // The main frame as the view's runs see it.
  std::unique_ptr<ISimFrame> simFrame_;
  // The sounds the models of the view's runs ask for.
  std::unique_ptr<AlsaSoundPlayer> sound_;
  std::unique_ptr<CSimRunControl> run_;
  std::unique_ptr<CDesignSimSheet> simSheet_;
  // The sheet simSheet_ stands for.
  CKestrolinDoc* simSheetOf_ = nullptr;
  std::unique_ptr<CSimCommands> simCommands_;
  // Ticks while a stop waits for a model call.
  wxTimer stopTimer_{this};
  CViewInput input_{*this};
  CWxClipboard systemClipboard_;
  CViewClipboard clipboard_{*this, systemClipboard_};
  CViewCommands commands_{*this, clipboard_};
  int paintCount_ = 0;
  // The horizontal and vertical bars as last set.
  std::optional<std::pair<ScrollBarSetting, ScrollBarSetting>> bars_;
  bool barsCheckQueued_ = false;
  static CKestrolinView* activeView_;

  wxDECLARE_DYNAMIC_CLASS(CKestrolinView);
};
