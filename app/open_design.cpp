#include "app/open_design.h"

#include <wx/docview.h>

#include "simulation/status_output.h"

void OpenDesignFile(wxDocManager& manager, IStatusOutput& status, const wxString& path) {
  manager.CreateDocument(path, wxDOC_SILENT);
  status.AppendStatus((L"打开新的文件:" + path).ToStdWstring());
}
