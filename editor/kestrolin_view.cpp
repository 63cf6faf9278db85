/*
 * Connects one window to the design of its document: it turns menu, mouse, scroll and timer events
 * into edits, zooms, run commands and repaints. The sheet is looked up through the document on
 * each use, while the zoom and origin live in the sheet's own transform, so a change of sheet
 * needs no copying here. Changes of that transform go through the navigator and, when it reports
 * one, refresh the scroll bars and the window. Creation builds the run before the window, and
 * destruction silences events, stops the run and only then lets go of what the run uses. Without a
 * main frame there is no run, and most frame calls do nothing.
 */
#include "editor/kestrolin_view.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "document/doc_invalidrect.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/design_document.h"
#include "editor/kestrolin_printout.h"
#include "editor/sheet_painter.h"
#include "editor/sim_commands.h"
#include "editor/view_back_buffer.h"
#include "editor/view_frame.h"
#include "editor/view_window.h"
#include "platform/command_ids.h"
#include "platform/gui/help_document.h"
#include "platform/program_folders.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"
#include "simulation/alsa_sound_player.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/hung_models.h"
#include "simulation/sim_frame.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"
#include "simulation/status_output.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKestrolinView, wxView);

// The view activated last, set in OnActivateView. The destructor clears it, because the next view
// to be activated calls into it.
CKestrolinView* CKestrolinView::activeView_ = nullptr;

namespace {

// Descriptions and pattern lists alternate between the bars, so each needs its partner. The first
// pair is the one the dialog starts with.
constexpr wchar_t kPictureFilter[] =
    L"位图文件|*.bmp;*.dib|PNG|*.png|JPEG|*.jpeg;*.jpg;*.jpe|元文件|*.emf|"
    L"所有图片文件|*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg|所有文件|*.*";
constexpr wchar_t kPictureFiles[] = L"*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg";

// What a run of the view uses of the main frame, except that the models'
// repaints go to the view's own window, whichever window is active.
class ViewSimFrame final : public ISimFrame {
 public:
  ViewSimFrame(ISimFrame& frame, CKestrolinView& view) : frame_(frame), view_(view) {}
  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    frame_.Post(message, wParam, lParam);
  }
  void BeginRunProgress(int total) override { frame_.BeginRunProgress(total); }
  // From any thread: the repaint is queued on the window, whose pending
  // calls go with it.
  void InvalidateView() override {
    if (CViewWindow* window = view_.Window()) window->CallAfter([window] { window->Refresh(true); });
  }
  void PostStatus(std::wstring line) override { frame_.PostStatus(std::move(line)); }

 private:
  ISimFrame& frame_;
  CKestrolinView& view_;
};

// Until a frame gives its own, message boxes go nowhere.
class SilentMessages final : public platform::IUserMessages {
 public:
  // Answers as if the user had cancelled, so a question asked without a main frame never counts as
  // agreed to.
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDCANCEL; }
};

// Holds 1 or 0: OnSize writes it whenever a visible window changes size, and OnInitialUpdate reads
// it to open the next design's frame maximized.
constexpr wchar_t kMdiMaximize[] = L"MdiMaximize";
// The run states this view tells apart. RunState also gives the paused value for a run that is
// stopping or held.
constexpr int32_t kStopped = 1;
constexpr int32_t kPaused = 2;
// How often a stop that waits for a model call looks again.
constexpr int kStopTimerMilliseconds = 100;
// Each of these is bound in the constructor to the run's own handlers, so a command left out here
// would fall to the general edit handlers.
constexpr int kSimCommands[] = {ID_SIM_STOP, ID_SIM_START, ID_SIM_STEP, ID_SIM_MULTI_STEP,
                                ID_SIM_PAUSE};

// The one back buffer of all views, destroyed at exit.
CViewBackBuffer& SharedBackBuffer() {
  // Made at the first paint, not at program start. Sharing it relies on painting one view at a
  // time: Paint fills the buffer and copies it out before returning.
  static CViewBackBuffer buffer;
  return buffer;
}

