// Drawing and editing a sheet in a real design window, with the pointer and
// the keyboard driven by xdotool on the virtual display.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_library_host.h"
#include "app/main_status_bar.h"
#include "app/status_panes.h"
#include "document/colour_table.h"
#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "editor/panes/gui/edit_toolbar.h"
#include "editor/view_window.h"
#include "library/gui/get_find_wnd.h"
#include "library/open_libraries.h"
#include "platform/format.h"
#include "schematic/component_field.h"
#include "schematic/draw_method.h"
#include "schematic/draw_text_base.h"
#include "schematic/drawing_object.h"
#include "schematic/grid_setting.h"
#include "schematic/object_kinds.h"
#include "simulation/frame_call_log.h"
#include "simulation/model_log_lines.h"
#include "simulation/gui/class_view.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gtk_windows.h"

namespace {

using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

class EditingWindow : public testing_support::DesignWindow {
 protected:
  // The edited designs close without asking to be saved.
  void TearDown() override {
    libraryHost_.SetFinder(nullptr);
    DiscardEdits();
    DesignWindow::TearDown();
    FreeOpenLibraries();
  }
  // The page size of new designs as the program's first start sets it,
  // and its library `name` (LCD, LED...) open, the finder listing its
  // components.
  void OpenBundledLibrary(const char* name) {
    CKestrolinRegistry::SetPageSize(1485, 1050);
    frame_->SetLibraryHost(&libraryHost_);
    libraryHost_.SetFinder(&frame_->Finder());
    auto& library = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(libraryHost_));
    ASSERT_TRUE(library->Open((std::filesystem::path(KESTROLIN_BIN_DIR) / "library" / name).wstring()));
    libraryHost_.RefreshFinder();
  }
  // 库 › 添加元件..., the name typed into the finder's search box and
  // Return on the first result: the component follows the pointer.
  void StartPlacing(CKestrolinView* view, const char* name) {
    CGetFindWnd& finder = frame_->Finder();
    if (!finder.IsShownOnScreen()) Command(ID_VIEW_FINDER);
    wxTextCtrl& search = finder.SearchBox();
    ASSERT_TRUE(PumpUntil([&search] { return search.IsShownOnScreen(); }));
    testing_support::Click(search);
    ASSERT_TRUE(PumpUntil([&search] { return search.HasFocus(); }));
    Xdo("key ctrl+a BackSpace");
    Xdo(std::string("type --delay 1 ") + name);
    ASSERT_TRUE(PumpUntil([&] { return search.GetValue() == name && finder.ResultList().GetCount() > 0; }));
    Xdo("key Tab Tab");
    ASSERT_TRUE(PumpUntil([&finder] { return finder.ResultList().HasFocus(); }));
    Xdo("key Return");
    CKestrolinDoc& sheet = *view->ActiveSheet();
    ASSERT_TRUE(PumpUntil([&sheet] {
      return sheet.GetCurrentTool() != nullptr &&
             sheet.GetCurrentTool()->GetType() == object_kinds::kMethod.typeCode;
    }));
  }
  CKestrolinView* New() {
    if (manager_.CreateDocument(wxEmptyString, wxDOC_NEW) == nullptr) return nullptr;
    CKestrolinView* view = frame_->ActiveView();
    if (view != nullptr) PumpUntil([view] { return view->PaintCount() > 0; });
    return view;
  }
  // Runs xdotool with `arguments`; the window has taken the events when it
  // returns.
  void Xdo(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    Settle();
  }
  void MoveTo(CKestrolinView* view, Point p) {
    const ViewTransform& t = view->ActiveSheet()->viewTransform;
    const wxPoint screen = view->Window()->ClientToScreen(
        wxPoint(static_cast<int>((p.x - t.originX) * t.zoom),
                static_cast<int>((p.y - t.originY) * t.zoom)));
    PointerTo(screen);
  }
  // Moves the pointer to the screen point `at` and waits until the display
  // has it there and the window has taken the motion. (xdotool's own --sync
  // can wait for ever for a motion that the server never reports.)
  void PointerTo(const wxPoint& at) {
    Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
    ASSERT_TRUE(PumpUntil([at] { return wxGetMousePosition() == at; }))
        << "the pointer did not reach " << at.x << "," << at.y;
    Settle();
  }
  void ClickAt(CKestrolinView* view, Point p, int button = 1) {
    MoveTo(view, p);
    Xdo("click " + std::to_string(button));
  }
  // The view's client area as the display shows it, one 0xRRGGBB value a
  // pixel, row by row; empty when no picture of the screen could be taken.
  static std::vector<uint32_t> Shown(CKestrolinView* view) {
    const std::string shot =
        (std::filesystem::temp_directory_path() / "kestrolin-editing-screen.png").string();
    if (std::system(("import -window root " + shot).c_str()) != 0) return {};
    cairo_surface_t* screen = cairo_image_surface_create_from_png(shot.c_str());
    std::filesystem::remove(shot);
    std::vector<uint32_t> pixels;
    if (cairo_surface_status(screen) == CAIRO_STATUS_SUCCESS) {
      const wxRect client(view->Window()->ClientToScreen(wxPoint(0, 0)),
                          view->Window()->GetClientSize());
      const unsigned char* data = cairo_image_surface_get_data(screen);
      const int stride = cairo_image_surface_get_stride(screen);
      for (int y = client.GetTop(); y <= client.GetBottom(); ++y)
        for (int x = client.GetLeft(); x <= client.GetRight(); ++x) {
          const bool inside = x >= 0 && y >= 0 && x < cairo_image_surface_get_width(screen) &&
                              y < cairo_image_surface_get_height(screen);
          pixels.push_back(inside ? reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF
                                  : 0xFFFFFF);
        }
    }
    cairo_surface_destroy(screen);
    return pixels;
  }
  // The screen rectangle of the pixels of `colour` in the view's window, as
  // the display shows them.
  static wxRect DrawnIn(CKestrolinView* view, COLORREF colour) {
    const std::vector<uint32_t> pixels = Shown(view);
    const uint32_t rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    const wxPoint origin = view->Window()->ClientToScreen(wxPoint(0, 0));
    const int width = view->Window()->GetClientSize().x;
    wxRect found;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != rgb) continue;
      const wxRect pixel(origin.x + static_cast<int>(i) % width, origin.y + static_cast<int>(i) / width, 1, 1);
      found = found.IsEmpty() ? pixel : found.Union(pixel);
    }
    return found;
  }
  void DragFromTo(CKestrolinView* view, Point from, Point to) {
    MoveTo(view, from);
    Xdo("mousedown 1");
    MoveTo(view, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(view, to);
    Xdo("mouseup 1");
  }
  // The sheet element of the active sheet, as a design file writes it.
  static std::string Xml(CKestrolinView* view) {
    CKestrolinDoc& sheet = *view->ActiveSheet();
    sheet.options.ClearResourceUsedMarks();
    CStreamMemory stream;
    {
      CXMLWriter writer(stream);
      sheet.WriteSheetXml(writer, sheet.ListObjects(false), false, false, true, false);
    }
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
  }
  // What a component covers: its box and its shown field texts.
  static WorldRect Covered(const CDrawMethod& part) {
    WorldRect cover{std::min(part.point1.x, part.point2.x), std::min(part.point1.y, part.point2.y),
                    std::max(part.point1.x, part.point2.x), std::max(part.point1.y, part.point2.y)};
    for (size_t i = 0; i < part.fields.size(); ++i) {
      if (part.fields[i].show == 0) continue;
      const WorldRect text = part.FieldTextBox(i);
      cover = {std::min(cover.x1, text.x1), std::min(cover.y1, text.y1), std::max(cover.x2, text.x2),
               std::max(cover.y2, text.y2)};
    }
    return cover;
  }
  // The part of the sheet the view's window shows.
  static WorldRect ShownArea(CKestrolinView* view) {
    const ViewTransform& t = view->ActiveSheet()->viewTransform;
    const wxSize client = view->Window()->GetClientSize();
    return {t.originX, t.originY, t.originX + client.x / t.zoom, t.originY + client.y / t.zoom};
  }
  static bool Contains(const WorldRect& outer, const WorldRect& inner) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
  }
  // Drags the sheet with the middle button, in steps of `dx` pixels, until
  // the view goes no further (left for dx > 0).
  void PanAsFarAsItGoes(CKestrolinView* view, int dx) {
    wxWindow& window = *view->Window();
    const ViewTransform& t = view->ActiveSheet()->viewTransform;
    const wxSize client = window.GetClientSize();
    const wxPoint from = window.ClientToScreen(wxPoint(dx > 0 ? client.x / 4 : client.x * 3 / 4, client.y / 2));
    double before = t.originX + 1;
    // However far the view reaches, it ends within a few hundred drags.
    for (int drag = 0; drag < 200 && t.originX != before; ++drag) {
      before = t.originX;
      PointerTo(from);
      Xdo("mousedown 2");
      PointerTo(from + wxPoint(dx / 2, 0));
      PointerTo(from + wxPoint(dx, 0));
      Xdo("mouseup 2");
    }
  }
  static std::vector<CDrawingObject*> OfType(CKestrolinView* view, int32_t type) {
    std::vector<CDrawingObject*> found;
    for (const auto& object : view->ActiveSheet()->objects)
      if (object->GetType() == type) found.push_back(object.get());
    return found;
  }

  CAppLibraryHost libraryHost_{messages_};
};

