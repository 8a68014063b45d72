#include "shell/files/MainFileCommands.h"
#include "shell/logger/MainLogger.h"
#include "shell/printing/MainPrinting.h"
#include "shell/views/MainViews.h"
#include "shell/window/CommandIds.h"

#include <gtest/gtest.h>

using namespace CommandId;

namespace {
// How many of the window's parts claim the command: the window runs it in the first that does,
// so a second claim would never run.
int claims(int id) {
    return int(MainViews::handles(id)) + int(MainLogger::handles(id)) +
           int(MainPrinting::handles(id)) + int(MainFileCommands::handles(id));
}
} // namespace

TEST(CommandRouting, EveryCommandGoesToOnePartAtMostAndTheWindowsOwnToNone) {
    for (int id = ID_FILE_OPEN; id <= ID_PREVIEW_CLOSE; ++id)
        EXPECT_LE(claims(id), 1) << id;
    for (int id :
         {ID_APP_EXIT, ID_LANGUAGE_CHINESE, ID_LANGUAGE_ENGLISH, ID_APP_ABOUT, ID_HELP_FILE})
        EXPECT_EQ(claims(id), 0) << id;
    for (int id : {ID_FILE_OPEN, ID_FILE_BACKUP, ID_PDF_GRAPH, ID_PDF_DATA, ID_DEVICE_TIME,
                   ID_DELETE_DATA, ID_DELETE_ALL_DATA, ID_RECONNECT, ID_MOBILE, ID_SHOW_ALL,
                   ID_SELECT_RANGE, ID_CHANNEL_0, ID_CHANNEL_3, ID_FILE_PRINT, ID_PREVIEW_CLOSE})
        EXPECT_EQ(claims(id), 1) << id;
}
