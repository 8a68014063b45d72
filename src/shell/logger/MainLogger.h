#pragma once

#include "dialogs/DeviceDialog.h"
#include "dialogs/DeviceDialogs.h"
#include "link/framing/MessageBuffer.h"
#include "link/hid/Notice.h"
#include "logdata/pages/KeptLogTexts.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/drive/DriveScan.h"
#include "shell/window/WindowParts.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class DriveListingWatch;
class DriveMountWatch;
class MainMenus;
class MainToolBar;
class VolumeSource;
class WindowLink;

// The main window's side of the connected logger: it observes the conversation with it, opens
// the device dialogs, deletes the logger's data after a backup, reconnects, and watches the
// logger's drive, whose logs it lists in the tree.
class MainLogger : public QObject, public ConnectionObserver {
    Q_OBJECT

public:
    // What the logger's side of the window works with; the window takes the device notices.
    struct Parts {
        WindowParts shared;
        WindowLink& link;
        VolumeSource& volumes;
        MainMenus& menus;
        MainToolBar& toolBar;
    };

    explicit MainLogger(const Parts& parts);
    ~MainLogger() override;

    // The device commands this class runs.
    static bool handles(int commandId);
    void runCommand(int commandId);

    // At the end of the window's creation: it hears device notices, then looks for the logger.
    void lookForLogger();
    void handleLoggerMessage(const MessageBuffer& message);
    void handleDeviceNotice(Notice notice);
    void retranslate();

    DeviceConnection& connection() { return connection_; }
    const DeviceConnection& connection() const { return connection_; }
    const DriveScan& driveScan() const { return driveScan_; }
    DeviceDialog* deviceDialog() const { return deviceDialog_.data(); }
    bool isLoggerLogging() const;
    bool isLinkOpen() const;
    // What the user typed into a log of the logger's, kept while the log has left the list.
    void keepTypedTexts(const Log& log);
    void restoreTypedTexts(Log& log);

    // ConnectionObserver
    void showConnectionState(const QString& text) override;
    void showTitle(const QString& title) override;
    void setDeviceCommandsEnabled(bool enabled, bool phoneAlarm) override;
    bool selectLogAgain(Log& log) override;
    void addDeviceLogItem(Log& log) override;
    void liveLogGrew(Log& log, bool fromStart) override;
    void liveLogLimitsChanged(Log& log) override;
    void loggingChanged(bool logging) override;
    void showMessage(int number) override;
    void scanDrive() override;
    void removeDriveLogs() override;

private:
    QString loggerSerial() const;
    void showLiveRows();
    void openDeviceDialog(DeviceDialogKind kind);
    void closeDeviceDialog();
    void tellAccessDenied();
    void setDriveNotMounted(bool notMounted);
    void relistDrive();
    void updateDeleteCommands();
    void deleteAllDataCommand();
    void deleteDataCommand();
    bool confirmTwice(const QString& first, const QString& firstCaption, const QString& second,
                      const QString& secondCaption);
    bool backUpDeviceLogs();

    Parts parts_;
    KeptLogTexts typedTexts_; // typed into the logger's logs that have left the list
    DeviceConnection connection_;
    DriveScan driveScan_;
    DriveListingWatch* driveWatch_;
    DriveMountWatch* mountWatch_;
    QTimer liveRefreshTimer_;      // new rows of the live log shown together
    bool driveNotMounted_ = false; // the tree says so
    bool deviceCommandsEnabled_ = false;
    QPointer<DeviceDialog> deviceDialog_;
};