// The box of the corner points of the sheet's objects; none without
// objects.
std::optional<WorldRect> ObjectsBox(const CKestrolinDoc& sheet) {
  if (sheet.objects.empty()) return std::nullopt;
  // Starts inside out, with the largest values as minimum and the lowest as maximum, so the first
  // point replaces all four sides. This is why an empty sheet must leave earlier.
  WorldRect box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const auto& object : sheet.objects) {
    for (const Point& p : {object->point1, object->point2}) {
      box.x1 = std::min(box.x1, p.x);
      box.y1 = std::min(box.y1, p.y);
      box.x2 = std::max(box.x2, p.x);
      box.y2 = std::max(box.y2, p.y);
    }
  }
  return box;
}

// Shifts a bar's setting so that it counts from 0. With minimum 0 and maximum 99 the range is 100,
// since both ends are positions; without the added 1 the last one could not be reached.
void SetBar(wxWindow& window, int orientation, const ScrollBarSetting& bar) {
  // The bar's range counts the positions minimum..maximum.
  window.SetScrollbar(orientation, bar.position - bar.minimum, bar.page,
                      bar.maximum - bar.minimum + 1, true);
}

}  // namespace

// The order of binding matters: wxWidgets tries the handler bound last first. The general edit
// handlers are bound without an id and so come last in the search, after those for the zoom and
// run commands, which do not skip their events.
CKestrolinView::CKestrolinView() {
  Bind(wxEVT_MENU, &CKestrolinView::OnEditCommand, this);
  Bind(wxEVT_UPDATE_UI, &CKestrolinView::OnUpdateEditCommand, this);
  Bind(wxEVT_MENU, &CKestrolinView::OnZoomIn, this, ToWxId(ID_ZOOM_IN));
  Bind(wxEVT_MENU, &CKestrolinView::OnZoomOut, this, ToWxId(ID_ZOOM_OUT));
  for (int id : {ID_ZOOM_IN, ID_ZOOM_OUT})
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ToWxId(id));
  for (int id : kSimCommands) {
    Bind(wxEVT_MENU, &CKestrolinView::OnSimCommand, this, ToWxId(id));
    Bind(wxEVT_UPDATE_UI, &CKestrolinView::OnUpdateSimCommand, this, ToWxId(id));
  }
  Bind(wxEVT_TIMER, &CKestrolinView::OnStopTimer, this, stopTimer_.GetId());
}

CKestrolinView::~CKestrolinView() {
  // The base destructor still activates and destroys the frame, which sends
  // update events; the handlers bound above must not reach the members
  // destroyed by then.
  SetEvtHandlerEnabled(false);
  // The frame destroys the window later; its events no longer come here.
  if (window_ != nullptr) window_->ForgetView();
  // The base destructor may activate views again, and OnActivateView would otherwise call into
  // this half-destroyed one.
  if (activeView_ == this) activeView_ = nullptr;
  stopTimer_.Stop();
  // The run stops (its threads end and its models unload) before the
  // sheet goes.
  simCommands_.reset();
  // Called whatever the state. The run can still be held afterwards, when a model call has not
  // returned, which the next test looks for.
  if (run_ != nullptr) run_->OnSimStop();
  if (run_ != nullptr && run_->IsHeld()) {
    // A thread is still inside a model of the run, which may use its
    // component and the sounds: they stay until the process ends.
    if (auto* document = dynamic_cast<CDesignDocument*>(GetDocument())) document->KeepDesignAtClose();
    // Moving the player out leaves sound_ empty, so the end of this view does not destroy a player
    // that a hung thread may still be using.
    KeepForHungModels(std::shared_ptr<AlsaSoundPlayer>(std::move(sound_)));
  }
  // The run was given bare references to simFrame_ and sound_, so it goes here, before the members
  // are destroyed in whatever order they are declared.
  run_.reset();
  // The property window lets go of the objects of the closing design.
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->ForgetObjects();
  if (frame_ != nullptr) {
    frame_->SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
    frame_->SendSimMessage(WM_SIM_PRESET_TREE, 0, 3);
    if (const CKestrolinMultiDoc* design = Design()) frame_->ForgetDesign(*design);
  }
}

