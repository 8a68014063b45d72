#pragma once

// The numbers of the menu, tool-bar and accelerator commands and of the main window's children.
// Widgets and actions carry the constant's name as their objectName, so tests can find them.
namespace CommandId {
// File
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_BACKUP = 57604;
constexpr int ID_PDF_GRAPH = 32904;
constexpr int ID_PDF_DATA = 32905;
constexpr int ID_FILE_PRINT_SETUP = 57605;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_PRINT_SUMMARY = 32859;
constexpr int ID_PRINT_DATA = 32860;
constexpr int ID_PRINT_GRAPH = 32861;
constexpr int ID_PRINT_ALL = 32858;
constexpr int ID_PRINT_SELECT_RANGE = 57607;
constexpr int ID_FILE_PRINT = 57608;
constexpr int ID_APP_EXIT = 32775;
// Device
constexpr int ID_DEVICE_TIME = 32793;
constexpr int ID_INTERVAL_TIME = 32803;
constexpr int ID_ALARM = 32804;
constexpr int ID_PASSWORD = 32805;
constexpr int ID_MOBILE = 32895;
constexpr int ID_CLEAR_ERRORS = 32808;
constexpr int ID_START_LOG = 32873;
constexpr int ID_STOP_LOG = 32874;
constexpr int ID_RECONNECT = 32853;
constexpr int ID_PROPERTIES = 32812;
constexpr int ID_DELETE_ALL_DATA = 32807;
constexpr int ID_DELETE_DATA = 32806;
// Graph
constexpr int ID_SELECT_RANGE = 32783;
constexpr int ID_SHOW_ALL = 32809;
constexpr int ID_COMBINING_GRAPH = 32870;
constexpr int ID_GROUPING_GRAPH = 32869;
constexpr int ID_SHOW_GRID = 32880;
constexpr int ID_SHOW_STRIPE = 32882;
constexpr int ID_SHOW_ALARM_LINE = 32884;
constexpr int ID_CHANNEL_0 = 108; // channel c toggles with ID_CHANNEL_0 + c, c from 0 to 3
constexpr int kChannelCommands = 4;
// Language and help
constexpr int ID_LANGUAGE_CHINESE = 32779;
constexpr int ID_LANGUAGE_ENGLISH = 32780;
constexpr int ID_APP_ABOUT = 32831;
constexpr int ID_HELP_FILE = 32847;
// Print preview tool bar
constexpr int ID_PREVIEW_FIT_HEIGHT = 32844;
constexpr int ID_PREVIEW_FIT_WIDTH = 32845;
constexpr int ID_PREVIEW_CLOSE = 32846;

// Menus
constexpr int IDR_MENU_CHINESE = 129;
constexpr int IDR_MENU_ENGLISH = 130;
constexpr int IDR_TOOLBAR = 133;

// Children of the main window
constexpr int IDC_FILE_TREE = 104;
constexpr int IDC_TAB_WINDOW = 105;
constexpr int IDC_LOG_PAGE = 107;
constexpr int IDC_DATA_TABLE = 1003;
constexpr int IDC_PROGRESS = 1004;
constexpr int IDC_MESSAGE_LINE = 1006;
} // namespace CommandId
