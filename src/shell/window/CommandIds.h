#pragma once

// The commands of the menus, the tool bars and the accelerators. Widgets and actions carry the
// constant's name as their objectName, so tests can find them. The values are the program's
// own: no file, setting or message holds them, and 0 stands for a separator in the tables of
// the menus and the tool bars.
namespace CommandId {
enum Command : int {
    // File
    ID_FILE_OPEN = 1,
    ID_FILE_BACKUP,
    ID_PDF_GRAPH,
    ID_PDF_DATA,
    ID_FILE_PRINT_SETUP,
    ID_FILE_PRINT_PREVIEW,
    ID_PRINT_SUMMARY,
    ID_PRINT_DATA,
    ID_PRINT_GRAPH,
    ID_PRINT_ALL,
    ID_PRINT_SELECT_RANGE,
    ID_FILE_PRINT,
    ID_APP_EXIT,
    // Device
    ID_DEVICE_TIME,
    ID_INTERVAL_TIME,
    ID_ALARM,
    ID_PASSWORD,
    ID_MOBILE,
    ID_CLEAR_ERRORS,
    ID_START_LOG,
    ID_STOP_LOG,
    ID_RECONNECT,
    ID_PROPERTIES,
    ID_DELETE_ALL_DATA,
    ID_DELETE_DATA,
    // Graph
    ID_SELECT_RANGE,
    ID_SHOW_ALL,
    ID_COMBINING_GRAPH,
    ID_GROUPING_GRAPH,
    ID_SHOW_GRID,
    ID_SHOW_STRIPE,
    ID_SHOW_ALARM_LINE,
    // Channel c toggles with ID_CHANNEL_0 + c, c from 0 to 3.
    ID_CHANNEL_0,
    ID_CHANNEL_1,
    ID_CHANNEL_2,
    ID_CHANNEL_3,
    // Language and help
    ID_LANGUAGE_CHINESE,
    ID_LANGUAGE_ENGLISH,
    ID_APP_ABOUT,
    ID_HELP_FILE,
    // Print preview tool bar
    ID_PREVIEW_FIT_HEIGHT,
    ID_PREVIEW_FIT_WIDTH,
    ID_PREVIEW_CLOSE,
};
constexpr int kChannelCommands = ID_CHANNEL_3 - ID_CHANNEL_0 + 1;
} // namespace CommandId