TEST_F(EditingWindow, DrawsEditsAndTakesBackASheet) {
  CKestrolinView* view = New();
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  sheet.grid = {10, 1};
  std::vector<std::string> states{Xml(view)};

  // Two wires meeting at a T: the junction dot comes by itself.
  Command(ID_ADD_WIRE);
  ClickAt(view, {100, 100});
  ClickAt(view, {300, 100});
  states.push_back(Xml(view));
  ClickAt(view, {300, 100}, 3);  // ends the wire, the tool stays
  ClickAt(view, {200, 200});
  ClickAt(view, {200, 100});  // on the first wire: the wire ends there
  states.push_back(Xml(view));
  ClickAt(view, {250, 250}, 3);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  const auto junctions = OfType(view, object_kinds::kJunction.typeCode);
  ASSERT_EQ(junctions.size(), 1u);
  EXPECT_DOUBLE_EQ(junctions[0]->point1.x, 200);
  EXPECT_DOUBLE_EQ(junctions[0]->point1.y, 100);

  // A label at the end of the first wire, a power symbol at the end of the
  // second.
  Command(ID_ADD_LABEL);
  // The label pane, which types the text, is not part of this window yet.
  static_cast<CDrawTextBase*>(sheet.GetCurrentTool())->text = L"NET1";
  ClickAt(view, {300, 100});
  states.push_back(Xml(view));
  ClickAt(view, {350, 350}, 3);
  Command(ID_ADD_POWER);
  ClickAt(view, {200, 200});
  states.push_back(Xml(view));
  ClickAt(view, {350, 350}, 3);
  ASSERT_EQ(OfType(view, object_kinds::kLabel.typeCode).size(), 1u);
  const auto powers = OfType(view, object_kinds::kPower.typeCode);
  ASSERT_EQ(powers.size(), 1u);
  CDrawingObject* power = powers[0];

  // A band drawn right to left, from a point where nothing is picked,
  // selects what lies inside it: the power symbol, not the wire it sits on.
  const double left = std::min(power->point1.x, power->point2.x) - 20;
  const double right = std::max(power->point1.x, power->point2.x) + 20;
  const double top = std::min(power->point1.y, power->point2.y) - 20;
  const double bottom = std::max(power->point1.y, power->point2.y) + 20;
  DragFromTo(view, {right, bottom}, {left, top});
  EXPECT_EQ(sheet.selection, std::set<CDrawingObject*>{power});
  // Dragging it takes the end of the wire along.
  DragFromTo(view, {200, 200}, {200, 250});
  bool wireFollowed = false;
  for (CDrawingObject* wire : OfType(view, object_kinds::kWire.typeCode))
    wireFollowed |= wire->point1.x == 200 && wire->point1.y == 250;
  EXPECT_TRUE(wireFollowed);
  states.push_back(Xml(view));

  // R turns the selection; Delete removes it.
  view->Window()->SetFocus();
  Xdo("key r");
  EXPECT_NE(Xml(view), states.back());
  states.push_back(Xml(view));
  Xdo("key Delete");
  EXPECT_TRUE(OfType(view, object_kinds::kPower.typeCode).empty());
  states.push_back(Xml(view));

  // Undo goes back through every state to the empty sheet, redo forward
  // again, each byte for byte.
  for (size_t i = states.size() - 1; i > 0; --i) {
    Command(ID_VIEW_UNDO);
    EXPECT_EQ(Xml(view), states[i - 1]) << "undo to state " << i - 1;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    Command(ID_VIEW_REDO);
    EXPECT_EQ(Xml(view), states[i]) << "redo to state " << i;
  }
}