// Returns false when the base refuses or no child frame exists. The run, its sound and its
// commands are ready before the window is made, because showing and activating it can already send
// update events that ask for them.
bool CKestrolinView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags) || GetFrame() == nullptr) return false;
  // Null when the top window does not offer this interface. The view still opens then, but without
  // a run, so later code tests frame_ and run_ before using them.
  frame_ = dynamic_cast<IViewFrame*>(wxTheApp->GetTopWindow());
  if (frame_ != nullptr) {
    simFrame_ = std::make_unique<ViewSimFrame>(frame_->SimFrame(), *this);
    run_ = std::make_unique<CSimRunControl>(*simFrame_, &frame_->StatusOutput(),
                                            frame_->RemoteLink(), GetModelFolder());
    // A missing sound device is reported once, in the status tab; the
    // report comes from a run's thread.
    IStatusOutput* status = &frame_->StatusOutput();
    // The callback holds the status output's address and not the view, since the queued line may
    // be shown after this view has closed. CallAfter carries it to the main thread, where windows
    // may be touched.
    sound_ = std::make_unique<AlsaSoundPlayer>("default", [status](const std::wstring& line) {
      wxTheApp->CallAfter([status, line] { status->AppendStatus(line); });
    });
    // Only lends the player: sound_ keeps ownership, so it has to outlast the run.
    run_->SetSoundPlayer(sound_.get());
    // The sheet is fetched through SimSheet at the time of use, so the commands follow a change of
    // the active sheet between runs.
    simCommands_ = std::make_unique<CSimCommands>(*run_, [this] { return SimSheet(); });
  }
  // The child frame owns the window as its parent and destroys it. The bare pointer here is why
  // the destructor tells the window to forget the view.
  window_ = new CViewWindow(GetFrame(), *this);
  GetFrame()->Show(true);
  Activate(true);
  return true;
}

// A run that is stopping or held counts as paused, whatever its own state says, because a thread
// may still be inside a model. Reporting it as stopped would let SimSheet replace the sheet that
// thread works on.
int32_t CKestrolinView::RunState() const {
  if (!run_) return kStopped;
  if (run_->IsStopping() || run_->IsHeld()) return kPaused;
  return run_->GetRunState();
}

// Wider than the stopped state: a held run is over for the user, although RunState calls it
// paused. Printing is allowed on this test.
bool CKestrolinView::IsRunOver() const {
  return RunState() == kStopped || (run_ && run_->IsHeld());
}

uint64_t CKestrolinView::ExecutedSteps() const { return run_ ? run_->GetExecutedSteps() : 0; }

// Gives the simulation's wrapper of the active sheet. It is replaced only while stopped: if a run
// started on sheet A and the user turns to sheet B, the wrapper of A is returned until the run
// stops. It can be null when no sheet is active.
CDesignSimSheet* CKestrolinView::SimSheet() {
  CKestrolinDoc* sheet = ActiveSheet();
  if (RunState() == kStopped) {
    // Drops the wrapper of another sheet first, so that the next test makes a new one. An
    // unchanged sheet keeps its wrapper from run to run.
    if (sheet != simSheetOf_) simSheet_.reset();
    if (sheet != nullptr && simSheet_ == nullptr)
      simSheet_ = std::make_unique<CDesignSimSheet>(*sheet);
    simSheetOf_ = sheet;
  }
  return simSheet_.get();
}

void CKestrolinView::OnSimCommand(wxCommandEvent& event) {
  if (simCommands_) simCommands_->Execute(FromWxId(event.GetId()));
  // A stop can be left waiting for a model call. The timer then carries it on without blocking the
  // window, and the test for a running timer keeps further commands from restarting its interval.
  if (run_ && run_->IsStopping() && !stopTimer_.IsRunning()) stopTimer_.Start(kStopTimerMilliseconds);
}

void CKestrolinView::OnStopTimer(wxTimerEvent&) {
  // Waits for no time at all, so the window stays responsive. While the stop is unfinished the
  // timer keeps ticking; with no run left it ends as well.
  if (run_ && !run_->ContinueStop(std::chrono::milliseconds(0))) return;
  stopTimer_.Stop();
  // The commands' states follow at the next idle time.
  wxWakeUpIdle();
}

