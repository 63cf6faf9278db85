/*
 * Decides when the view's commands are enabled or checked, and carries them out. The table
 * kCommands gives each command a rule; Update turns the rule into a state from the run state, the
 * selection, the current tool and the clipboard. Execute asks Update again before it acts, then
 * works on the sheet, the clipboard commands or the host, or hands the sheet a new tool through
 * StartTool. Commands marked ruleOnly get a state here but are refused by Execute. Component lists
 * are told of changes by SendListMessages after the commands that need it.
 */
#include "editor/view_commands.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "document/kestrolin_doc.h"
#include "document/library_entry.h"
#include "editor/view_clipboard.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "schematic/draw_edit_item.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_no_connect.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_power.h"
#include "schematic/draw_square.h"
#include "schematic/draw_text.h"
#include "schematic/object_kinds.h"
#include "simulation/sim_messages.h"

namespace {

constexpr int32_t kStopped = 1;

// The update rules of the commands.
enum class Rule {
  kAlways,
  kStopped,
  // Differs from kStopped for ruleOnly commands: with no run going on, ID_FILE_NEW (kStopped) is
  // enabled outright, while ID_FILE_SAVE keeps the default CommandState.
  kNotWhileRunning,
  kSelection,
  kPaste,
  kRotate,
  kNoComponentSelected,
  kOneComponentSelected,
  kTool,
  // As kTool, but also disabled when there is no sheet or the sheet is a symbol sheet.
  kToolSchematicOnly,
  kShowGrid,
  kSnapGrid,
  kGridStep,
};

// The table's entries give these fields in order and may leave the last two out: {ID_PIN_ASSIGN,
// Rule::kStopped, true} is a dialog command that the view carries out itself.
struct CommandDef {
  int id;
  Rule rule;
  // The command opens a design dialog.
  bool dialog = false;
  // The command is carried out elsewhere; the view gives only its rule.
  bool ruleOnly = false;
};

// FindCommand takes the first entry with an id. A command added here without ruleOnly also needs a
// case in Execute or StartTool, a help document or the dialog flag; otherwise it is enabled, does
// nothing, and Execute still returns true.
constexpr CommandDef kCommands[] = {
    {ID_VIEW_UNDO, Rule::kStopped},
    {ID_VIEW_REDO, Rule::kStopped},
    {ID_INSERT_PICTURE, Rule::kStopped},
    {ID_VIEW_CUT, Rule::kSelection},
    {ID_VIEW_COPY, Rule::kSelection},
    {ID_VIEW_PASTE, Rule::kPaste},
    {ID_ROTATE_LEFT, Rule::kRotate},
    {ID_ROTATE_RIGHT, Rule::kRotate},
    {ID_MIRROR, Rule::kRotate},
    {ID_EDIT_SELECT_ALL, Rule::kStopped},
    {ID_EDIT_DELETE, Rule::kSelection},
    {ID_BRING_TO_FRONT, Rule::kSelection},
    {ID_SEND_TO_BACK, Rule::kSelection},
    {ID_INNER_ARC, Rule::kAlways},
    {ID_OUTER_ARC, Rule::kAlways},
    {ID_CHANGE_TO_CURVE, Rule::kAlways},
    {ID_ANY_ANGLE, Rule::kAlways},
    {ID_ORTHOGONAL, Rule::kAlways},
    {ID_OBLIQUE, Rule::kAlways},
    {ID_ADD_ADJUST_POINT, Rule::kAlways},
    {ID_DELETE_ADJUST_POINT, Rule::kAlways},
    {ID_FINISH_TOOL, Rule::kAlways},
    {ID_CANCEL_TOOL, Rule::kAlways},
    {ID_ADD_WIRE, Rule::kTool},
    {ID_ADD_POWER, Rule::kTool},
    {ID_ADD_LABEL, Rule::kTool},
    {ID_ADD_NO_CONNECT, Rule::kToolSchematicOnly},
    {ID_ADD_RECTANGLE, Rule::kTool},
    {ID_ADD_ELLIPSE, Rule::kTool},
    {ID_ADD_PIN, Rule::kNotWhileRunning},
    {ID_ADD_NOTE_TEXT, Rule::kTool},
    {ID_ADD_TEXT, Rule::kTool},
    {ID_ADD_POLYGON, Rule::kTool},
    {ID_ADD_POLYGON_ALT, Rule::kTool},
    {ID_ADD_JUNCTION, Rule::kTool},
    {ID_SHOW_GRID, Rule::kShowGrid},
    {ID_SNAP_GRID, Rule::kSnapGrid},
    {ID_GRID_100, Rule::kGridStep},
    {ID_GRID_50, Rule::kGridStep},
    {ID_GRID_10, Rule::kGridStep},
    {ID_GRID_1, Rule::kGridStep},
    // Editing a library symbol adds its drawing to the sheet: only while no
    // simulation walks it.
    {ID_EDIT_COMPONENT, Rule::kStopped},
    {ID_SELECT_COMPONENT, Rule::kAlways},
    {ID_LIBRARY_MANAGE, Rule::kNotWhileRunning, true},
    {ID_LIBRARY_COMPONENTS, Rule::kNotWhileRunning, true},
    {ID_MAKE_COMPONENT, Rule::kNoComponentSelected, true},
    {ID_BREAK_COMPONENT, Rule::kOneComponentSelected},
    {ID_MAKE_GRAPHIC, Rule::kNoComponentSelected, true},
    {ID_PRESET_DATA, Rule::kOneComponentSelected, true},
    {ID_PIN_ASSIGN, Rule::kStopped, true},
    {ID_OPTIONS_PAGE, Rule::kStopped, true},
    {ID_OPTIONS_DESIGN, Rule::kStopped, true},
    {ID_OPTIONS_COLOURS, Rule::kStopped, true},
    {ID_OPTIONS_SIMULATION, Rule::kStopped, true},
    {ID_OPTIONS_REMOTE, Rule::kStopped, true},
    {ID_HELP_MODEL_MANUAL, Rule::kAlways},
    {ID_HELP_TUTORIAL, Rule::kAlways},
    {ID_HELP_LIBRARY_REFERENCE, Rule::kAlways},
    {ID_HELP_USB_DRIVER, Rule::kAlways},
    {ID_HELP_DATASHEET, Rule::kAlways},
    // Rules of commands carried out elsewhere.
    {ID_VIEW_FINDER, Rule::kNotWhileRunning, false, true},
    {ID_FILE_SAVE, Rule::kNotWhileRunning, false, true},
    {ID_FILE_SAVE_AS, Rule::kNotWhileRunning, false, true},
    {ID_FILE_NEW, Rule::kStopped, false, true},
    {ID_FILE_OPEN, Rule::kStopped, false, true},
    {ID_FILE_CLOSE, Rule::kStopped, false, true},
    // Printing and its preview wait for the run to end.
    {ID_FILE_PRINT, Rule::kNotWhileRunning, false, true},
    {ID_FILE_PRINT_PREVIEW, Rule::kNotWhileRunning, false, true},
    {ID_VIEW_CUSTOMIZE, Rule::kTool, false, true},
    {ID_PROPERTIES, Rule::kTool, false, true},
};

// The commands on the design as a file. They apply once no run goes on,
// also after a run held because a model did not return: the design can
// then be saved, printed and closed, though not edited.
constexpr int kFileCommands[] = {ID_FILE_NEW,     ID_FILE_OPEN,  ID_FILE_CLOSE,        ID_FILE_SAVE,
                                 ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW};

// For these ids Update takes host_.IsRunOver() in place of Stopped(); the rules themselves are the
// same as for other commands.
bool IsFileCommand(int id) {
  return std::find(std::begin(kFileCommands), std::end(kFileCommands), id) != std::end(kFileCommands);
}

// The result points into the constant table, so it stays valid for the whole run of the program;
// null means that the view has no rule for the id.
const CommandDef* FindCommand(int id) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                   [id](const CommandDef& def) { return def.id == id; });
  return found == std::end(kCommands) ? nullptr : found;
}