TEST_F(EditingWindow, CopiesFromOneDesignAndPastesIntoAnother) {
  CKestrolinView* source = Open("components/components.dsn");
  ASSERT_NE(source, nullptr);
  Command(ID_EDIT_SELECT_ALL);
  const size_t copied = source->ActiveSheet()->selection.size();
  ASSERT_GT(copied, 0u);
  Command(ID_VIEW_COPY);
  CKestrolinView* target = New();
  ASSERT_NE(target, nullptr);
  Command(ID_VIEW_PASTE);
  CKestrolinDoc& sheet = *target->ActiveSheet();
  EXPECT_EQ(sheet.objects.size(), copied);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kBlockImport.typeCode);
  // The block follows the pointer until a click puts it down.
  MoveTo(target, {400, 300});
  EXPECT_DOUBLE_EQ(sheet.GetCurrentTool()->point2.x, 400);
  ClickAt(target, {400, 300});
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  EXPECT_EQ(sheet.objects.size(), copied);
}

TEST_F(EditingWindow, LeavingAWindowDropsTheWireBeingDrawn) {
  CKestrolinView* first = New();
  ASSERT_NE(first, nullptr);
  CKestrolinDoc& sheet = *first->ActiveSheet();
  Command(ID_ADD_WIRE);
  ClickAt(first, {100, 100});
  MoveTo(first, {200, 100});
  ASSERT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kWire.typeCode);
  ASSERT_NE(New(), nullptr);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  EXPECT_TRUE(sheet.objects.empty());
}