void CKestrolinView::OnUpdateSimCommand(wxUpdateUIEvent& event) {
  event.Enable(simCommands_ && simCommands_->IsEnabled(FromWxId(event.GetId())));
}

// Null when the view has no document or one of another type; ActiveSheet passes that null on, so
// callers test the result.
CKestrolinMultiDoc* CKestrolinView::Design() const {
  auto* document = dynamic_cast<CDesignDocument*>(GetDocument());
  return document != nullptr ? &document->Design() : nullptr;
}

CKestrolinDoc* CKestrolinView::ActiveSheet() const {
  CKestrolinMultiDoc* design = Design();
  return design != nullptr ? design->GetActiveSheet() : nullptr;
}

// Gathers what the navigator needs afresh at each call, so a resize or a moved object counts at
// once. Sizes without a window or sheet keep the defaults of ViewPort, and an empty sheet gives no
// object box.
ViewPort CKestrolinView::Port() const {
  ViewPort port;
  if (window_ != nullptr) {
    const wxSize client = window_->GetClientSize();
    port.clientWidth = client.x;
    port.clientHeight = client.y;
  }
  if (CKestrolinDoc* sheet = ActiveSheet()) {
    port.pageWidth = sheet->settings.width;
    port.pageHeight = sheet->settings.height;
    port.objects = ObjectsBox(*sheet);
  }
  return port;
}

// The navigator decides and writes the origin into the sheet's transform. Bars and window are
// refreshed only when it reports a change.
void CKestrolinView::SetViewOrigin(double x, double y, bool force) {
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr) return;
  if (navigator_.SetViewOrigin(sheet->viewTransform, Port(), x, y, force)) {
    SetScrollBars();
    InvalidateAll();
  }
}

void CKestrolinView::SetScrollBars() {
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr || window_ == nullptr) return;
  const ViewPort port = Port();
  const ScrollBarSetting horizontal = CViewNavigator::HorizontalBar(sheet->viewTransform, port);
  const ScrollBarSetting vertical = CViewNavigator::VerticalBar(sheet->viewTransform, port);
  // Setting a native bar costs a redraw, and this runs after every repaint request, so equal
  // settings are passed over. bars_ is empty at first, which makes the first call set both.
  if (bars_ && bars_->first == horizontal && bars_->second == vertical) return;
  SetBar(*window_, wxHORIZONTAL, horizontal);
  SetBar(*window_, wxVERTICAL, vertical);
  bars_ = {horizontal, vertical};
}

// Many repaint requests in one turn of the event loop lead to a single check. It runs in a later
// turn, when the edit that asked for the repaint has finished moving its objects.
void CKestrolinView::KeepBarsOnObjects() {
  if (barsCheckQueued_) return;
  barsCheckQueued_ = true;
  CallAfter([this] {
    // Cleared before the bars are set, so that a request arriving meanwhile queues a new check.
    barsCheckQueued_ = false;
    SetScrollBars();
  });
}

// Forces the origin to the corner first, because CentreSymbolDrawing computes from the current
// origin. The frame is maximized before centring too, as the middle is taken from the client size.
void CKestrolinView::OnInitialUpdate() {
  SetViewOrigin(0, 0, true);
  if (CRegistry::GetInt(kMdiMaximize, 0) != 0) {
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(GetFrame())) frame->Maximize();
  }
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet != nullptr && sheet->IsSymbolSheet() && !sheet->objects.empty())
    CentreSymbolDrawing(*sheet);
  if (frame_ == nullptr) return;
  frame_->SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
  frame_->SendSimMessage(WM_SIM_PRESET_TREE, 0, 3);
  frame_->SendSimMessage(WM_SIM_OUTPUT_LOG, 0, 0);
  ShowGridPanes();
}

void CKestrolinView::ShowGridPanes() {
  CKestrolinDoc* sheet = ActiveSheet();
  if (frame_ == nullptr || sheet == nullptr) return;
  frame_->SetGridPane(sheet->grid.spacing * 10);
  frame_->SetSnapPane(sheet->grid.snap);
}