struct HelpDocument {
  int id;
  const wchar_t* file;
};

constexpr HelpDocument kHelpDocuments[] = {
    {ID_HELP_MODEL_MANUAL, L"sim_model_guide.pdf"},
    {ID_HELP_TUTORIAL, L"kestrolin_ug.pdf"},
    {ID_HELP_LIBRARY_REFERENCE, L"reference_manual.pdf"},
    {ID_HELP_USB_DRIVER, L"usb_driver_installation.pdf"},
    {ID_HELP_DATASHEET, L"kp18_datasheet.pdf"},
};

// The tool types that a placing tool turns in place.
constexpr int32_t kTurnablePlacingTypes[] = {15, 18, 21, 22, 24, 25, 26, 27, 34, 39, 50, 137, 138, 139};

// Update passes -1 when there is no tool; it is not in the list, so no tool counts as not
// turnable.
bool IsTurnablePlacingType(int32_t type) {
  return std::find(std::begin(kTurnablePlacingTypes), std::end(kTurnablePlacingTypes), type) !=
         std::end(kTurnablePlacingTypes);
}

bool IsComponent(const CDrawingObject* object) {
  return object->GetType() == object_kinds::kMethod.typeCode;
}

// For items without a check mark; Checked makes the state of those that show one, whether set or
// not.
CommandState Decided(bool enabled) { return {true, enabled, false, false}; }

