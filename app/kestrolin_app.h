// The application object: starts the program (settings, symbol libraries,
// document templates, main frame, command line), answers the application's
// commands (open a design, about box, exit) and calls the open libraries at
// idle time.
#pragma once

#include <wx/app.h>

#include <memory>

#include "app/app_library_host.h"
#include "app/framework_texts.h"
#include "app/gui_user_messages.h"

class CAppProfile;
class CEndMakesWay;
class CKestrolinRegistry;
class CMainFrame;
class wxDocManager;

class CKestrolinApp : public wxApp {
 public:
  CKestrolinApp();
  ~CKestrolinApp() override;

  bool OnInit() override;
  int OnExit() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;

 private:
  void OpenStartupLibraries();
  // Opens the design named on the command line, or a new design without
  // one; false when the named design could not be opened.
  bool ProcessCommandLine();

  void OnFileOpen(wxCommandEvent& event);
  void OnAppAbout(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  std::unique_ptr<CMessageBoxButtonTexts> button_texts_;
  CGuiUserMessages messages_;
  CAppLibraryHost library_host_{messages_};
  std::unique_ptr<CKestrolinRegistry> registry_;
  std::unique_ptr<CAppProfile> profile_;
  std::unique_ptr<wxDocManager> doc_manager_;
  CMainFrame* frame_ = nullptr;
  // Dialogs make way for the end of the program, from a successful
  // start-up until the main window is destroyed.
  std::unique_ptr<CEndMakesWay> end_makes_way_;
  wxString file_to_open_;
};

wxDECLARE_APP(CKestrolinApp);
