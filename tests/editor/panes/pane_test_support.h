// A sheet for the pane tests: its owner keeps the design's modified flag,
// the settings go to a folder of the test's own, and the panes' host says
// whether a simulation runs and records the messages sent to the frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/kestrolin_doc.h"
#include "editor/panes/edit_dlg.h"
#include "platform/registry.h"
#include "schematic/drawing_object.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/component_sheets.h"
#include "tests/schematic/recording_owner.h"

namespace testing_support {

class ModifiedOwner : public RecordingOwner {
 public:
  bool IsModified() const override { return modified != 0; }
  void SetModifiedFlag(int32_t flag) override { modified = flag; }
  int32_t modified = 0;
};

class RecordingHost : public IPaneHost {
 public:
  bool Running() const override { return running; }
  bool HasActiveView() const override { return activeView; }
  void SendSimMessage(uint32_t message, uintptr_t, intptr_t lParam) override {
    messages.emplace_back(message, lParam);
  }
  bool running = false;
  bool activeView = true;
  std::vector<std::pair<uint32_t, intptr_t>> messages;
};

class PaneSheet : public ::testing::Test {
 protected:
  void SetUp() override { PrepareSheet(sheet, window); }

  // Puts `object` on the sheet as if read from a file: no undo step.
  template <typename Object>
  Object& Put(std::unique_ptr<Object> object) {
    Object& placed = *object;
    sheet.objects.push_back(std::move(object));
    return placed;
  }
  // Takes back the last step as the view's undo command does.
  void Undo() { sheet.Undo(false); }
  // The object now at the place `object` had (undo replaces objects).
  CDrawingObject& Front() { return *sheet.objects.front(); }

  ConfigDir config;
  CKestrolinRegistry registry;
  ModifiedOwner owner;
  CKestrolinDoc sheet{&owner};
  FakeMeasuringWindow window;
  RecordingHost host;
};

}  // namespace testing_support