CommandState Checked(bool enabled, bool checked) { return {true, enabled, true, checked}; }

}  // namespace

CViewCommands::CViewCommands(IViewCommandHost& host, CViewClipboard& clipboard)
    : host_(host), clipboard_(clipboard) {}

// Narrower than HasRule: ID_FILE_SAVE has a rule, yet it is no view command, so Execute refuses
// it.
bool CViewCommands::IsViewCommand(int command) {
  const CommandDef* def = FindCommand(command);
  return def != nullptr && !def->ruleOnly;
}

bool CViewCommands::HasRule(int command) { return FindCommand(command) != nullptr; }

// Works out the state from the present sheet, tool and run state and keeps nothing between calls.
// An id without a rule gets the default state.
CommandState CViewCommands::Update(int command) {
  const CommandDef* def = FindCommand(command);
  if (def == nullptr) return {};
  CKestrolinDoc* sheet = host_.Sheet();
  const bool stopped = IsFileCommand(command) ? host_.IsRunOver() : Stopped();
  // No sheet counts as nothing selected. The two component rules test this count before they go
  // through sheet->selection, so they do not reach a null sheet.
  const size_t selected = sheet != nullptr ? sheet->selection.size() : 0;
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  CommandState state;
  switch (def->rule) {
    case Rule::kAlways:
      state = Decided(true);
      break;
    case Rule::kStopped:
      state = Decided(stopped);
      break;
    case Rule::kNotWhileRunning:
      // Stopped, a command of another handler stays as that handler leaves it.
      if (!stopped)
        state = Decided(false);
      else if (!def->ruleOnly)
        state = Decided(true);
      break;
    case Rule::kSelection:
      state = Decided(stopped && selected != 0);
      break;
    case Rule::kPaste:
      // The clipboard is asked only when no run stands in the way, and only for what it offers; a
      // paste enabled here can still find data that it cannot read.
      state = Decided(stopped && clipboard_.CanPaste());
      break;
    case Rule::kRotate: {
      const int32_t type = tool != nullptr ? tool->GetType() : -1;
      // The edit tracker turns the selection and so needs one. A block placement or a turnable
      // placing tool carries what it turns, so the selection is not asked about.
      state = Decided(stopped && ((type == object_kinds::kEditItem.typeCode && selected != 0) ||
                                  type == object_kinds::kBlockImport.typeCode ||
                                  IsTurnablePlacingType(type)));
      break;
    }
    case Rule::kNoComponentSelected:
      // none_of is true for an empty selection, hence the separate test that something is
      // selected.
      state = Decided(stopped && selected != 0 &&
                      std::none_of(sheet->selection.begin(), sheet->selection.end(), IsComponent));
      break;
    case Rule::kOneComponentSelected:
      state = Decided(stopped && selected == 1 && IsComponent(*sheet->selection.begin()));
      break;
    case Rule::kTool:
    case Rule::kToolSchematicOnly:
      if (!stopped) {
        state = Decided(false);
      } else {
        const bool enabled =
            def->rule == Rule::kTool || (sheet != nullptr && !sheet->IsSymbolSheet());
        // The check mark follows the tool in use: the item is checked while the current tool names
        // this command as its place command.
        state = Checked(enabled, tool != nullptr && tool->GetPlaceCommand() == command);
        // The toolbar customiser's item and the file view's properties item
        // share their ids with place commands but show no check mark.
        if (def->ruleOnly) state.checkable = false;
      }
      break;
    case Rule::kShowGrid:
      state = Checked(true, sheet != nullptr && sheet->options.ShowGrid == 1);
      break;
    case Rule::kSnapGrid:
      state = Checked(true, sheet != nullptr && sheet->grid.snap != 0);
      break;
    case Rule::kGridStep: {
      const int step = command == ID_GRID_100 ? 100 : command == ID_GRID_50 ? 50
                       : command == ID_GRID_10 ? 10 : 1;
      // The spacing is a tenth of the step: 5 * 10 == 50 checks ID_GRID_50. A spacing that matches
      // none of the four steps leaves all four items unchecked.
      state = Checked(true, sheet != nullptr && sheet->grid.spacing * 10 == step);
      break;
    }
  }
  // A design dialog not built into this program stays disabled.
  if (def->dialog && !host_.CanOpenDialog(command)) state = Decided(false);
  return state;
}

