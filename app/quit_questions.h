// Ending the program asks about every edited design before any closes, as
// desktop programs do when they quit: one question each (是, 否, 取消),
// all answered before anything is saved or closed.
#pragma once

class wxDocManager;

class CQuitQuestions {
 public:
  // Asks whether to save each design of `manager` that closing asks about
  // (CDesignDocument::NeedsSaveQuestion), in the order they were opened.
  // Asking changes no design: 取消 stops at once with every design as it
  // was before the quit, its run going on and its typed text still typed,
  // also one answered before. After the last answer the designs answered
  // 是 are brought to rest and saved, and those answered 否 are discarded,
  // so that all of them close without asking again. True when the quit
  // goes on; false after 取消 or a save that failed (it said why), with
  // every design left open.
  bool AskAll(wxDocManager& manager);

  // While AskAll runs: a quit is under way.
  bool UnderWay() const { return under_way_; }
  // While AskAll's questions show. The saves after them may show windows of
  // their own (the save dialog of a design without a name, the question
  // whether to replace a file), which an end request closes as any other.
  bool Asking() const { return asking_; }

 private:
  bool AskThenSave(wxDocManager& manager);

  bool under_way_ = false;
  bool asking_ = false;
};
