// The pre-set data dialog at scale, in the program's own windows on a
// virtual display of their own (the program starts itself again under
// xvfb-run): the main frame opens hello.dsn with LCD1's pre-set data grown
// to 21, 10,000 and 100,000 rows, and a click on LCD1 selects it, as the
// user does before the command 预置数据... Then, at each size:
//   BM_Open           the command until the dialog has drawn its rows; the
//                     heap the open dialog holds, and that of the rows
//                     themselves (records and notes), as counters;
//   BM_ScrollPage     one page down in the grid, drawn;
//   BM_EditOk         one cell typed, then 确定, until the main window has
//                     handled what follows (the panes offered the new rows);
//   BM_Import         导入CSV... of a file of as many lines, until the grid
//                     has drawn its rows;
//   BM_IsModified     whether the design changed, as the save command's
//                     state asks it at every idle update;
//   BM_PointerMove    a pointer move over the design window with the idle
//                     round that follows (processor time).
// Goals: open at 100,000 rows within 0.3 s, at 21 within 0.1 s; a page
// within 16 ms; an edit and 确定 within 0.3 s; the import of 100,000 lines
// within 1 s; the open dialog's heap within 2x its rows' own size;
// IsModified under 10 us and a pointer move at most 2x as costly with
// 100,000 rows as with 21.
#include <malloc.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/doc_manager.h"
#include "app/document_templates.h"
#include "app/main_frame.h"
#include "bench/bench_checks.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_view.h"
#include "editor/view_window.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/dlg_preload_data.h"
#include "tests/app/gui/grid_typing.h"
#include "tests/platform/config_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The program takes every event the window system has sent it so far, and
// what their handlers queued.
void HandleEvents() {
  XSync(wxGetX11Display(), False);
  wxYield();
  wxTheApp->ProcessPendingEvents();
}

// Handles events until `done` holds, up to a minute; no pause between
// rounds, so that a time taken ends when the state is reached.
bool PumpUntil(const std::function<bool()>& done) {
  const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
  HandleEvents();
  while (!done() && Clock::now() < end) HandleEvents();
  return done();
}

// The heap in use: small blocks and the large ones mapped on their own.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Counts the paints of the cells of a pre-set data dialog's grid, seen
// before any handler.
class GridPaints : public wxEventFilter {
 public:
  GridPaints() { wxEvtHandler::AddFilter(this); }
  ~GridPaints() override { wxEvtHandler::RemoveFilter(this); }
  GridPaints(const GridPaints&) = delete;
  GridPaints& operator=(const GridPaints&) = delete;
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_PAINT) return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* grid = window != nullptr ? dynamic_cast<wxGrid*>(window->GetParent()) : nullptr;
    if (grid != nullptr && grid->GetGridWindow() == window &&
        dynamic_cast<CDlgPreloadData*>(wxGetTopLevelParent(grid)) != nullptr)
      ++count;
    return Event_Skip;
  }
  int count = 0;
};

CDlgPreloadData* ShownDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CDlgPreloadData*>(window); dialog && dialog->IsModal()) return dialog;
  return nullptr;
}

