/*
 * Keeps a fixed list of command ids and answers whether an id is in it. It holds no state and
 * changes no command itself; enabling or disabling is left to the caller.
 */
#include "app/unhandled_commands.h"

#include <algorithm>
#include <iterator>

#include "platform/command_ids.h"

namespace {

constexpr int kUnhandled[] = {
    ID_SIM_STOP,
    ID_SIM_START,
    ID_SIM_STEP,
    ID_SIM_PAUSE,
    ID_LIBRARY_MANAGE,
    ID_ADD_WIRE,
    ID_ADD_POWER,
    ID_ADD_PIN,
    ID_ADD_TEXT,
    ID_ADD_POLYGON,
    ID_ADD_ELLIPSE,
    ID_ADD_RECTANGLE,
    ID_ADD_NOTE_TEXT,
    ID_OPTIONS_COLOURS,
    ID_EDIT_DELETE,
    ID_VIEW_CUT,
    ID_VIEW_COPY,
    ID_VIEW_PASTE,
    ID_EDIT_SELECT_ALL,
    ID_VIEW_UNDO,
    ID_VIEW_REDO,
    ID_MAKE_COMPONENT,
    ID_BREAK_COMPONENT,
    ID_OPTIONS_DESIGN,
    ID_ZOOM_IN,
    ID_ZOOM_OUT,
    ID_ROTATE_LEFT,
    ID_ROTATE_RIGHT,
    ID_MIRROR,
    ID_PRESET_DATA,
    ID_LIBRARY_COMPONENTS,
    ID_MAKE_GRAPHIC,
    ID_SIM_MULTI_STEP,
    ID_OPTIONS_SIMULATION,
    ID_OPTIONS_PAGE,
    ID_INSERT_PICTURE,
    ID_SHOW_GRID,
    ID_SNAP_GRID,
    ID_GRID_100,
    ID_GRID_50,
    ID_GRID_10,
    ID_GRID_1,
    ID_HELP_TUTORIAL,
    ID_HELP_LIBRARY_REFERENCE,
    ID_HELP_MODEL_MANUAL,
    ID_HELP_USB_DRIVER,
    ID_WINDOW_NEW,
    ID_ADD_CORNER,
    ID_DELETE_CORNER,
    // Opened by the design window's view.
    ID_PIN_ASSIGN,
    ID_OPTIONS_REMOTE,
};

}  // namespace

// A plain membership test, so the order of the list does not matter. An id that is missing gives
// false, which says only that it is not listed, not that a handler exists.
bool IsUnhandledCommand(int id) {
  return std::find(std::begin(kUnhandled), std::end(kUnhandled), id) != std::end(kUnhandled);
}
