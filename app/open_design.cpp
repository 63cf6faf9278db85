#include "app/open_design.h"

#include <wx/docview.h>

#include "simulation/status_output.h"

void OpenDesignFile(wxDocManager& manager, IStatusOutput& status, const wxString& path) {
  const wxDocument* design = manager.CreateDocument(path, wxDOC_SILENT);
  status.AppendStatus((L"打开新的文件:" + path).ToStdWstring());
  // A design opened untitled holds something else than the file.
  if (design != nullptr && design->GetFilename().empty())
    status.AppendStatus((L"未能作为设计读入该文件，已打开为未命名的设计:" + path).ToStdWstring());
}
