#pragma once

#include <QString>

class Log;

// What the main window does for the device connection: its tree, views, labels, menus and
// dialogs. Every call has a default that does nothing, so that a headless user only takes what
// it shows.
class ConnectionObserver {
public:
    virtual ~ConnectionObserver() = default;
    // The connection-state label of the tool bar.
    virtual void showConnectionState(const QString& text) { (void)text; }
    virtual void showTitle(const QString& title) { (void)title; }
    // Device commands enabled (the phone numbers command only for a phone-alarm model) or greyed;
    // greying also closes an open device dialog.
    virtual void setDeviceCommandsEnabled(bool enabled, bool phoneAlarm) {
        (void)enabled;
        (void)phoneAlarm;
    }
    // The live file is the log selected in the tree: the window runs its selection handling
    // again (which loads the log and tells the connection). False when the window has none, and
    // the connection takes the selection itself.
    virtual bool selectLogAgain(Log& log) {
        (void)log;
        return false;
    }
    // A new device log for the live file, to be added at the end of the tree.
    virtual void addDeviceLogItem(Log& log) { (void)log; }
    // The device log that the views show took new rows; fromStart when its first block came, so
    // the views are emptied before they take the rows.
    virtual void liveLogGrew(Log& log, bool fromStart) {
        (void)log;
        (void)fromStart;
    }
    // The device log that the views show took the logger's alarm limits: its alarms, lines and
    // counts are to be shown again.
    virtual void liveLogLimitsChanged(Log& log) { (void)log; }
    // The logger began or ended logging (as its status or the logging-ended response tells).
    virtual void loggingChanged(bool logging) { (void)logging; }
    // Message n of the string table in the message line.
    virtual void showMessage(int number) { (void)number; }
    // The logger was identified with a known model: its drive is to be listed.
    virtual void scanDrive() {}
    // The logs that came from the logger drive go from the list and the tree.
    virtual void removeDriveLogs() {}
};
