// Command ids of the menus, toolbars, keys and panes. Ids from 57344 up are
// the framework's standard commands; 205-219 select the look; the rest are
// the program's own. They sit here, below every layer, because the view,
// the panes and the dialogs name the commands they send and answer as much
// as the application's menus do.
//
// wxWidgets takes menu and tool ids below 0x7FFF only, so the windows carry
// each command under ToWxId(command): the program's commands 0x8000-0x8FFF
// become 0x4000-0x4FFF, the framework's 0xE000-0xEFFF become 0x5000-0x5FFF,
// its Window menu's window items 0xFF00-0xFFFF become 0x6F00-0x6FFF, and the
// ids below 0x4000 stay as they are. FromWxId reverses it.
#pragma once

constexpr int ToWxId(int command) {
  if (command >= 0x8000 && command <= 0x8FFF) return command - 0x4000;
  if (command >= 0xE000 && command <= 0xEFFF) return command - 0x9000;
  if (command >= 0xFF00 && command <= 0xFFFF) return command - 0x9000;
  return command;
}

constexpr int FromWxId(int wx_id) {
  if (wx_id >= 0x4000 && wx_id <= 0x4FFF) return wx_id + 0x4000;
  if (wx_id >= 0x5000 && wx_id <= 0x5FFF) return wx_id + 0x9000;
  if (wx_id >= 0x6F00 && wx_id <= 0x6FFF) return wx_id + 0x9000;
  return wx_id;
}

// Framework commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_WINDOW_NEW = 57648;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
// The Window menu's items of the open design windows, one each.
inline constexpr int ID_WINDOW_FIRST_CHILD = 0xFF00;
inline constexpr int ID_WINDOW_LAST_CHILD = 0xFFFF;

// The look commands.
inline constexpr int ID_VIEW_APPLOOK_FIRST = 205;
inline constexpr int ID_VIEW_APPLOOK_LAST = 219;

// Frame commands and the docking panes, whose ids also show and hide them.
inline constexpr int ID_VIEW_CUSTOMIZE = 126;
inline constexpr int ID_WINDOW_MANAGER = 131;
inline constexpr int ID_VIEW_FILEVIEW = 133;
inline constexpr int ID_VIEW_PRESETVIEW = 134;
inline constexpr int ID_VIEW_REGISTERWND = 146;
inline constexpr int ID_VIEW_MEMORYWND = 148;
inline constexpr int ID_VIEW_OUTPUTWND = 149;
inline constexpr int ID_VIEW_COMMANDWND = 163;
inline constexpr int ID_VIEW_FINDERWND = 324;

// File view commands.
inline constexpr int ID_PROPERTIES = 135;
inline constexpr int ID_OPEN = 136;
inline constexpr int ID_OPEN_WITH = 137;
inline constexpr int ID_DUMMY_COMPILE = 138;

// The program's own commands.
inline constexpr int ID_VIEW_FINDER = 32776;
inline constexpr int ID_SIM_STOP = 32782;
inline constexpr int ID_SIM_START = 32783;
inline constexpr int ID_SIM_STEP = 32784;
inline constexpr int ID_SIM_PAUSE = 32785;
inline constexpr int ID_LIBRARY_MANAGE = 32787;
inline constexpr int ID_ADD_LABEL = 32788;
inline constexpr int ID_ADD_WIRE = 32789;
inline constexpr int ID_ADD_JUNCTION = 32790;
inline constexpr int ID_ADD_POWER = 32791;
inline constexpr int ID_ADD_NO_CONNECT = 32792;
inline constexpr int ID_ADD_PIN = 32794;
inline constexpr int ID_ADD_TEXT = 32795;
inline constexpr int ID_ADD_POLYGON = 32796;
inline constexpr int ID_ADD_ELLIPSE = 32799;
inline constexpr int ID_ADD_RECTANGLE = 32800;
inline constexpr int ID_ADD_NOTE_TEXT = 32801;
inline constexpr int ID_ADD_POLYGON_ALT = 32802;
inline constexpr int ID_ADD_CORNER = 32804;
inline constexpr int ID_DELETE_CORNER = 32805;
inline constexpr int ID_ORTHOGONAL = 32812;
inline constexpr int ID_OBLIQUE = 32813;
inline constexpr int ID_ANY_ANGLE = 32814;
inline constexpr int ID_INNER_ARC = 32815;
inline constexpr int ID_OUTER_ARC = 32816;
inline constexpr int ID_FINISH_TOOL = 32817;
inline constexpr int ID_CANCEL_TOOL = 32818;
inline constexpr int ID_OPTIONS_COLOURS = 32823;
inline constexpr int ID_EDIT_DELETE = 32825;
inline constexpr int ID_VIEW_CUT = 32836;
inline constexpr int ID_VIEW_COPY = 32837;
inline constexpr int ID_VIEW_PASTE = 32838;
inline constexpr int ID_EDIT_SELECT_ALL = 32841;
inline constexpr int ID_VIEW_UNDO = 32843;
inline constexpr int ID_VIEW_REDO = 32844;
inline constexpr int ID_MAKE_COMPONENT = 32853;
inline constexpr int ID_BREAK_COMPONENT = 32858;
// Posted by a resize grip to its owner after a drag.
inline constexpr int ID_HORZ_RESIZE = 32865;
inline constexpr int ID_EDIT_COMPONENT = 32868;
inline constexpr int ID_OPTIONS_DESIGN = 32870;
inline constexpr int ID_ZOOM_IN = 32876;
inline constexpr int ID_ZOOM_OUT = 32877;
inline constexpr int ID_ROTATE_LEFT = 32878;
inline constexpr int ID_ROTATE_RIGHT = 32879;
inline constexpr int ID_MIRROR = 32880;
inline constexpr int ID_SELECT_COMPONENT = 32884;
inline constexpr int ID_PRESET_DATA = 32886;
inline constexpr int ID_LIBRARY_COMPONENTS = 32915;
inline constexpr int ID_MAKE_GRAPHIC = 32916;
inline constexpr int ID_SIM_MULTI_STEP = 32918;
inline constexpr int ID_BRING_TO_FRONT = 32920;
inline constexpr int ID_SEND_TO_BACK = 32921;
inline constexpr int ID_OPTIONS_SIMULATION = 32936;
inline constexpr int ID_OPTIONS_PAGE = 32938;
inline constexpr int ID_INSERT_PICTURE = 32966;
inline constexpr int ID_ADD_ADJUST_POINT = 32977;
inline constexpr int ID_DELETE_ADJUST_POINT = 32978;
inline constexpr int ID_CHANGE_TO_CURVE = 32982;
inline constexpr int ID_SHOW_GRID = 32990;
inline constexpr int ID_SNAP_GRID = 32991;
inline constexpr int ID_GRID_100 = 32992;
inline constexpr int ID_GRID_50 = 32993;
inline constexpr int ID_GRID_10 = 32994;
inline constexpr int ID_GRID_1 = 32995;
inline constexpr int ID_HELP_ABOUT_TEAM = 33012;
inline constexpr int ID_HELP_TUTORIAL = 33013;
inline constexpr int ID_HELP_LIBRARY_REFERENCE = 33014;
inline constexpr int ID_HELP_MODEL_MANUAL = 33016;
inline constexpr int ID_PIN_ASSIGN = 33019;
inline constexpr int ID_OPTIONS_REMOTE = 33022;
inline constexpr int ID_HELP_USB_DRIVER = 33024;
inline constexpr int ID_HELP_DATASHEET = 33026;