TEST_F(EditingWindow, APastedPictureIsCappedAtFiveHundredUnits) {
  CKestrolinView* view = New();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(1000, 250)));
  wxTheClipboard->Close();
  Command(ID_VIEW_PASTE);
  const auto pictures = OfType(view, object_kinds::kMetaFile.typeCode);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_DOUBLE_EQ(pictures[0]->point2.x - pictures[0]->point1.x, 500);
  EXPECT_DOUBLE_EQ(pictures[0]->point2.y - pictures[0]->point1.y, 125);
}

// The way a picture went missing from a design: put on the sheet (pasted
// here, which places it as 插入图片 does), then the power-symbol tool
// chosen, a symbol put down, the tool ended by a right click, Escape, and
// the design saved. The picture stays, in the saved file too; Undo is what
// takes it back.
TEST_F(EditingWindow, APictureBeingPlacedStaysWhenAToolIsChosen) {
  CKestrolinView* view = OpenCopy("../../examples/hello.dsn", "hello.dsn");
  ASSERT_NE(view, nullptr);
  const std::filesystem::path copy = CopyPath("hello.dsn");
  CKestrolinDoc& sheet = *view->ActiveSheet();
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(200, 100)));
  wxTheClipboard->Close();
  Command(ID_VIEW_PASTE);
  ASSERT_EQ(OfType(view, object_kinds::kMetaFile.typeCode).size(), 1u);
  ASSERT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kBlockImport.typeCode);

  Command(ID_ADD_POWER);
  ClickAt(view, {150, 200});
  ClickAt(view, {150, 200}, 3);
  view->Window()->SetFocus();
  Xdo("key Escape");
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  EXPECT_EQ(OfType(view, object_kinds::kPower.typeCode).size(), 1u);
  EXPECT_EQ(OfType(view, object_kinds::kMetaFile.typeCode).size(), 1u);
  ASSERT_TRUE(manager_.GetCurrentDocument()->Save());
  std::ifstream saved(copy, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  EXPECT_NE(file.find("<METAFILE "), std::string::npos);

  Command(ID_VIEW_UNDO);
  EXPECT_TRUE(OfType(view, object_kinds::kPower.typeCode).empty());
  EXPECT_EQ(OfType(view, object_kinds::kMetaFile.typeCode).size(), 1u);
  Command(ID_VIEW_UNDO);
  EXPECT_TRUE(OfType(view, object_kinds::kMetaFile.typeCode).empty());
}

