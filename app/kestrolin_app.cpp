/*
 * Runs the program from start to end. OnInit builds things in the order they depend on each other:
 * texts and message handling, settings and libraries, document manager and templates, main frame,
 * and then the first design; commands are bound only once all of that has worked. OnExit and the
 * destructor take it down again, with the libraries outliving the frame and the document manager.
 */
#include "app/kestrolin_app.h"

#include <wx/cmdline.h>
#include <wx/docview.h>
#include <wx/filedlg.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/about_dlg.h"
#include "app/dlg_about_team.h"
#include "app/app_profile.h"
#include "app/close_on_signal.h"
#include "app/document_templates.h"
#include "app/doc_manager.h"
#include "app/first_run_defaults.h"
#include "app/main_frame.h"
#include "app/open_modal_windows.h"
#include "app/open_design.h"
#include "app/open_libraries.h"
#include "app/ready_report.h"
#include "platform/command_ids.h"
#include "platform/program_folders.h"
#include "platform/registry.h"
#include "simulation/gui/output_wnd.h"
#include "simulation/hung_models.h"

CKestrolinApp::CKestrolinApp() {
  SetAppName(L"Kestrolin");
  SetVendorName(L"Kestrolin");
}

CKestrolinApp::~CKestrolinApp() {
  // Freed in the destructor's body, while the members, among them the library host the libraries
  // were opened with, still exist.
  FreeOpenLibraries();
  registry_.reset();
}

void CKestrolinApp::OnInitCmdLine(wxCmdLineParser& parser) {
  wxApp::OnInitCmdLine(parser);
  parser.AddParam(L"design file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CKestrolinApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  // wxApp::OnInit parses the command line, so the name is known before ProcessCommandLine asks for
  // it.
  if (parser.GetParamCount() > 0) file_to_open_ = parser.GetParam(0);
  return wxApp::OnCmdLineParsed(parser);
}

bool CKestrolinApp::OnInit() {
  // Texts and button labels come before wxApp::OnInit, which may already show messages about the
  // command line.
  UseChineseFrameworkTexts();
  button_texts_ = std::make_unique<CMessageBoxButtonTexts>();
  // False also when the command line only asked for help or could not be parsed; the program then
  // ends.
  if (!wxApp::OnInit()) return false;
  // SetActiveTarget returns the previous log target, which then belongs to the caller.
  delete wxLog::SetActiveTarget(new CLogBoxes);
  profile_ = std::make_unique<CAppProfile>(&messages_);
  OpenStartupLibraries();

  // The manager is made before the frame, so the callback tests frame_ at each call instead of
  // capturing it.
  doc_manager_ = std::make_unique<CDocManager>([this](const wxString& path) {
    if (frame_ != nullptr) frame_->AddRecentFile(path);
  });
  RegisterDocumentTemplates(*doc_manager_);

  frame_ = new CMainFrame(*profile_, messages_);
  if (!frame_->Create(doc_manager_.get())) {
    frame_->Destroy();
    // After a false return wxWidgets does not call OnExit; the members are then released by the
    // destructor.
    return false;
  }
  // The design template finds the main frame through the top window, so this must come before
  // ProcessCommandLine creates a view.
  SetTopWindow(frame_);
  library_host_.SetFinder(&frame_->Finder());
  frame_->SetLibraryHost(&library_host_);
  // The libraries outlive the frame: they stop telling the finder once it
  // goes.
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    // Destroy events of child windows travel up to the frame as well; only the frame's own counts.
    if (event.GetEventObject() == frame_) {
      library_host_.SetFinder(nullptr);
      // A message the closing left shows as the program ends.
      end_makes_way_.reset();
    }
    event.Skip();
  });
  if (!ProcessCommandLine()) {
    frame_->Destroy();
    return false;
  }
  frame_->LoadWindowPlacement();
  frame_->Show();

  // Command events that no window handles reach the application object last, so these handlers
  // serve the whole program.
  Bind(wxEVT_MENU, &CKestrolinApp::OnFileOpen, this, ToWxId(ID_FILE_OPEN));
  Bind(wxEVT_MENU, &CKestrolinApp::OnAppAbout, this, ToWxId(ID_APP_ABOUT));
  // The authors box is on the design window's help menu only.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { CDlgAboutTeam(frame_).ShowModal(); },
       ToWxId(ID_HELP_ABOUT_TEAM));
  Bind(wxEVT_MENU, &CKestrolinApp::OnAppExit, this, ToWxId(ID_APP_EXIT));
  Bind(wxEVT_IDLE, &CKestrolinApp::OnIdle, this);
  TakeSignalAsEndRequest(SIGTERM);
  end_makes_way_ = std::make_unique<CEndMakesWay>(*frame_);
  if (const char* report = std::getenv("KESTROLIN_TEST_REPORT"); report && *report)
    WriteReportWhenShown(*frame_, wxString::FromUTF8(report));
  return true;
}

int CKestrolinApp::OnExit() {
  // Usually gone already with the frame; resetting it again does no harm.
  end_makes_way_.reset();
  doc_manager_.reset();
  const int status = wxApp::OnExit();
  if (HasHungModels()) {
    // A thread is still inside a model that did not return, and may use
    // what the static destructors would destroy: the process ends here. The
    // settings and the designs have been written already.
    std::fflush(nullptr);
    // _Exit runs no static destructors and need not flush open streams, hence the fflush before
    // it.
    std::_Exit(status);
  }
  return status;
}

void CKestrolinApp::OpenStartupLibraries() {
  // The settings object, which is given the writer of the first-run defaults, is made before the
  // library entries are asked for.
  registry_ = std::make_unique<CKestrolinRegistry>(
      [] { WriteFirstRunDefaults(GetLibraryFolder()); }, &messages_);
  for (const std::wstring& entry : StartupLibraryEntries()) OpenStartupLibrary(entry, library_host_);
}

bool CKestrolinApp::ProcessCommandLine() {
  if (file_to_open_.empty()) {
    doc_manager_->CreateNewDocument();
    return true;
  }
  // A null document makes OnInit fail, so a design that cannot be opened ends the program instead
  // of leaving an empty frame.
  return doc_manager_->CreateDocument(file_to_open_, wxDOC_SILENT) != nullptr;
}

void CKestrolinApp::OnFileOpen(wxCommandEvent&) {
  wxFileDialog dialog(frame_, L"打开", wxEmptyString, wxEmptyString,
                      L"Kestrolin file (*.dsn)|*.dsn|All files (*.*)|*.*", wxFD_OPEN);
  if (dialog.ShowModal() != wxID_OK) return;
  OpenDesignFile(*doc_manager_, frame_->OutputPane(), dialog.GetPath());
}

void CKestrolinApp::OnAppAbout(wxCommandEvent&) { CAboutDlg(frame_).ShowModal(); }

// Close without force lets the frame refuse, so the program may go on after this command.
void CKestrolinApp::OnAppExit(wxCommandEvent&) { frame_->Close(); }

void CKestrolinApp::OnIdle(wxIdleEvent& event) {
  IdleOpenLibraries();
  // Skip lets wxWidgets do its own idle work as well.
  event.Skip();
}