// A symbol drawing above or left of the page comes onto it, and its middle
// to the grid point nearest the middle of the window.
void CKestrolinView::CentreSymbolDrawing(CKestrolinDoc& sheet) {
  // Needs a sheet with at least one object, since the box is taken without a test; OnInitialUpdate
  // checks this.
  WorldRect box = *ObjectsBox(sheet);
  if (box.x1 < 0 || box.y1 < 0) {
    // Both axes are looked at once either side is negative. With x1 = -50 and y1 = 20 the shift is
    // 150 and 80, putting the corner at (100, 100); with y1 = 300 the vertical shift is 0.
    const Point shift{std::max(0.0, 100 - box.x1), std::max(0.0, 100 - box.y1)};
    for (const auto& object : sheet.objects) object->Move(shift);
    box = {box.x1 + shift.x, box.y1 + shift.y, box.x2 + shift.x, box.y2 + shift.y};
  }
  const ViewTransform& t = sheet.viewTransform;
  const ViewPort port = Port();
  const int32_t hw = port.clientWidth / 2;
  const int32_t hh = port.clientHeight / 2;
  // The window's middle in sheet coordinates, snapped to the grid. At zoom 2, origin 0 and a
  // client width of 800 it is 400 / 2 = 200.
  const double sx = SnapToGrid(sheet.grid, hw / t.zoom + t.originX);
  const double sy = SnapToGrid(sheet.grid, hh / t.zoom + t.originY);
  const double cx = (box.x1 + box.x2) / 2;
  const double cy = (box.y1 + box.y2) / 2;
  // Moves the origin by the distance from the snapped middle to the drawing's middle. With origin
  // 0, a snapped middle of 200 and a drawing centred on 350, the origin becomes 150, so 350 shows
  // where 200 did. The objects stay where they are.
  SetViewOrigin(cx + t.originX - sx, cy + t.originY - sy, false);
}

// Null refuses printing and preview while a run is going on. The framework takes ownership of the
// printout, which keeps a reference to this view.
wxPrintout* CKestrolinView::OnCreatePrintout() {
  if (!IsRunOver() || Design() == nullptr) return nullptr;
  return new CKestrolinPrintout(*this);
}

void CKestrolinView::OnDraw(wxDC* dc) {
  if (window_ != nullptr) Paint(*dc, wxRect(wxPoint(0, 0), window_->GetClientSize()));
}

// Paints one box of the window, given in client pixels. The sheet is drawn into the shared buffer
// and copied in one step, so the half-drawn state does not show.
void CKestrolinView::Paint(wxDC& dc, const wxRect& box) {
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr || box.IsEmpty()) return;
  // On GTK the graphics context of a window's DC is a Cairo context.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (!graphics) return;
  auto* target = static_cast<cairo_t*>(graphics->GetNativeContext());
  ++paintCount_;
  const wxSize client = window_->GetClientSize();
  const SheetPaintRequest request{client.x, client.y, RunState(), false,
                                  {box.x, box.y, box.x + box.width, box.y + box.height}};

  cairo_surface_t* buffer = SharedBackBuffer().Acquire(box.width, box.height);
  // Without a buffer the sheet is painted straight onto the window. No device offset is needed
  // there, since the target already counts from the client corner.
  if (buffer == nullptr) {
    CairoCanvas canvas(target);
    CContext context(&canvas, sheet->viewTransform, this);
    PaintSheet(context, *sheet, request);
    return;
  }
  cairo_t* cr = cairo_create(buffer);
  {
    // The inner block ends the canvas and context before the Cairo context they draw on is
    // destroyed.
    CairoCanvas canvas(cr);
    CContext context(&canvas, sheet->viewTransform, this);
    // The area's top-left corner lands on the buffer's (0, 0).
    context.SetDeviceOffset(-box.x, -box.y);
    PaintSheet(context, *sheet, request);
  }
  cairo_destroy(cr);
  // Finishes pending drawing before the surface serves as a source.
  cairo_surface_flush(buffer);
  cairo_save(target);
  // Replaces the window's pixels instead of blending, so transparent parts of the buffer do not
  // let an old picture through.
  cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
  // Undoes the offset used for painting: for a box at (40, 30), buffer pixel (0, 0) lands on (40,
  // 30). The rectangle limits the copy to the box, as the surface may be larger.
  cairo_set_source_surface(target, buffer, box.x, box.y);
  cairo_rectangle(target, box.x, box.y, box.width, box.height);
  cairo_fill(target);
  cairo_restore(target);
}