TEST_F(EditingWindow, BreaksAComponentUpIntoItsDrawing) {
  CKestrolinView* view = Open("components/components.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t components = OfType(view, object_kinds::kMethod.typeCode).size();
  CDrawingObject* first = sheet.objects.front().get();
  ClickAt(view, {(first->point1.x + first->point2.x) / 2, (first->point1.y + first->point2.y) / 2});
  ASSERT_EQ(sheet.selection, std::set<CDrawingObject*>{first});
  Command(ID_BREAK_COMPONENT);  // the message box is answered OK
  EXPECT_EQ(OfType(view, object_kinds::kMethod.typeCode).size(), components - 1);
  EXPECT_FALSE(OfType(view, object_kinds::kPin.typeCode).empty());
}

// A running model gets every press and release of a gesture made in the
// window, in order and as it comes, each with the buttons then held: the
// second press of a double click is a press; a right click's release comes
// before its menu shows, whose items that do nothing while the run goes on
// show disabled; the Escape that
// closes the menu reaches no model, and a key held through the menu is let
// go when it is; a right click made with the left button held shows no menu.
TEST_F(EditingWindow, ARunningModelGetsEveryPressAndReleaseAsTheyCome) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  // The models' information lines go to the output pane.
  view->ActiveSheet()->options.AllowShowRunInfo = 1;
  auto* component = static_cast<CDrawMethod*>(OfType(view, object_kinds::kMethod.typeCode)[0]);
  // What the test model wrote of each input, "<code> <flags>" in hex, in
  // order: the lines of the 运行 tab and, once a menu shows, those still in
  // its log, which are taken then.
  std::vector<std::string> inputs;
  size_t linesSeen = 0;
  const auto add = [&inputs](const wxString& line) {
    unsigned long code = 0, flags = 0;
    const wxString text = line.AfterFirst(L'：');
    if (text.BeforeFirst(L'，').AfterFirst(L'x').ToULong(&code, 16) &&
        text.AfterLast(L'，').AfterFirst(L'x').ToULong(&flags, 16))
      inputs.push_back(platform::FormatC("%lX %lX", code, flags));
  };
  const auto takeInputs = [&] {
    const std::vector<wxString> lines = Lines(OutputTab::Run);
    for (; linesSeen < lines.size(); ++linesSeen) add(lines[linesSeen]);
    MoveModelLogLines(*component, kOutputRunList, [&](const std::wstring& line) { add(line); });
  };
  // The menus shown: their items enabled, and the inputs the model had got
  // by then. A helper closes each with Escape.
  struct ShownMenu {
    std::vector<wxString> enabledItems;
    std::vector<std::string> inputsBefore;
  };
  std::vector<ShownMenu> menus;
  const auto menusShown = std::make_shared<std::atomic<int>>(0);
  view->Window()->Bind(wxEVT_MENU_OPEN, [&, menusShown](wxMenuEvent& event) {
    ShownMenu menu;
    for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
      if (!item->IsSeparator() && item->IsEnabled()) menu.enabledItems.push_back(item->GetItemLabelText());
    takeInputs();
    menu.inputsBefore = inputs;
    menus.push_back(menu);
    ++*menusShown;
    event.Skip();
  });
  const auto escapeTheMenu = [menusShown](int shown) {
    return std::thread([menusShown, shown] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(testing_support::kDeadlineMs);
      while (*menusShown <= shown && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_GT(*menusShown, shown) << "no menu showed";
      EXPECT_EQ(std::system("xdotool key Escape"), 0);
    });
  };
  // The double clicks the window gets.
  class DoubleClicks : public wxEventFilter {
   public:
    DoubleClicks() { wxEvtHandler::AddFilter(this); }
    ~DoubleClicks() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_LEFT_DCLICK) ++count;
      return Event_Skip;
    }
    int count = 0;
  } doubleClicks;

  Command(ID_SIM_START);
  ASSERT_EQ(view->RunState(), 0);
  const Point at{component->point1.x - 20, component->point1.y - 20};

  // A double click, made one however slowly xdotool gives it.
  void* settings = testing_support::Gtk<void* (*)()>("gtk_settings_get_default")();
  int doubleClickTime = 0;
  g_object_get(settings, "gtk-double-click-time", &doubleClickTime, nullptr);
  g_object_set(settings, "gtk-double-click-time", testing_support::kDeadlineMs, nullptr);
  ClickAt(view, at);
  Xdo("click 1");
  g_object_set(settings, "gtk-double-click-time", doubleClickTime, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return doubleClicks.count == 1; }));
  const std::vector<std::string> doubleClick{"0 101", "0 400", "0 101", "0 400"};
  EXPECT_TRUE(PumpUntil([&] {
    takeInputs();
    return inputs.size() >= doubleClick.size();
  }));
  EXPECT_EQ(inputs, doubleClick);

  // A right click with the key 5 held, the menu closed by Escape, then 5
  // let go.
  struct Gesture {
    const char* what;
    std::string xdotool;
    bool menu;
    std::vector<std::string> expected;
  };
  const Gesture gestures[] = {
      {"a right click with a key held", "keydown 5 click 3", true, {"4035 6", "0 202", "0 800"}},
      {"the key let go after the menu", "keyup 5", false, {"8035 C006"}},
      {"a right click with the left button held", "mousedown 1 click 3 mouseup 1", false,
       {"0 101", "0 203", "0 801", "0 400"}},
      {"a left click with the right button held", "mousedown 3 click 1 mouseup 3", true,
       {"0 202", "0 103", "0 402", "0 800"}},
  };
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.what);
    inputs.clear();
    const size_t shown = menus.size();
    std::thread escape;
    if (gesture.menu) escape = escapeTheMenu(static_cast<int>(shown));
    Xdo(gesture.xdotool);
    if (escape.joinable()) escape.join();
    EXPECT_TRUE(PumpUntil([&] {
      takeInputs();
      return inputs.size() >= gesture.expected.size();
    }));
    // Anything more, an Escape's release say, comes with the step after.
    Settle();
    takeInputs();
    EXPECT_EQ(inputs, gesture.expected);
    ASSERT_EQ(menus.size(), shown + (gesture.menu ? 1 : 0));
    if (!gesture.menu) continue;
    // The sheet's menu: only zooming does anything while the run goes on.
    EXPECT_EQ(menus.back().enabledItems, (std::vector<wxString>{L"放大", L"缩小"}));
    EXPECT_EQ(menus.back().inputsBefore, gesture.expected);
  }
  Command(ID_SIM_STOP);
}

TEST_F(EditingWindow, APushKeyShowsItselfPressedWhileTheButtonIsHeld) {
  CKestrolinView* view = Open("simulate/push_key.dsn");
  ASSERT_NE(view, nullptr);
  auto* key = static_cast<CDrawMethod*>(OfType(view, object_kinds::kMethod.typeCode)[0]);
  key->RecordFrameCalls(false);
  // The key face's two layers: group 2 takes the Dark colour while pressed
  // and the Light one while released, group 3 the other.
  const auto faceIs = [key](COLORREF outer, COLORREF inner) {
    const FrameCalls frame = key->GetFrameCallLog()->LastFrame();
    return frame.size() == 3 && frame[1].fill == outer && frame[2].fill == inner;
  };
  constexpr COLORREF kLight = 0xC0C0C0;
  constexpr COLORREF kDark = 0x00C000;
  Command(ID_SIM_START);
  ASSERT_EQ(view->RunState(), 0);
  EXPECT_TRUE(PumpUntil([&] { return faceIs(kLight, kDark); }));
  // The key's face spans 12 mm up and left of its first point.
  MoveTo(view, {key->point1.x - 30, key->point1.y - 30});
  Xdo("mousedown 1");
  EXPECT_TRUE(PumpUntil([&] { return faceIs(kDark, kLight); }));
  Xdo("mouseup 1");
  EXPECT_TRUE(PumpUntil([&] { return faceIs(kLight, kDark); }));
  Command(ID_SIM_STOP);
}

