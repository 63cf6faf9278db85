// The sheet's undo log: recording, undo, redo and truncation.
#include <algorithm>

#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "schematic/drawing_object.h"

CKestrolinDoc::ObjectList::iterator CKestrolinDoc::PositionAt(int32_t index) {
  if (index < 0) return objects.end();
  auto position = objects.begin();
  for (int32_t i = 0; i < index && position != objects.end(); ++i) ++position;
  return position;
}

const CDrawingObject* CKestrolinDoc::ObjectAt(int32_t index) const {
  if (index < 0) return nullptr;
  for (const auto& object : objects)
    if (index-- == 0) return object.get();
  return nullptr;
}

int32_t CKestrolinDoc::IndexOf(const CDrawingObject* object) const {
  int32_t index = 0;
  for (const auto& entry : objects) {
    if (entry.get() == object) break;
    ++index;
  }
  return index;
}

std::unique_ptr<CDrawingObject> CKestrolinDoc::DetachedCopy(CDrawingObject& object) {
  // A copy the log keeps is no new object of the sheet: the defaults a new
  // object of its type makes (a note's border and fill) stay as they were,
  // or the next edit that takes them gives the object others.
  const TypeDefaultMap fonts = options.typeFonts;
  const TypeDefaultMap styles = options.typeStyles;
  const TypeDefaultMap fills = options.typeFills;
  addSuppressed = 1;
  std::unique_ptr<CDrawingObject> copy(object.CommitCopy());
  addSuppressed = 0;
  options.typeFonts = fonts;
  options.typeStyles = styles;
  options.typeFills = fills;
  return copy;
}

bool CKestrolinDoc::StepChanged(const UndoStep& step) const {
  for (const UndoEntry& entry : step.entries) {
    if (entry.kind != UndoEntry::kModified) return true;
    const CDrawingObject* target = ObjectAt(entry.index);
    if (!entry.snapshot || target == nullptr || !entry.snapshot->IsEqual(*target)) return true;
  }
  return false;
}

int32_t CKestrolinDoc::ChangedSinceSavePoint() const {
  for (uint32_t i = undoPosition; i >= 1; --i) {
    const UndoStep& step = undoSteps[i];
    if (step.mark == UndoStep::kSavePoint) return 0;
    if (step.takesBack) {
      // With the step it takes back, it changed nothing: what counts is
      // whether the design was changed before that step.
      if (undoSteps[--i].mark == 1) return 1;
      continue;
    }
    if (step.mark == 1 || StepChanged(step)) return 1;
  }
  return 0;
}

bool CKestrolinDoc::OpenStepChanged() const {
  if (openStep == 0 || openStep != undoPosition || openStep >= undoSteps.size()) return false;
  const UndoStep& step = undoSteps[openStep];
  if (step.takesBack) return false;
  const OpenStepAnswer* answer = openStepAnswer_ ? &*openStepAnswer_ : nullptr;
  if (answer == nullptr || answer->changes != changes_ || answer->step != openStep ||
      answer->entries != step.entries.size())
    openStepAnswer_ = OpenStepAnswer{changes_, openStep, step.entries.size(), StepChanged(step)};
  return openStepAnswer_->changed;
}

bool CKestrolinDoc::StepAddedOnlySelection() const {
  if (undoPosition == 0 || undoPosition >= undoSteps.size()) return false;
  size_t added = 0;
  for (const UndoEntry& entry : undoSteps[undoPosition].entries) {
    const CDrawingObject* target = ObjectAt(entry.index);
    const bool selected = target != nullptr && IsSelected(target);
    if (entry.kind == UndoEntry::kRemoved) return false;
    if (entry.kind == UndoEntry::kAdded) {
      if (!selected) return false;
      ++added;
    } else if (!selected && (target == nullptr || !entry.snapshot || !entry.snapshot->IsEqual(*target))) {
      return false;
    }
  }
  return added != 0 && added == selection.size();
}

