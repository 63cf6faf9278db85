// Property panes that record what the objects ask of them, installed for the
// life of the object.
#pragma once

#include <string>
#include <vector>

#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "schematic/property_panes.h"

namespace testing_support {

// Writes the pane requests it gets into `calls` as text, in the order they are made, so a test can
// compare strings without a window. The two questions, HasToolWindow and HoldsTypedText, are
// answered without being recorded. The destructor installs null rather than the panes that were
// there before, so two of these objects should not overlap in life.
class RecordingPanes : public IPropertyPanes {
 public:
  RecordingPanes() { SetPropertyPanes(this); }
  ~RecordingPanes() override { SetPropertyPanes(nullptr); }

  bool HasToolWindow() override { return toolWindow; }
  void ShowEmptyPane(int32_t typeCode) override { Note("empty pane for %d", typeCode); }
  void LoadLine(CKestrolinDoc&, CDrawLine&) override { calls.push_back("line pane"); }
  void ShowText(CKestrolinDoc&, CDrawText&) override { calls.push_back("text pane"); }
  void ShowLabel(CKestrolinDoc&, CDrawLabel&) override { calls.push_back("label pane"); }
  void ShowPower(CKestrolinDoc&, CDrawPower&) override { calls.push_back("power pane"); }
  void LoadLineAndFill(CKestrolinDoc&, CDrawingObject& object) override {
    Note("line and fill pane for %d", object.GetType());
  }
  void LoadNote(CKestrolinDoc&, CDrawNoteText&) override { calls.push_back("note pane"); }
  void LoadMethod(CKestrolinDoc&, CDrawMethod&) override { calls.push_back("component pane"); }
  void LoadPin(CKestrolinDoc&, CDrawPin&) override { calls.push_back("pin pane"); }
  void ForgetObjects() override { calls.push_back("forget objects"); }
  // %ls is needed because the text is wide while the record is narrow.
  void LoadText(int32_t typeCode, const std::wstring& text) override {
    calls.push_back(platform::FormatC("text field of %d: %ls", typeCode, text.c_str()));
  }
  bool HoldsTypedText(const CDrawingObject&) override { return false; }

  // A test sets this to false to act as a program without a tool window.
  bool toolWindow = true;
  std::vector<std::string> calls;

 private:
  // The format must hold exactly one %d, as a single integer is passed.
  void Note(const char* format, int32_t value) {
    calls.push_back(platform::FormatC(format, value));
  }
};

}  // namespace testing_support