TEST_F(EditingWindow, AClickedPanelKeyBecomesTheHighlightedOne) {
  CKestrolinView* view = Open("simulate/keypad_panel.dsn");
  ASSERT_NE(view, nullptr);
  auto* panel = static_cast<CDrawMethod*>(OfType(view, object_kinds::kMethod.typeCode)[0]);
  panel->RecordFrameCalls(false);
  // One call per key, 1 to 32, then the power key; the selected key (1 at
  // the start) in the highlight colour, the others alike.
  const auto fills = [panel] {
    std::vector<std::optional<COLORREF>> fill;
    for (const FrameCall& call : panel->GetFrameCallLog()->LastFrame()) fill.push_back(call.fill);
    return fill;
  };
  Command(ID_SIM_START);
  ASSERT_EQ(view->RunState(), 0);
  ASSERT_TRUE(PumpUntil([&] { return fills().size() == 33; }));
  const std::optional<COLORREF> highlight = fills()[0];
  const std::optional<COLORREF> released = fills()[10];
  ASSERT_NE(highlight, released);
  // Key 1 as the window shows it: the pixels of the highlight colour.
  wxRect shown;
  ASSERT_TRUE(PumpUntil([&] {
    shown = DrawnIn(view, *highlight);
    return !shown.IsEmpty();
  }));
  // Key 11, the third of the second row, lies two keys of 35 right of it
  // and one row of 25 down.
  const double zoom = view->ActiveSheet()->viewTransform.zoom;
  const wxPoint centre(shown.x + shown.width / 2 + static_cast<int>(70 * zoom),
                       shown.y + shown.height / 2 + static_cast<int>(25 * zoom));
  PointerTo(centre);
  Xdo("click 1");
  EXPECT_TRUE(PumpUntil([&] { return fills()[10] == highlight; }));
  EXPECT_EQ(fills()[0], released);
  Command(ID_SIM_STOP);
}

TEST_F(EditingWindow, ARightClickPicksAndItsMenusCommandActsOnThePick) {
  CKestrolinView* view = New();
  ASSERT_NE(view, nullptr);
  Command(ID_ADD_WIRE);
  ClickAt(view, {100, 100});
  ClickAt(view, {300, 100});
  ClickAt(view, {300, 100}, 3);
  ClickAt(view, {400, 400}, 3);
  ASSERT_EQ(OfType(view, object_kinds::kWire.typeCode).size(), 1u);
  // Once the menu shows, its last item is chosen: 删除. The click waits in
  // the menu until then.
  const auto shown = std::make_shared<std::atomic<bool>>(false);
  view->Window()->Bind(wxEVT_MENU_OPEN, [shown](wxMenuEvent& event) {
    *shown = true;
    event.Skip();
  });
  std::thread keys([shown] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(testing_support::kDeadlineMs);
    while (!*shown && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(*shown) << "no menu showed";
    EXPECT_EQ(std::system("xdotool key Up Return"), 0);
  });
  ClickAt(view, {200, 100}, 3);
  EXPECT_TRUE(PumpUntil([&] { return OfType(view, object_kinds::kWire.typeCode).empty(); }));
  keys.join();
}

TEST_F(EditingWindow, AModelsRepaintsGoToTheWindowRunningIt) {
  CKestrolinView* running = Open("simulate/test_model.dsn");
  ASSERT_NE(running, nullptr);
  // The probe model asks for a repaint at every refresh.
  auto* component = static_cast<CDrawMethod*>(OfType(running, object_kinds::kMethod.typeCode)[0]);
  component->fields[3].value = L"RunProbe.dll";
  CComponentField repaint;
  repaint.id = 100;
  repaint.name = L"Repaint";
  repaint.value = L"1";
  repaint.pt = 1;  // decimal
  component->fields.push_back(repaint);
  Command(ID_SIM_START);
  ASSERT_EQ(running->RunState(), 0);
  CKestrolinView* other = New();
  ASSERT_NE(other, nullptr);
  WaitUntilDrawn(*other->Window());
  // The repaints the running window is asked for while the other one shows.
  class RepaintsAsked : public wxEventFilter {
   public:
    explicit RepaintsAsked(wxWindow& window) : window_(window) { wxEvtHandler::AddFilter(this); }
    ~RepaintsAsked() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_ASYNC_METHOD_CALL && event.GetEventObject() == &window_) ++count;
      return Event_Skip;
    }
    int count = 0;

   private:
    wxWindow& window_;
  } asked(*running->Window());
  const int paints = other->PaintCount();
  EXPECT_TRUE(PumpUntil([&asked] { return asked.count >= 10; }));
  EXPECT_LE(other->PaintCount(), paints + 1);
}

