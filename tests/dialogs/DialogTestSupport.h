#pragma once

#include "../shell/MainWindowHarness.h"
#include "dialogs/DeviceDialog.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// What the device dialog tests share: the logger connected to the main window, the dialog of a
// command opened, and its close.

inline bool connectLogger(MainWindowHarness& harness) {
    return harness.link.pump(*harness.window, 60000,
                             [&] { return harness.window->connection().isSerialRead(); });
}

// The dialog the command opened, of the class expected; null when none or another opened.
template <class Dialog> Dialog* openDialog(MainWindowHarness& harness, int commandId) {
    harness.window->runCommand(commandId);
    return qobject_cast<Dialog*>(harness.window->deviceDialog());
}

// Lets a dialog that has finished go, as the event loop would.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog is gone and the main window is the receiver again.
inline void expectClosed(MainWindowHarness& harness) {
    settle();
    EXPECT_EQ(harness.window->deviceDialog(), nullptr);
    EXPECT_EQ(harness.link.receiver, nullptr);
}