// Handles the hints that CDesignDocument sends. An update without a CViewHint is ignored, so the
// framework's plain updates cause no repaint here.
void CKestrolinView::OnUpdate(wxView*, wxObject* object) {
  auto* hint = dynamic_cast<CViewHint*>(object);
  if (hint == nullptr) return;
  switch (hint->hint) {
    case kHintRepaintAll:
      InvalidateAll();
      break;
    case kHintInvalidateErase:
    case kHintInvalidate: {
      CKestrolinDoc* sheet = ActiveSheet();
      if (sheet == nullptr || hint->rect == nullptr) return;
      const doc_invalidrect& r = *hint->rect;
      const double m = r.margin;
      // The corners may come in any order, so they are sorted before the margin widens them. With
      // x1 = 30, x2 = 10 and margin 2 the span is 8 to 32; widening unsorted corners would shrink
      // it. The margin is in sheet units and grows with the zoom.
      const DevicePoint a =
          sheet->viewTransform.MapPoint({std::min(r.x1, r.x2) - m, std::min(r.y1, r.y2) - m});
      const DevicePoint b =
          sheet->viewTransform.MapPoint({std::max(r.x1, r.x2) + m, std::max(r.y1, r.y2) + m});
      InvalidateRect({a.x, a.y, b.x, b.y}, hint->hint == kHintInvalidateErase);
      break;
    }
    case kHintSetCursor: {
      CKestrolinDoc* sheet = ActiveSheet();
      CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
      // Every entry of the cursor table is the arrow.
      if (tool != nullptr && tool->GetCursorCode(input_.LastPoint()) != -1 && window_ != nullptr)
        window_->SetCursor(wxCursor(wxCURSOR_ARROW));
      break;
    }
    default:
      break;
  }
}

// The base asks the document first; when it refuses, nothing more is done here. The run is stopped
// before the frame is destroyed.
bool CKestrolinView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  if (run_ && RunState() != kStopped) run_->OnSimStop();
  Activate(false);
  if (deleteWindow && GetFrame() != nullptr) {
    GetFrame()->Destroy();
    // The frame is on its way out, so later calls of GetFrame must give null and not its old
    // address.
    SetFrame(nullptr);
  }
  return true;
}

void CKestrolinView::SettleForClose() {
  // The run stops first: its threads no longer walk the sheet settled next.
  if (run_) run_->OnSimStop();
  // Ends a press still held before the pending text is placed, so that the click below starts from
  // rest.
  input_.EndPress();
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr) return;
  // A text typed for the text or label tool shows on the sheet at the
  // pointer: it is placed there, as a click would, so that the design holds
  // what the user saw. Anything else being placed is dropped.
  if (HoldsTypedText()) input_.ClickAtLastPoint();
  // Comes after the placing click, because changing to the edit tool first would lose the typed
  // text.
  DropPlacement(*sheet);
  sheet->RefreshTitles();
}

// Unlike SettleForClose, nothing is placed: a typed text goes with its tool.
void CKestrolinView::DropForClose() {
  if (run_) run_->OnSimStop();
  if (CKestrolinDoc* sheet = ActiveSheet()) DropPlacement(*sheet);
}

// The edit tool is left alone, since it places nothing. Any other current tool gives way to it.
void CKestrolinView::DropPlacement(CKestrolinDoc& sheet) {
  CDrawingObject* tool = sheet.GetCurrentTool();
  if (tool != nullptr && tool->GetType() != object_kinds::kEditItem.typeCode) sheet.SetEditTool();
}

// The property panes know whether text was typed, so without them or without a tool the answer is
// false.
bool CKestrolinView::HoldsTypedText() {
  CKestrolinDoc* sheet = ActiveSheet();
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  IPropertyPanes* panes = GetPropertyPanes();
  return tool != nullptr && panes != nullptr && panes->HoldsTypedText(*tool);
}