void Press(CDlgPreloadData& dialog, const wxString& caption) {
  wxButton* button = dialog.Button(caption);
  if (button == nullptr) return;
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// hello.dsn with LCD1's pre-set rows repeated to `rows` rows, numbered from 1.
std::string GrownDesign(int rows) {
  std::ifstream in(KESTROLIN_SOURCE_DIR "/examples/hello.dsn", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string tag = "<PRODATA number='";
  const size_t first = text.rfind('\n', text.find(tag)) + 1;
  size_t end = first;
  std::vector<std::string> lines;
  while (text.compare(text.find_first_not_of('\t', end), tag.size(), tag) == 0) {
    const size_t next = text.find('\n', end) + 1;
    lines.push_back(text.substr(end, next - end));
    end = next;
  }
  std::string grown = text.substr(0, first);
  for (int row = 0; row < rows; ++row) {
    const std::string& line = lines[row % lines.size()];
    const size_t number = line.find(tag) + tag.size();
    grown += line.substr(0, number) + std::to_string(row + 1) + line.substr(line.find('\'', number));
  }
  return grown + text.substr(end);
}

// A pre-set CSV file of `rows` lines, in the program's code page.
std::string PresetCsv(int rows) {
  const std::string data = "\xCA\xFD\xBE\xDD";  // 数据
  const std::string instruction = "\xD6\xB8\xC1\xEE";  // 指令
  std::string csv;
  char line[128];
  for (int row = 1; row <= rows; ++row) {
    const long long value = row * 7919LL % 256;
    std::snprintf(line, sizeof line, "%d,%s,0,%lld,%llX,row %d\r\n", row,
                  (row % 3 == 0 ? instruction : data).c_str(), value, value, row);
    csv += line;
  }
  return csv;
}

// The program's windows, made once: a settings folder of its own, the main
// frame and a design window on the design of the size asked last.
class Program {
 public:
  Program() {
    RegisterDocumentTemplates(manager_);
    frame_ = new CMainFrame(profile_, messages_);
    frame_->Create(&manager_);
    wxTheApp->SetTopWindow(frame_);
    frame_->LoadWindowPlacement();
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  ~Program() {
    Discard();
    frame_->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    HandleEvents();
    CRegistry::Close();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The design of `rows` rows open, LCD1 selected by a click; an error
  // text when it could not be had.
  std::string Open(int rows) {
    if (rows_ == rows && view_ != nullptr) return "";
    Discard();
    const std::filesystem::path path = config_.path() / ("preset" + std::to_string(rows) + ".dsn");
    config_.Write(path, GrownDesign(rows));
    if (manager_.CreateDocument(wxString(path.wstring()), wxDOC_SILENT) == nullptr) return "the design did not open";
    view_ = frame_->ActiveView();
    if (view_ == nullptr || !PumpUntil([this] { return view_->PaintCount() > 0; })) return "no design window";
    rows_ = rows;
    CKestrolinDoc& sheet = *view_->ActiveSheet();
    for (const auto& object : sheet.objects)
      if (object->GetType() == 50 && object->ReferenceText() == L"LCD1") lcd_ = object.get();
    if (lcd_ == nullptr) return "no LCD1";
    const std::optional<WorldRect> area = sheet.DrawnArea(*lcd_);
    if (!area) return "LCD1 draws nothing";
    ClickView((area->x1 + area->x2) / 2, (area->y1 + area->y2) / 2);
    if (!PumpUntil([&sheet, this] { return sheet.selection.size() == 1 && *sheet.selection.begin() == lcd_; }))
      return "a click did not select LCD1";
    return "";
  }

  // Closes the design window without saving.
  void Discard() {
    for (wxDocument* document : manager_.GetDocumentsVector()) document->Modify(false);
    manager_.CloseDocuments(true);
    HandleEvents();
    view_ = nullptr;
    lcd_ = nullptr;
    rows_ = -1;
  }

  // A real click on the world point of the design window.
  void ClickView(double x, double y) {
    MovePointer(x, y);
    wxUIActionSimulator mouse;
    mouse.MouseClick();
    HandleEvents();
  }
  void MovePointer(double x, double y) {
    const ViewTransform& t = view_->ActiveSheet()->viewTransform;
    const wxPoint screen = view_->Window()->ClientToScreen(
        wxPoint(static_cast<int>((x - t.originX) * t.zoom), static_cast<int>((y - t.originY) * t.zoom)));
    wxUIActionSimulator mouse;
    mouse.MouseMove(screen);
    PumpUntil([screen] { return wxGetMousePosition() == screen; });
  }

  void Command(int command) {
    wxCommandEvent event(wxEVT_MENU, ToWxId(command));
    frame_->GetEventHandler()->ProcessEvent(event);
  }
  // Runs `script` in the dialog of the command 预置数据... once it shows;
  // the script ends it. False when no dialog showed.
  bool InDialog(const std::function<void(CDlgPreloadData&)>& script) {
    bool shown = false;
    frame_->CallAfter([&] {
      if (!PumpUntil([] { return ShownDialog() != nullptr; })) return;
      shown = true;
      CDlgPreloadData& dialog = *ShownDialog();
      script(dialog);
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    Command(ID_PRESET_DATA);
    HandleEvents();
    return shown;
  }

  CMainFrame& Frame() { return *frame_; }
  CKestrolinView& View() { return *view_; }
  CDrawingObject& Lcd() { return *lcd_; }
  platform::RecordingUserMessages& Messages() { return messages_; }
  const std::filesystem::path& Folder() const { return config_.path(); }

 private:
  testing_support::ConfigDir config_;
  CKestrolinRegistry registry_;
  platform::RecordingUserMessages messages_;
  CAppProfile profile_{&messages_};
  CDocManager manager_;
  CMainFrame* frame_ = nullptr;
  CKestrolinView* view_ = nullptr;
  CDrawingObject* lcd_ = nullptr;
  int rows_ = -1;
};

Program* program = nullptr;

// Opens the design of the benchmark's size; false (reported) when it failed.
bool Ready(benchmark::State& state) {
  const std::string error = program->Open(static_cast<int>(state.range(0)));
  if (!error.empty()) state.SkipWithError(error.c_str());
  return error.empty();
}

// The heap the rows themselves take: a record and its note each.
double RowsBytes(CDrawingObject& component) {
  double bytes = 0;
  for (const PRODATA& record : component.GetSavedProData())
    bytes += sizeof(PRODATA) + (record.info != nullptr ? std::wcslen(record.info) + 1 : 1) * sizeof(wchar_t);
  return bytes;
}

void BM_Open(benchmark::State& state) {
  if (!Ready(state)) return;
  GridPaints paints;
  double dialogBytes = 0;
  for (auto _ : state) {
    const int before = paints.count;
    double seconds = 0;
    const size_t heap = HeapInUse();
    const Clock::time_point start = Clock::now();
    const bool shown = program->InDialog([&](CDlgPreloadData& dialog) {
      PumpUntil([&] { return paints.count > before; });
      seconds = Since(start);
      dialogBytes = static_cast<double>(HeapInUse()) - static_cast<double>(heap);
      Press(dialog, L"取消");
    });
    if (!shown || paints.count == before) {
      state.SkipWithError("the dialog did not draw its rows");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["dialog_bytes"] = dialogBytes;
  state.counters["rows_bytes"] = RowsBytes(program->Lcd());
}
BENCHMARK(BM_Open)->Arg(21)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollPage(benchmark::State& state) {
  if (!Ready(state)) return;
  GridPaints paints;
  bool drawn = true;
  program->InDialog([&](CDlgPreloadData& dialog) {
    wxGrid& grid = dialog.Grid();
    PumpUntil([&] { return paints.count > 0; });
    for (auto _ : state) {
      if (grid.GetGridCursorRow() >= grid.GetNumberRows() - 1) {
        state.PauseTiming();
        grid.GoToCell(0, 3);
        PumpUntil([&] { return !wxTheApp->Pending(); });
        state.ResumeTiming();
      }
      const int before = paints.count;
      const Clock::time_point start = Clock::now();
      grid.MovePageDown();
      grid.GetGridWindow()->Update();
      if (paints.count == before) drawn = PumpUntil([&] { return paints.count > before; }) && drawn;
      state.SetIterationTime(Since(start));
    }
    Press(dialog, L"取消");
  });
  if (!drawn) state.SkipWithError("a page was not drawn");
}
BENCHMARK(BM_ScrollPage)->Arg(21)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditOk(benchmark::State& state) {
  if (!Ready(state)) return;
  int edits = 0;
  for (auto _ : state) {
    Clock::time_point start;
    bool stored = false;
    program->InDialog([&](CDlgPreloadData& dialog) {
      wxGrid& grid = dialog.Grid();
      PumpUntil([&] { return dialog.IsShownOnScreen(); });
      start = Clock::now();
      testing_support::TypeInCell(grid, 0, kInfoColumn, wxString::Format("edited %d", ++edits));
      Press(dialog, L"确定");
      stored = dialog.GetReturnCode() == wxID_OK;
    });
    HandleEvents();
    const double seconds = Since(start);
    if (!stored || program->Lcd().GetSavedProData().front().info != wxString::Format("edited %d", edits)) {
      state.SkipWithError("确定 did not store the edit");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_EditOk)->Arg(21)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Import(benchmark::State& state) {
  if (!Ready(state)) return;
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path csv = program->Folder() / ("import" + std::to_string(rows) + ".csv");
  std::ofstream(csv, std::ios::binary) << PresetCsv(rows);
  GridPaints paints;
  for (auto _ : state) {
    CKestrolinView& view = program->View();
    auto* dialog = new CDlgPreloadData(&program->Frame(), *view.Design(), *view.ActiveSheet(), program->Messages(),
                                       [&csv](wxWindow*, bool, const std::wstring&) { return csv.wstring(); });
    double seconds = -1;
    dialog->CallAfter([&] {
      PumpUntil([&] { return paints.count > 0 && dialog->IsShownOnScreen(); });
      const int before = paints.count;
      const Clock::time_point start = Clock::now();
      Press(*dialog, L"导入CSV...");
      if (PumpUntil([&] { return paints.count > before; }) && dialog->Grid().GetNumberRows() == rows)
        seconds = Since(start);
      Press(*dialog, L"取消");
    });
    dialog->ShowModal();
    dialog->Destroy();
    HandleEvents();
    if (seconds < 0) {
      state.SkipWithError("the imported rows were not drawn");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_Import)->Arg(21)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IsModified(benchmark::State& state) {
  if (!Ready(state)) return;
  CKestrolinMultiDoc& design = *program->View().Design();
  for (auto _ : state) benchmark::DoNotOptimize(design.IsModified());
}
BENCHMARK(BM_IsModified)->Arg(21)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PointerMove(benchmark::State& state) {
  if (!Ready(state)) return;
  int move = 0;
  for (auto _ : state) {
    program->MovePointer(20 + 10 * (++move % 2), 20);
    wxTheApp->ProcessIdle();
  }
}
BENCHMARK(BM_PointerMove)->Arg(21)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(40);

const bench::Check kOpenLarge("opening the dialog at 100,000 rows",
                              bench::AtMostMs("BM_Open/100000/iterations:5/manual_time", 300));
const bench::Check kOpenSmall("opening the dialog at 21 rows",
                              bench::AtMostMs("BM_Open/21/iterations:5/manual_time", 100));
const bench::Check kMemory("the open dialog's heap over its rows' own at 100,000 rows",
                           [](const bench::Results& r) {
                             const std::string run = "BM_Open/100000/iterations:5/manual_time";
                             if (!r.Has(run)) return bench::NotRun();
                             return bench::AtMost(r.Counter(run, "dialog_bytes") / r.Counter(run, "rows_bytes"), 2,
                                                  "x");
                           });
const bench::Check kScroll("a page scrolled at 100,000 rows",
                           bench::AtMostMs("BM_ScrollPage/100000/manual_time", 16));
const bench::Check kEdit("one cell changed and 确定 at 100,000 rows",
                         bench::AtMostMs("BM_EditOk/100000/iterations:5/manual_time", 300));
const bench::Check kImport("导入CSV of 100,000 lines", bench::AtMostMs("BM_Import/100000/iterations:3/manual_time", 1000));
const bench::Check kIsModified("IsModified with a 100,000-row component selected", [](const bench::Results& r) {
  if (!r.Has("BM_IsModified/100000")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_IsModified/100000") * 1e6, 10, "us");
});
const bench::Check kPointer("a pointer move with 100,000 rows over one with 21", [](const bench::Results& r) {
  const std::string large = "BM_PointerMove/100000/iterations:40";
  const std::string small = "BM_PointerMove/21/iterations:40";
  if (!r.Has(large) || !r.Has(small)) return bench::NotRun();
  return bench::AtMost(r.CpuSeconds(large) / r.CpuSeconds(small), 2, "x");
});

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  // The windows show on a virtual display of their own, as the GUI tests'
  // do: the program starts itself again under xvfb-run.
  if (std::getenv("KESTROLIN_BENCH_XVFB") == nullptr) {
    ::setenv("KESTROLIN_BENCH_XVFB", "1", 1);
    std::vector<char*> command = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                  const_cast<char*>("-s"), const_cast<char*>("-screen 0 1600x1000x24")};
    for (int i = 0; i < argc; ++i) command.push_back(argv[i]);
    command.push_back(nullptr);
    ::execvp("xvfb-run", command.data());
    std::perror("preset_dialog_bench: xvfb-run");
    return 1;
  }
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) return 2;
  wxTheApp->CallOnInit();
  int result = 0;
  {
    Program windows;
    program = &windows;
    result = bench::RunBenchmarks(argc, argv);
    program = nullptr;
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