// 栅格:1 at full size would put dots half a pixel apart, blackening the
// page and hiding what lies on it: the grid keeps its spacing but shows no
// dots, and the page stays white around the drawing.
TEST_F(EditingWindow, GridOneAtFullSizeLeavesThePageInSight) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  ASSERT_DOUBLE_EQ(sheet.viewTransform.zoom, 1.0);
  const int paints = view->PaintCount();
  Command(ID_GRID_1);
  EXPECT_DOUBLE_EQ(sheet.grid.spacing, 0.1);
  EXPECT_EQ(frame_->MainStatusBar().GetStatusText(kStatusGridPane), L"1.000000");
  ASSERT_TRUE(PumpUntil([&] { return view->PaintCount() > paints; }));
  // The page is 400 x 300 pixels at this zoom; the drawing covers little
  // of it.
  const uint32_t page = sheet.options.colours[ColourKey::PAGE_COLOR];
  ASSERT_EQ(page, 0xFFFFFFu);
  size_t black = 0, white = 0, shown = 0;
  EXPECT_TRUE(PumpUntil(
      [&] {
        const std::vector<uint32_t> pixels = Shown(view);
        shown = pixels.size();
        black = static_cast<size_t>(std::count(pixels.begin(), pixels.end(), 0u));
        white = static_cast<size_t>(std::count(pixels.begin(), pixels.end(), page));
        return shown > 0 && black * 20 < shown && white > 400 * 300 / 2;
      }))
      << black << " black and " << white << " white of " << shown << " pixels";
}