void CViewCommands::NewTracker(CKestrolinDoc& sheet) { sheet.SetEditTool(); }

// Sent after undo, redo, delete and a component broken up, and when a block placement has ended.
void CViewCommands::SendListMessages() {
  host_.SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
  host_.SendSimMessage(WM_SIM_PRESET_TREE, 0, 3);
}

void CViewCommands::SelectAll(CKestrolinDoc& sheet) {
  // The tracker comes before the selecting, because the end of an earlier tracker would empty the
  // selection just made.
  NewTracker(sheet);
  sheet.ClearSelection();
  for (const auto& object : sheet.objects) {
    object->Invalidate(1);
    sheet.Select(object.get());
  }
}

// Builds the tool for a place command and gives it to the sheet, which then owns it. An early
// return, for an id not listed or a junction while junctions are automatic, leaves the current
// tool as it was.
void CViewCommands::StartTool(CKestrolinDoc& sheet, int command) {
  std::unique_ptr<CDrawingObject> tool;
  switch (command) {
    case ID_ADD_WIRE:
      tool = std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode);
      break;
    case ID_ADD_POWER:
      tool = std::make_unique<CDrawPower>(&sheet);
      break;
    case ID_ADD_LABEL:
      tool = std::make_unique<CDrawLabel>(&sheet);
      break;
    case ID_ADD_NO_CONNECT:
      tool = std::make_unique<CDrawNoConnect>(&sheet);
      break;
    case ID_ADD_RECTANGLE:
      tool = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
      break;
    case ID_ADD_ELLIPSE:
      tool = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kEllipse);
      break;
    case ID_ADD_PIN:
      tool = std::make_unique<CDrawPin>(&sheet);
      break;
    case ID_ADD_NOTE_TEXT:
      tool = std::make_unique<CDrawNoteText>(&sheet, object_kinds::kNoteText.typeCode);
      break;
    case ID_ADD_TEXT:
      tool = std::make_unique<CDrawText>(&sheet, object_kinds::kText.typeCode);
      break;
    case ID_ADD_POLYGON:
    case ID_ADD_POLYGON_ALT:
      tool = std::make_unique<CDrawPolygon>(&sheet, object_kinds::kLine.typeCode);
      break;
    case ID_ADD_JUNCTION:
      // Junctions come by themselves while they are automatic.
      if (sheet.options.AutoJunc == 1) return;
      tool = std::make_unique<CDrawJunction>(&sheet);
      break;
    default:
      return;
  }
  sheet.SetCurrentTool(std::move(tool));
}