void CKestrolinView::OnSize() {
  // Sizes set before the window is on screen are ignored, or they would overwrite the stored
  // maximized setting with 0 before OnInitialUpdate reads it.
  if (window_ == nullptr || !window_->IsShownOnScreen()) return;
  auto* frame = dynamic_cast<wxTopLevelWindow*>(GetFrame());
  CRegistry::SetInt(kMdiMaximize, frame != nullptr && frame->IsMaximized() ? 1 : 0);
  if (CKestrolinDoc* sheet = ActiveSheet())
    SetViewOrigin(sheet->viewTransform.originX, sheet->viewTransform.originY, false);
}

// The position goes to the navigator unchanged, because SetBar subtracts a minimum that is 0.
void CKestrolinView::OnScroll(bool horizontal, int32_t code, int32_t position) {
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr) return;
  // The bar counts from its minimum, 0.
  if (navigator_.Scroll(sheet->viewTransform, Port(), horizontal, code, position)) {
    SetScrollBars();
    InvalidateAll();
  }
}

// Passes the last pointer position, which the wheel and the menu commands share, so a zoom from
// the menu also uses where the pointer was last.
void CKestrolinView::Zoom(bool in) {
  CKestrolinDoc* sheet = ActiveSheet();
  if (sheet == nullptr) return;
  if (navigator_.Zoom(sheet->viewTransform, Port(), input_.LastPoint(), in)) {
    SetScrollBars();
    InvalidateAll();
  }
}

// Only the sign counts: 120 and 1 both zoom in by one step, while 0 and negative values zoom out.
void CKestrolinView::OnMouseWheel(int delta) { Zoom(delta >= 1); }

void CKestrolinView::OnZoomIn(wxCommandEvent&) { Zoom(true); }

void CKestrolinView::OnZoomOut(wxCommandEvent&) { Zoom(false); }

// An image of one pixel in place of the window's surface: what is drawn on it never reaches the
// screen.
std::unique_ptr<Canvas> CKestrolinView::CreateClientCanvas() {
  return CairoCanvas::CreateImage(1, 1);
}

void CKestrolinView::InvalidateAll() {
  if (window_ == nullptr) return;
  window_->Refresh(true);
  KeepBarsOnObjects();
}

