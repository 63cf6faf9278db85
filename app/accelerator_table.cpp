/*
 * Maps key texts to command ids in one fixed table, which callers read through a shared constant
 * reference.
 */
#include "app/accelerator_table.h"

#include "platform/command_ids.h"

const std::vector<AcceleratorDef>& MainAccelerators() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Similar keys can give different commands: Ctrl+Insert gives ID_EDIT_COPY but Ctrl+C
  // gives ID_VIEW_COPY, so the two rows are not duplicates to be merged.
  static const std::vector<AcceleratorDef> table = {
      {L"Ctrl+N", ID_FILE_NEW},
      {L"Ctrl+O", ID_FILE_OPEN},
      {L"Ctrl+S", ID_FILE_SAVE},
      {L"Ctrl+P", ID_FILE_PRINT},
      {L"Ctrl+Insert", ID_EDIT_COPY},
      {L"Shift+Delete", ID_EDIT_CUT},
      {L"Shift+Insert", ID_EDIT_PASTE},
      {L"Alt+Backspace", ID_EDIT_UNDO},
      {L"F6", ID_NEXT_PANE},
      {L"Shift+F6", ID_PREV_PANE},
      {L"Ctrl+Enter", ID_SIM_START},
      {L"Ctrl+Left", ID_SIM_STOP},
      {L"Ctrl+Up", ID_SIM_PAUSE},
      {L"Ctrl+Right", ID_SIM_STEP},
      {L"Ctrl+X", ID_VIEW_CUT},
      {L"Ctrl+C", ID_VIEW_COPY},
      {L"Ctrl+V", ID_VIEW_PASTE},
      {L"Delete", ID_EDIT_DELETE},
      {L"Ctrl+A", ID_EDIT_SELECT_ALL},
      {L"Ctrl+Z", ID_VIEW_UNDO},
      {L"Ctrl+Y", ID_VIEW_REDO},
      {L"Ctrl+Q", ID_ZOOM_IN},
      {L"Ctrl+W", ID_ZOOM_OUT},
      {L"Ctrl+L", ID_ROTATE_LEFT},
      {L"Ctrl+R", ID_ROTATE_RIGHT},
      {L"Ctrl+M", ID_MIRROR},
      {L"Ctrl+T", ID_BRING_TO_FRONT},
      {L"Ctrl+B", ID_SEND_TO_BACK},
      {L"Ctrl+D", ID_SHOW_GRID},
      {L"Ctrl+G", ID_SNAP_GRID},
      {L"Ctrl+1", ID_GRID_100},
      {L"Ctrl+2", ID_GRID_50},
      {L"Ctrl+3", ID_GRID_10},
      {L"Ctrl+4", ID_GRID_1},
  };
  return table;
}
