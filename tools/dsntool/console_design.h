// What every dsntool command shares: the document shell of a console
// program, printing, and opening a design as the editor opens it.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "document/document_shell.h"
#include "document/kestrolin_multi_doc.h"

// Without views there is nothing to repaint; errors and status lines go to
// standard error and there is no one to ask for a file name.
class ConsoleShell : public IDocumentShell {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  void RefreshTitles() override {}
  void ReportError(std::wstring_view text) override;
  void ReportStatus(std::wstring_view text) override;
  bool PromptSaveFile(std::wstring&, std::wstring_view, std::wstring_view) override {
    return false;
  }

  // Errors reported so far (status lines are none).
  int errorsReported = 0;
};

// Writes `line` and a line end to standard output in UTF-8 (a file name in
// it as its bytes, platform::WideToFileName).
void Print(std::wstring_view line);
// The same for the line made of `parts`, which are not joined first: a text
// in a design may be as long as its file.
void Print(std::initializer_list<std::wstring_view> parts);

// "cannot write <file>: <reason>" of a write's `problem` ("<file>: <reason>").
std::wstring CannotWrite(const std::string& problem);

// The design at `path` as the editor opens it; null when it did not open
// as it is on disk (the reason reported once).
std::unique_ptr<CKestrolinMultiDoc> OpenDesign(const std::wstring& path, ConsoleShell& shell);