void CKestrolinDoc::TakeBackSelection() {
  const size_t removed = selection.size();
  const bool arrival = StepAddedOnlySelection();
  StartUndoStep();
  DeleteSelection();
  if (!arrival || undoPosition < 2 || openStep != undoPosition) return;
  UndoStep& step = undoSteps[undoPosition];
  if (step.entries.size() != removed ||
      std::any_of(step.entries.begin(), step.entries.end(),
                  [](const UndoEntry& entry) { return entry.kind != UndoEntry::kRemoved; }))
    return;
  step.takesBack = true;
  if (owner != nullptr) owner->SetModifiedFlag(undoSteps[undoPosition - 1].mark);
  RefreshTitles();
}

void CKestrolinDoc::SettleModifiedFlag() {
  if (owner != nullptr && (owner->IsModified() || ChangedSinceSavePoint() != 0))
    owner->SetModifiedFlag(1);
  openStep = 0;
}

std::vector<CDrawingObject*> CKestrolinDoc::ObjectsOfOpenStep() {
  std::vector<CDrawingObject*> found;
  if (openStep == 0 || openStep != undoPosition || newStepPending != 0) return found;
  for (const UndoEntry& entry : undoSteps[openStep].entries) {
    if (entry.kind != UndoEntry::kModified) continue;
    const auto position = PositionAt(entry.index);
    if (position == objects.end()) continue;
    if (std::find(found.begin(), found.end(), position->get()) == found.end())
      found.push_back(position->get());
  }
  return found;
}

void CKestrolinDoc::ForgetSavedStates() {
  for (UndoStep& step : undoSteps) step.mark = 1;
}

void CKestrolinDoc::BeginStep() {
  newStepPending = 0;
  ++undoPosition;
  TruncateRedo();
  if (undoSteps.size() < undoPosition + 1) undoSteps.resize(undoPosition + 1);
  undoSteps[undoPosition].takesBack = false;
  openStep = undoPosition;
}

void CKestrolinDoc::AppendEntry(int32_t kind, int32_t index, CDrawingObject& object) {
  object.OnDocumentChange(kind);
  undoSteps[undoPosition].entries.push_back(UndoEntry{kind, index, DetachedCopy(object)});
}

void CKestrolinDoc::RecordUndo(int32_t kind, CDrawingObject* object) {
  // No object is found at the end: a save point after loading a large sheet
  // does not walk it.
  const int32_t index = object != nullptr ? IndexOf(object) : static_cast<int32_t>(objects.size());
  ++changes_;
  ++replayCounter;
  if (newStepPending != 0 || object == nullptr || undoSteps.empty()) {
    // The step before is complete: what it changed counts in the mark of
    // this one. A save point takes the flag its caller set.
    if (object != nullptr) SettleModifiedFlag();
    const std::vector<CDrawingObject*> continuing =
        object == nullptr ? ObjectsOfOpenStep() : std::vector<CDrawingObject*>{};
    // The saved state is this one now: the steps before it lead away from it.
    if (object == nullptr) ForgetSavedStates();
    BeginStep();
    UndoStep& step = undoSteps[undoPosition];
    step.mark = owner != nullptr && owner->IsModified() ? 1 : 0;
    if (kind != UndoEntry::kModified && owner != nullptr) owner->SetModifiedFlag(1);
    if (kind == UndoEntry::kModified && object == nullptr) {
      step.mark = UndoStep::kSavePoint;
      newStepPending = 1;
      openStep = 0;
      // An action still under way (a drag, a block following the pointer)
      // goes on changing the objects its step recorded: a step of their
      // saved state follows the save point, so that what they do next
      // counts as a change.
      if (!continuing.empty()) {
        BeginStep();
        undoSteps[undoPosition].mark = 0;
        for (CDrawingObject* moving : continuing)
          AppendEntry(UndoEntry::kModified, IndexOf(moving), *moving);
      }
      --replayCounter;
      RefreshTitles();
      return;
    }
    RefreshTitles();
  }
  if (object != nullptr) AppendEntry(kind, index, *object);
  --replayCounter;
}

void CKestrolinDoc::RecordUndoForSelection() {
  for (CDrawingObject* object : selection) RecordUndo(UndoEntry::kModified, object);
}

