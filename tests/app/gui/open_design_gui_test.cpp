/*
 * Checks that opening a path that does not exist still appends one status line naming it, and
 * leaves the document manager without a current document.
 */
#include "app/open_design.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <string>
#include <vector>

#include "simulation/status_output.h"

namespace {

class RecordingStatus : public IStatusOutput {
 public:
  // Builds a string of its own from the view, so the line outlives the caller's text.
  void AppendStatus(std::wstring_view text) override { lines.emplace_back(text); }
  std::vector<std::wstring> lines;
};

TEST(OpenDesign, ReportsTheFileEvenWhenItCannotBeOpened) {
  wxDocManager manager;
  RecordingStatus status;
  OpenDesignFile(manager, status, L"/nonexistent/设计.dsn");
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{L"打开新的文件:/nonexistent/设计.dsn"}));
  EXPECT_EQ(manager.GetCurrentDocument(), nullptr);
}

}  // namespace