// A component being placed follows the pointer by its reference point, the
// lower right corner of its symbol's drawing: the ghost lies above and to
// the left of the pointer, where a click puts a copy down. Escape is no
// editing key; a right click ends the placing.
TEST_F(EditingWindow, AComponentBeingPlacedFollowsThePointerUntilARightClick) {
  CKestrolinView* view = Open("components/components.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  sheet.grid = {10, 1};
  const size_t components = OfType(view, object_kinds::kMethod.typeCode).size();
  const auto* model = static_cast<CDrawMethod*>(OfType(view, object_kinds::kMethod.typeCode)[0]);
  sheet.SetCurrentTool(std::make_unique<CDrawMethod>(&sheet, model->symbolId, 0));
  CDrawingObject* tool = sheet.GetCurrentTool();
  // A grid point in the middle of the window.
  const ViewTransform& t = sheet.viewTransform;
  const wxSize client = view->Window()->GetClientSize();
  const Point at{SnapToGrid(sheet.grid, t.originX + client.x / 2 / t.zoom),
                 SnapToGrid(sheet.grid, t.originY + client.y / 2 / t.zoom)};
  MoveTo(view, at);
  ASSERT_TRUE(PumpUntil([&] { return tool->point1.x == at.x && tool->point1.y == at.y; }));
  const wxPoint pointer = view->Window()->ClientToScreen(wxPoint(
      static_cast<int>((at.x - t.originX) * t.zoom), static_cast<int>((at.y - t.originY) * t.zoom)));
  // The ghost, in the colour of what is selected.
  const COLORREF ghostColour = sheet.options.colours[ColourKey::SELECTED_COLOR];
  wxRect ghost;
  EXPECT_TRUE(PumpUntil(
      [&] {
        ghost = DrawnIn(view, ghostColour);
        return !ghost.IsEmpty() && std::abs(ghost.GetRight() - pointer.x) <= 3 &&
               std::abs(ghost.GetBottom() - pointer.y) <= 3;
      }))
      << "ghost " << ghost.x << "," << ghost.y << " " << ghost.width << "x" << ghost.height
      << ", pointer " << pointer.x << "," << pointer.y;
  EXPECT_GT(ghost.width, 5);
  EXPECT_GT(ghost.height, 5);

  view->Window()->SetFocus();
  Xdo("key Escape");
  EXPECT_EQ(sheet.GetCurrentTool(), tool);
  const Point next{at.x - 50, at.y + 30};
  ClickAt(view, next);
  const auto placed = OfType(view, object_kinds::kMethod.typeCode);
  ASSERT_EQ(placed.size(), components + 1);
  EXPECT_DOUBLE_EQ(placed.back()->point1.x, next.x);
  EXPECT_DOUBLE_EQ(placed.back()->point1.y, next.y);
  ClickAt(view, next, 3);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  EXPECT_EQ(OfType(view, object_kinds::kMethod.typeCode).size(), components + 1);
}

// On the empty 未命名1 the program opens (its view at the page's left edge),
// a part taken from the finder (库 › 添加元件..., its name typed, Return on
// the first result) and put down with the pointer a quarter of the way
// across the view lies whole on the page, its field texts too. (It hung from the
// pointer by its lower right corner, half of it left of the page, where no
// scroll bar reached.) An undo takes it away again.
TEST_F(EditingWindow, APartPutDownWithThePointerOnThePageLiesWholeOnIt) {
  OpenBundledLibrary("LCD");
  CKestrolinView* view = New();
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  ASSERT_GT(sheet.settings.width, 0);
  ASSERT_GT(sheet.settings.height, 0);
  StartPlacing(view, "LCD1602");
  const ViewTransform& t = sheet.viewTransform;
  const wxSize client = view->Window()->GetClientSize();
  // The property window shows the part being placed over the top right of
  // the view, leaving the view below it free.
  const Point quarter{t.originX + client.x / 4 / t.zoom, t.originY + client.y * 3 / 4 / t.zoom};
  ASSERT_GE(quarter.x, 0);
  ASSERT_FALSE(frame_->PropertyWindow().GetScreenRect().Contains(
      view->Window()->ClientToScreen(wxPoint(client.x / 4, client.y * 3 / 4))));
  ClickAt(view, quarter);
  ClickAt(view, quarter, 3);
  const auto parts = OfType(view, object_kinds::kMethod.typeCode);
  ASSERT_EQ(parts.size(), 1u);
  const WorldRect covered = Covered(*static_cast<CDrawMethod*>(parts[0]));
  EXPECT_TRUE(Contains({0, 0, static_cast<double>(sheet.settings.width), static_cast<double>(sheet.settings.height)},
                       covered))
      << covered.x1 << "," << covered.y1 << " to " << covered.x2 << "," << covered.y2;
  Command(ID_VIEW_UNDO);
  EXPECT_TRUE(OfType(view, object_kinds::kMethod.typeCode).empty());
}

// A part put down with the pointer left of the page, beyond the page's
// margin, stays within the view's reach: the sheet dragged away and back as
// far as it goes, the view shows all of it with the scroll bar's slider at
// its start, zoomed out as far as it goes too, and so it is once the design
// is saved and opened again. (The view stopped at the page's margin: the
// part's left side could not be brought into sight.)
TEST_F(EditingWindow, APartLeftOfThePageStaysWithinTheScrollBarsReach) {
  OpenBundledLibrary("LCD");
  CKestrolinView* view = New();
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const ViewTransform& t = sheet.viewTransform;
  // The view as far left as it goes: the page's margin shows left of the
  // page.
  PanAsFarAsItGoes(view, 400);
  ASSERT_LT(t.originX, 0);
  StartPlacing(view, "LCD1602");
  const Point left{t.originX + 5 / t.zoom, t.originY + view->Window()->GetClientSize().y / 2 / t.zoom};
  ASSERT_LT(left.x, 0);
  ClickAt(view, left);
  ClickAt(view, left, 3);
  const auto parts = OfType(view, object_kinds::kMethod.typeCode);
  ASSERT_EQ(parts.size(), 1u);
  const WorldRect covered = Covered(*static_cast<CDrawMethod*>(parts[0]));
  ASSERT_LT(covered.x1, t.originX);

  // The view as far right as it goes, then back as far left: the bar's
  // slider at its start, the part's left side in sight with the margin
  // beyond it.
  const auto showsAll = [&] {
    PanAsFarAsItGoes(view, -400);
    PanAsFarAsItGoes(view, 400);
    const WorldRect shown = ShownArea(view);
    return view->Window()->GetScrollPos(wxHORIZONTAL) == 0 && shown.x1 < covered.x1 - 100 &&
           shown.x2 > covered.x1;
  };
  EXPECT_TRUE(showsAll()) << "the view shows from " << t.originX << ", the part from " << covered.x1;
  view->Window()->SetFocus();
  for (int step = 0; step < 6; ++step) Xdo("key ctrl+w");
  ASSERT_LT(t.zoom, 0.3);
  EXPECT_TRUE(showsAll()) << "zoomed out, the view shows from " << t.originX;
  EXPECT_TRUE(Contains(ShownArea(view), covered));

  const std::filesystem::path saved = CopyPath("left.dsn");
  ASSERT_TRUE(view->GetDocument()->OnSaveDocument(wxString(saved.wstring())));
  manager_.CloseDocuments(true);
  view = OpenFile(wxString(saved.wstring()));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(showsAll()) << "opened again, the view shows from " << view->ActiveSheet()->viewTransform.originX;
}

// A pasted block put down adds its components to the project tree and to
// the pre-set data pane's list at once.
TEST_F(EditingWindow, PastedComponentsJoinTheProjectTreeAndThePresetList) {
  ASSERT_NE(Open("components/components.dsn"), nullptr);
  Command(ID_EDIT_SELECT_ALL);
  Command(ID_VIEW_COPY);
  CKestrolinView* target = New();
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return TreeEntries() == 0; }));
  Command(ID_VIEW_PASTE);
  MoveTo(target, {400, 300});
  ClickAt(target, {400, 300});
  ASSERT_EQ(target->ActiveSheet()->GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  EXPECT_TRUE(PumpUntil([&] { return TreeEntries() == 4; })) << TreeEntries();
  EXPECT_EQ(frame_->PresetPane().Combo().GetCount(), 4u);
}

}  // namespace