void CKestrolinView::InvalidateRect(const DeviceRect& rect, bool erase) {
  if (window_ == nullptr) return;
  KeepBarsOnObjects();
  // Sorts the corners again, as callers may pass them in any order. wxRect counts both corners as
  // inside, so 10 to 20 gives a width of 11 and the last pixel is repainted too.
  const wxPoint corner1(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
  const wxPoint corner2(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
  window_->RefreshRect(wxRect(corner1, corner2), erase);
}

void CKestrolinView::OnEditCommand(wxCommandEvent& event) {
  // A command not handled here is passed on, so that the document or the main frame can take it.
  if (!commands_.Execute(FromWxId(event.GetId()))) event.Skip();
}

void CKestrolinView::OnUpdateEditCommand(wxUpdateUIEvent& event) {
  const CommandState state = commands_.Update(FromWxId(event.GetId()));
  // Undecided is not the same as disabled: the event goes on so that another handler can set the
  // state.
  if (!state.decided) {
    event.Skip();
    return;
  }
  event.Enable(state.enabled);
  if (state.checkable) event.Check(state.checked);
}

void CKestrolinView::OnActivateView(bool activate, wxView* activated, wxView* deactivated) {
  if (activate) {
    // Whatever another window was placing is dropped.
    if (activeView_ != nullptr && activeView_ != this) {
      // Uses the other view's own sheet, before activeView_ changes below.
      if (CKestrolinDoc* sheet = activeView_->ActiveSheet()) sheet->SetEditTool();
    }
    activeView_ = this;
    ShowGridPanes();
    // The main frame lists the components of the activated design; the
    // document manager makes this the current view once this returns.
    if (frame_ != nullptr)
      CallAfter([this] {
        if (frame_ != nullptr) frame_->SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
      });
  } else if (CKestrolinDoc* sheet = ActiveSheet()) {
    // On deactivation only a placing tool is replaced; an edit tool already in use is not set
    // anew.
    CDrawingObject* tool = sheet->GetCurrentTool();
    if (tool != nullptr && tool->GetType() != object_kinds::kEditItem.typeCode) sheet->SetEditTool();
  }
  wxView::OnActivateView(activate, activated, deactivated);
}

// Shows the menu and waits for the choice, then queues it as an ordinary menu event, so it takes
// the same path as the menu bar's commands.
void CKestrolinView::ShowContextMenu(int menuId) {
  if (frame_ == nullptr || window_ == nullptr) return;
  const int command = frame_->TrackContextMenu(menuId, *window_);
  // What the menu took of the buttons and keys pressed here.
  window_->ReleaseLostInput();
  // Zero means that nothing was chosen. The lost input is released before this test, because a
  // dismissed menu swallows releases too.
  if (command == 0) return;
  // Carried out once the tool that asked for the menu has returned.
  wxCommandEvent event(wxEVT_MENU, ToWxId(command));
  event.SetEventObject(window_);
  // The queue takes ownership of the copy; the local event ends with this method.
  window_->GetEventHandler()->QueueEvent(event.Clone());
}

void CKestrolinView::CaptureMouse() {
  // wxWidgets counts captures and expects each to be matched by a release, so a repeated request
  // is ignored. ReleaseMouse has the matching test.
  if (window_ != nullptr && !window_->HasCapture()) window_->CaptureMouse();
}

void CKestrolinView::ReleaseMouse() {
  if (window_ != nullptr && window_->HasCapture()) window_->ReleaseMouse();
}

void CKestrolinView::SetPositionPanes(const std::wstring& x, const std::wstring& y) {
  if (frame_ != nullptr) frame_->SetPositionPanes(x, y);
}

void CKestrolinView::SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (frame_ != nullptr) frame_->SendSimMessage(message, wParam, lParam);
}

void CKestrolinView::SendModelInput(int32_t code, const Point* raw, int32_t flags) {
  if (!run_) return;
  // The run takes its own point type. A missing point is passed on as null and not as (0, 0), so
  // the two stay distinct. The address is that of a local, valid only during the call.
  const POINT2D point = raw != nullptr ? POINT2D{raw->x, raw->y} : POINT2D{0, 0};
  run_->SendInput(code, raw != nullptr ? &point : nullptr, flags);
}

void CKestrolinView::CopyAndPaste() {
  clipboard_.Copy();
  clipboard_.Paste();
}

void CKestrolinView::SetGridPane(double grid) {
  if (frame_ != nullptr) frame_->SetGridPane(grid);
}

void CKestrolinView::SetSnapPane(int snap) {
  if (frame_ != nullptr) frame_->SetSnapPane(snap);
}

// Always gives a usable object, so callers need no test for the frame; the silent one is shared by
// all views.
platform::IUserMessages& CKestrolinView::Messages() {
  static SilentMessages silent;
  return frame_ != nullptr ? frame_->UserMessages() : silent;
}

bool CKestrolinView::CanOpenDialog(int command) {
  return frame_ != nullptr && frame_->HasDesignDialog(command);
}

void CKestrolinView::OpenDialog(int command) {
  if (frame_ != nullptr) frame_->OpenDesignDialog(command, *this);
}

bool CKestrolinView::ChoosePictureFile(std::wstring& path) {
  wxFileDialog dialog(wxTheApp->GetTopWindow(), L"打开", wxEmptyString, kPictureFiles,
                      kPictureFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // On cancel the path is left as it was.
  if (dialog.ShowModal() != wxID_OK) return false;
  path = dialog.GetPath().ToStdWstring();
  return true;
}

void CKestrolinView::OpenHelpDocument(const std::wstring& fileName) {
  // The leading colons pick the free function; without them the name would mean this method.
  if (frame_ != nullptr) ::OpenHelpDocument(fileName, frame_->UserMessages());
}

// False also when there is no main frame, and out is then untouched.
bool CKestrolinView::ChosenComponent(LibraryEntry& out) {
  return frame_ != nullptr && frame_->GetChosenComponent(out);
}

void CKestrolinView::FocusView() {
  if (window_ != nullptr) window_->SetFocus();
}