void CViewCommands::SetGridStep(CKestrolinDoc& sheet, int step) {
  // The registry and the grid pane get the step itself, the sheet a tenth of it: step 50 is stored
  // as 50 here and as a spacing of 5 in the sheet.
  CRegistry::SetDouble(L"Grid", step);
  // The design file keeps the sheet's grid.
  if (sheet.grid.spacing != step / 10.0) sheet.MarkDesignModified();
  // Set after the comparison above; set before it, the two values would be equal and the design
  // would not be marked as modified.
  sheet.grid.spacing = step / 10.0;
  host_.SetGridPane(step);
  host_.InvalidateView();
}

// Turns or mirrors whatever the current tool holds, in one of three ways: through the edit
// tracker, through a block being placed, or by turning the placing tool itself. Other tools are
// left alone.
void CViewCommands::RotateSelection(int32_t code) {
  CKestrolinDoc* sheet = host_.Sheet();
  CDrawingObject* tool = sheet != nullptr ? sheet->GetCurrentTool() : nullptr;
  if (tool == nullptr) return;
  const int32_t type = tool->GetType();
  if (type == object_kinds::kEditItem.typeCode) {
    static_cast<CDrawEditItem*>(tool)->RotateSelection(code);
    if (sheet->selection.size() == 1) {
      // With a single object selected, its properties are shown again, since the turn may have
      // changed them.
      CDrawingObject* single = *sheet->selection.begin();
      if (single->HasProperties()) single->ShowProperties(1);
    }
  } else if (type == object_kinds::kBlockImport.typeCode) {
    // A temporary edit item does the turning and is gone at the end of the statement; the block
    // placement stays the sheet's tool, so the block goes on following the pointer.
    CDrawEditItem(sheet).RotateSelection(code);
  } else if (IsTurnablePlacingType(type)) {
    // Invalidated before and after the turn, so that both the place the object leaves and the one
    // it then covers are repainted.
    tool->Invalidate(1);
    tool->Rotate({0, 0}, code);
    tool->Invalidate(1);
    tool->ShowProperties(1);
  }
}