void CKestrolinDoc::ExchangeMark(UndoStep& step) {
  if (owner == nullptr) return;
  const uint8_t flag = owner->IsModified() ? 1 : 0;
  owner->SetModifiedFlag(step.mark);
  step.mark = flag;
}

void CKestrolinDoc::Discard(ObjectList::iterator position) {
  // Undo and redo may destroy objects the selection still names.
  selection.erase(position->get());
  if (highlighted == position->get()) highlighted = nullptr;
  objects.erase(position);
}

bool CKestrolinDoc::ApplyEntry(UndoEntry& entry, bool reverse) {
  const auto target = PositionAt(entry.index);
  if (target != objects.end()) (*target)->Invalidate(1);
  if (entry.snapshot) entry.snapshot->Invalidate(1);
  if (entry.kind == UndoEntry::kModified) {
    if (target == objects.end() || !entry.snapshot) return false;
    std::unique_ptr<CDrawingObject> current = DetachedCopy(**target);
    if (!current) return false;
    const auto next = std::next(target);
    Discard(target);
    current->Invalidate(1);
    CDrawingObject* restored = entry.snapshot.get();
    objects.insert(next, std::move(entry.snapshot));
    restored->OnDocumentChange(kDocumentReplaced);
    const bool changed = !restored->IsEqual(*current);
    entry.snapshot = std::move(current);
    return changed;
  }
  // Undoing an addition and redoing a removal take the object out; the
  // other two put a copy of the snapshot back.
  const bool takeOut = (entry.kind == UndoEntry::kAdded) == reverse;
  if (takeOut) {
    if (target != objects.end()) {
      (*target)->OnDocumentChange(kDocumentRemoved);
      Discard(target);
    }
    return true;
  }
  if (entry.snapshot) {
    std::unique_ptr<CDrawingObject> copy = DetachedCopy(*entry.snapshot);
    if (copy) {
      CDrawingObject* inserted = copy.get();
      objects.insert(target, std::move(copy));
      inserted->OnDocumentChange(kDocumentAdded);
    }
  }
  return true;
}

void CKestrolinDoc::Undo(bool singleStep) {
  ++changes_;
  SettleModifiedFlag();
  if (highlighted != nullptr) {
    highlighted->Invalidate(0);
    highlighted = nullptr;
  }
  replayCounter = 1;
  bool done = false;
  while (undoPosition != 0 && !done) {
    if (singleStep) done = true;
    UndoStep& step = undoSteps[undoPosition];
    if (step.mark == UndoStep::kSavePoint) {
      if (owner != nullptr) owner->SetModifiedFlag(0);
    } else {
      ExchangeMark(step);
      for (auto entry = step.entries.rbegin(); entry != step.entries.rend(); ++entry)
        if (ApplyEntry(*entry, true)) done = true;
    }
    --undoPosition;
  }
  RefreshTitles();
  replayCounter = 0;
}

void CKestrolinDoc::Redo() {
  ++changes_;
  SettleModifiedFlag();
  if (highlighted != nullptr) {
    highlighted->Invalidate(0);
    highlighted = nullptr;
  }
  replayCounter = 1;
  bool done = false;
  while (undoPosition + 1 < undoSteps.size()) {
    ++undoPosition;
    UndoStep& step = undoSteps[undoPosition];
    if (step.mark == UndoStep::kSavePoint) {
      if (owner != nullptr) owner->SetModifiedFlag(0);
      if (done) break;
      continue;
    }
    if (done) {
      --undoPosition;
      break;
    }
    ExchangeMark(step);
    for (UndoEntry& entry : step.entries)
      if (ApplyEntry(entry, false)) done = true;
  }
  RefreshTitles();
  replayCounter = 0;
}

void CKestrolinDoc::TruncateRedo() {
  for (size_t i = undoPosition; i < undoSteps.size(); ++i) undoSteps[i].entries.clear();
  if (undoSteps.size() > undoPosition + 1) undoSteps.resize(undoPosition + 1);
}
