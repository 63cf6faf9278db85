// Ending the program asks about every edited design before any closes, as
// desktop programs do when they quit: one question each (是, 否, 取消),
// all answered before anything is saved or closed.
#pragma once

class wxDocManager;

class CQuitQuestions {
 public:
  // Asks whether to save each edited design of `manager`, in the order they
  // were opened. 取消 stops at once: nothing is saved or closed, and a
  // design answered 否 before keeps its edits and its mark. After the last
  // answer the designs answered 是 are saved, and those answered 否 count as
  // unchanged, so that all of them close without asking again. True when
  // the quit goes on; false after 取消 or a save that failed (it reported
  // why), with every design left open.
  bool AskAll(wxDocManager& manager);

  // While AskAll asks or saves: the quit is under way.
  bool Asking() const { return asking_; }

 private:
  bool asking_ = false;
};