bool CViewCommands::Execute(int command) {
  // The state is worked out afresh, as a menu or toolbar may still show an older one. False tells
  // the caller that nothing was done.
  if (!IsViewCommand(command) || !Update(command).enabled) return false;
  CKestrolinDoc* sheet = host_.Sheet();
  // Rules such as kAlways do not ask for a sheet, so it is tested here, and the cases below can
  // use it without a test.
  if (sheet == nullptr) return false;
  CDrawingObject* tool = sheet->GetCurrentTool();
  // A block being placed is put down by any command that ends its tool;
  // its components then join the lists.
  const bool placingBlock = tool != nullptr && tool->GetType() == object_kinds::kBlockImport.typeCode;
  switch (command) {
    case ID_VIEW_UNDO:
      // The tracker replaces any tool under way before the undo changes the sheet, so no
      // half-finished placement goes on across it; redo does the same.
      NewTracker(*sheet);
      sheet->Undo(false);
      SendListMessages();
      break;
    case ID_VIEW_REDO:
      NewTracker(*sheet);
      sheet->Redo();
      SendListMessages();
      break;
    case ID_INSERT_PICTURE:
      clipboard_.InsertPicture();
      break;
    case ID_VIEW_CUT:
      clipboard_.Cut();
      break;
    case ID_VIEW_COPY:
      clipboard_.Copy();
      break;
    case ID_VIEW_PASTE:
      clipboard_.Paste();
      break;
    case ID_BREAK_COMPONENT:
      // The component has left the design, as after a delete.
      if (clipboard_.BreakComponent()) SendListMessages();
      break;
    case ID_ROTATE_LEFT:
      RotateSelection(kRotateCounterClockwise);
      break;
    case ID_ROTATE_RIGHT:
      RotateSelection(kRotateClockwise);
      break;
    case ID_MIRROR:
      RotateSelection(kRotateMirror);
      break;
    case ID_EDIT_SELECT_ALL:
      SelectAll(*sheet);
      break;
    case ID_EDIT_DELETE:
      // The tool does the deleting, at the last pointer position; the lists are told afterwards in
      // either case.
      if (tool != nullptr) tool->ApplyEditCommand(command, host_.LastPoint());
      SendListMessages();
      break;
    case ID_BRING_TO_FRONT:
      sheet->BringSelectionToFront();
      break;
    case ID_SEND_TO_BACK:
      sheet->SendSelectionToBack();
      break;
    case ID_INNER_ARC:
    case ID_OUTER_ARC:
    case ID_CHANGE_TO_CURVE:
    case ID_ANY_ANGLE:
    case ID_ORTHOGONAL:
    case ID_OBLIQUE:
    case ID_ADD_ADJUST_POINT:
    case ID_DELETE_ADJUST_POINT:
      // These commands have the rule kAlways, so they arrive with any tool or none; without a tool
      // nothing happens.
      if (tool != nullptr) tool->ApplyEditCommand(command, host_.LastPoint());
      break;
    case ID_FINISH_TOOL:
      if (tool != nullptr) tool->CompletePlacement(host_.LastPoint());
      break;
    case ID_CANCEL_TOOL:
      NewTracker(*sheet);
      break;
    case ID_SHOW_GRID:
      // Any value other than 1 becomes 1, in step with Update, which checks the item only for 1.
      sheet->options.ShowGrid = sheet->options.ShowGrid == 1 ? 0 : 1;
      CRegistry::SetInt(L"ShowGrid", sheet->options.ShowGrid);
      sheet->MarkDesignModified();
      host_.InvalidateView();
      break;
    case ID_SNAP_GRID:
      sheet->grid.snap = sheet->grid.snap == 0 ? 1 : 0;
      sheet->MarkDesignModified();
      host_.SetSnapPane(sheet->grid.snap);
      break;
    case ID_GRID_100:
      SetGridStep(*sheet, 100);
      break;
    case ID_GRID_50:
      SetGridStep(*sheet, 50);
      break;
    case ID_GRID_10:
      SetGridStep(*sheet, 10);
      break;
    case ID_GRID_1:
      SetGridStep(*sheet, 1);
      break;
    case ID_EDIT_COMPONENT:
    case ID_SELECT_COMPONENT:
      // When no component is chosen, only the focus goes back to the view. ID_SELECT_COMPONENT is
      // enabled even during a run, so Stopped() is tested here before placing; ID_EDIT_COMPONENT
      // has had that test from its rule.
      if (LibraryEntry entry; host_.ChosenComponent(entry)) {
        if (command == ID_EDIT_COMPONENT)
          sheet->BeginPlaceSymbolContents(entry);
        else if (Stopped())
          sheet->BeginPlaceComponent(entry);
      }
      host_.FocusView();
      break;
    default: {
      // What has no case above is looked up as a help document, then as a dialog, and last as a
      // tool to place. FindCommand cannot return null here, because IsViewCommand has already
      // found the entry.
      const auto help = std::find_if(std::begin(kHelpDocuments), std::end(kHelpDocuments),
                                     [command](const HelpDocument& h) { return h.id == command; });
      if (help != std::end(kHelpDocuments))
        host_.OpenHelpDocument(help->file);
      else if (FindCommand(command)->dialog)
        host_.OpenDialog(command);
      else
        StartTool(*sheet, command);
      break;
    }
  }
  // Fetched again, because the command may have replaced the tool and destroyed the object that
  // `tool` points to. Cancelling a block placement leaves the edit tracker here, so the lists are
  // told; rotating the block keeps its tool, so they are not.
  const CDrawingObject* now = sheet->GetCurrentTool();
  if (placingBlock && (now == nullptr || now->GetType() != object_kinds::kBlockImport.typeCode))
    SendListMessages();
  // True means that the command was taken up, not that it changed anything: a picture choice that
  // was cancelled also ends here.
  return true;
}
