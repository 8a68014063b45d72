#include "shell/logger/MainLogger.h"

#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/LoggerHelpTexts.h"
#include "settings/DeleteTexts.h"
#include "settings/DeviceLogBackup.h"
#include "shell/loading/LogTree.h"
#include "shell/logger/DriveListingWatch.h"
#include "shell/logger/DriveMountWatch.h"
#include "shell/logger/WindowLink.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/views/MainViews.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"
#include "shell/window/MessageLine.h"
#include "ui/MessageBoxes.h"

#include <QDateTime>
#include <QMainWindow>
#include <array>

using namespace CommandId;

namespace {
constexpr int kLiveRefreshIntervalMs = 100;

constexpr std::array kDeviceCommands{ID_DEVICE_TIME,  ID_INTERVAL_TIME, ID_ALARM,
                                     ID_PASSWORD,     ID_DELETE_DATA,   ID_DELETE_ALL_DATA,
                                     ID_CLEAR_ERRORS, ID_PROPERTIES,    ID_START_LOG,
                                     ID_STOP_LOG,     ID_MOBILE};
constexpr std::array kToolBarDeviceCommands{ID_DEVICE_TIME, ID_ALARM,    ID_INTERVAL_TIME,
                                            ID_PROPERTIES,  ID_STOP_LOG, ID_START_LOG};

// The commands that open a device dialog, and the dialog each opens.
struct DialogCommand {
    int commandId;
    DeviceDialogKind kind;
};
constexpr DialogCommand kDialogCommands[] = {
    {ID_DEVICE_TIME, DeviceDialogKind::Clock},   {ID_INTERVAL_TIME, DeviceDialogKind::Interval},
    {ID_ALARM, DeviceDialogKind::Alarm},         {ID_PASSWORD, DeviceDialogKind::Password},
    {ID_CLEAR_ERRORS, DeviceDialogKind::Errors}, {ID_PROPERTIES, DeviceDialogKind::Properties},
    {ID_START_LOG, DeviceDialogKind::StartLog},  {ID_STOP_LOG, DeviceDialogKind::StopLog},
    {ID_MOBILE, DeviceDialogKind::Phones},
};

const DialogCommand* dialogCommand(int id) {
    for (const DialogCommand& command : kDialogCommands) {
        if (command.commandId == id)
            return &command;
    }
    return nullptr;
}
} // namespace

MainLogger::MainLogger(const Parts& parts)
    : parts_(parts), connection_(parts.shared.logs, parts.link, *this),
      driveScan_(parts.volumes, parts.shared.logs, parts.shared.tree),
      driveWatch_(new DriveListingWatch(
          parts.volumes, driveScan_, [this] { relistDrive(); }, this)),
      mountWatch_(new DriveMountWatch(
          parts.volumes, [this] { scanDrive(); }, this)) {
    liveRefreshTimer_.setSingleShot(true);
    liveRefreshTimer_.setInterval(kLiveRefreshIntervalMs);
    connect(&liveRefreshTimer_, &QTimer::timeout, this, &MainLogger::showLiveRows);
}

MainLogger::~MainLogger() = default;

bool MainLogger::handles(int id) {
    return dialogCommand(id) || id == ID_RECONNECT || id == ID_DELETE_ALL_DATA ||
           id == ID_DELETE_DATA;
}

void MainLogger::runCommand(int id) {
    if (const DialogCommand* command = dialogCommand(id)) {
        openDeviceDialog(command->kind);
    } else if (id == ID_RECONNECT) {
        connection_.reconnect();
        driveWatch_->start();
    } else if (id == ID_DELETE_ALL_DATA) {
        deleteAllDataCommand();
    } else if (id == ID_DELETE_DATA) {
        deleteDataCommand();
    }
}

void MainLogger::lookForLogger() {
    setDeviceCommandsEnabled(false, false);
    parts_.link.registerForNotices(&parts_.shared.window);
    const Notice found = parts_.link.searchAndOpen();
    if (found == Notice::NoLogger)
        showConnectionState(ConnectionTexts::kNotConnected.get());
    else
        handleDeviceNotice(found);
}

void MainLogger::retranslate() {
    connection_.languageChanged(); // the tool-bar label and the title
    if (driveNotMounted_)
        setDriveNotMounted(true);
}

// The connection keeps the logging flag of the last status until the next one: once the logger
// has gone, it logs no longer as far as the window is concerned.
bool MainLogger::isLoggerLogging() const {
    return parts_.link.isOpen() && connection_.isLogging();
}

bool MainLogger::isLinkOpen() const {
    return parts_.link.isOpen();
}

void MainLogger::keepTypedTexts(const Log& log) {
    typedTexts_.keep(log, loggerSerial());
}

void MainLogger::restoreTypedTexts(Log& log) {
    typedTexts_.restore(log, loggerSerial());
}

// The serial number the logger has told in this connection: what its drive's files are known by
// when their text names none. Its logs go on its removal before the connection forgets it.
QString MainLogger::loggerSerial() const {
    return connection_.isSerialRead() ? connection_.serialNumber() : QString();
}

// The dialog is the receiver of the logger's messages while it is open; when it has finished,
// the main window takes the role back.
void MainLogger::openDeviceDialog(DeviceDialogKind kind) {
    if (deviceDialog_)
        return;
    // The phone numbers belong to a model: without one the command does nothing.
    if (kind == DeviceDialogKind::Phones && connection_.modelIndex() < 0)
        return;
    const DeviceDialogContext context{parts_.link, connection_, [this] { deleteAllDataCommand(); }};
    DeviceDialog* dialog = DeviceDialogs::create(kind, context, &parts_.shared.window);
    if (!dialog)
        return;
    deviceDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (deviceDialog_ == dialog)
            deviceDialog_.clear();
        parts_.link.setReceiver(nullptr);
    });
    dialog->open();
}

// The logger went away: no dialog outlives its connection.
void MainLogger::closeDeviceDialog() {
    if (DeviceDialog* dialog = deviceDialog_.data())
        dialog->closeForLostLogger();
}

void MainLogger::handleLoggerMessage(const MessageBuffer& message) {
    connection_.handleMessage(message);
}

void MainLogger::handleDeviceNotice(Notice notice) {
    connection_.handleNotice(notice);
    if (notice == Notice::AccessDenied)
        tellAccessDenied();
    if (notice == Notice::NoLogger)
        parts_.shared.messages.endMessage(MessageLine::DeviceLogging);
}

// Once for each arrival of a logger the user may not open (the link says AccessDenied for the
// arrival only), and after the notice's handling, so that at the start the window stands
// first. A logger that went meanwhile is not told of.
void MainLogger::tellAccessDenied() {
    const QString path = parts_.link.devicePath();
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (!connection_.isAccessDenied())
                return;
            const int lang = Language::index();
            MessageBoxes::show(&parts_.shared.window, LoggerHelpTexts::accessDenied(path, lang),
                               ConnectionTexts::kNoPermission.get(lang),
                               MessageBoxes::Icon::Warning);
        },
        Qt::QueuedConnection);
}

void MainLogger::showConnectionState(const QString& text) {
    parts_.toolBar.setConnectionState(text);
}

void MainLogger::showTitle(const QString& title) {
    parts_.shared.window.setWindowTitle(title);
}

void MainLogger::setDeviceCommandsEnabled(bool enabled, bool phoneAlarm) {
    deviceCommandsEnabled_ = enabled;
    if (!enabled)
        closeDeviceDialog();
    for (int id : kDeviceCommands)
        parts_.menus.setEnabled(id, enabled && (id != ID_MOBILE || phoneAlarm));
    updateDeleteCommands();
    for (int id : kToolBarDeviceCommands)
        parts_.toolBar.setCommandEnabled(id, enabled && MainMenus::isWired(id));
}

// The logger does not delete the log it is writing: the delete commands are greyed while it
// logs, rather than doing nothing.
void MainLogger::updateDeleteCommands() {
    for (int id : {ID_DELETE_DATA, ID_DELETE_ALL_DATA})
        parts_.menus.setEnabled(id, deviceCommandsEnabled_ && !connection_.isLogging());
}

void MainLogger::loggingChanged(bool logging) {
    updateDeleteCommands();
    if (!logging)
        parts_.shared.messages.endMessage(MessageLine::DeviceLogging);
}

void MainLogger::showMessage(int number) {
    parts_.shared.messages.showNumber(number);
}

bool MainLogger::selectLogAgain(Log& log) {
    parts_.shared.tree.selectTitle(log.title());
    return true;
}

void MainLogger::addDeviceLogItem(Log& log) {
    parts_.shared.tree.appendTopLevelItem(log.title());
}

// The connection has parsed the new rows already. The first block rebuilds the views at once;
// later ones are taken together a few times a second, since a download from the start brings
// thousands of blocks of 93 bytes, each of which would otherwise recompute the statistics and
// the chart of the whole log.
void MainLogger::liveLogGrew(Log& log, bool fromStart) {
    if (&log != parts_.shared.logs.current())
        return;
    restoreTypedTexts(log); // once it holds enough of its start to be known
    if (fromStart) {
        liveRefreshTimer_.stop();
        log.computeStatistics();
        parts_.shared.views.refreshFromStart();
    } else if (!liveRefreshTimer_.isActive()) {
        liveRefreshTimer_.start();
    }
}

// Rows already shown may be alarms now, and the chart takes the alarm lines: all is shown again.
void MainLogger::liveLogLimitsChanged(Log& log) {
    if (&log != parts_.shared.logs.current())
        return;
    log.computeStatistics();
    parts_.shared.views.refresh();
}

void MainLogger::showLiveRows() {
    const Log* log = parts_.shared.logs.current();
    if (log && log == connection_.deviceLog())
        parts_.shared.views.showGrownRows();
}

void MainLogger::scanDrive() {
    if (!parts_.link.isOpen()) {
        removeDriveLogs();
        return;
    }
    const bool listed = driveScan_.scan(connection_.identity(), connection_.deviceLog());
    setDriveNotMounted(!listed && driveScan_.isDriveMissing());
}

// In place of an empty list, the tree says that the drive is not mounted and how to mount it,
// and its files come in once it is.
void MainLogger::setDriveNotMounted(bool notMounted) {
    driveNotMounted_ = notMounted;
    parts_.shared.tree.setDriveNote(notMounted ? LoggerHelpTexts::driveNotMounted(Language::index())
                                               : QString());
    if (notMounted)
        mountWatch_->start();
    else
        mountWatch_->stop();
}

// The drive holds other files than it did when it was listed: its logs go and it is listed anew.
void MainLogger::relistDrive() {
    driveScan_.removeDriveLogs();
    scanDrive();
}

void MainLogger::removeDriveLogs() {
    setDriveNotMounted(false);
    if (driveScan_.removeDriveLogs())
        return;
    // No drive was listed, but a live log may have come over the link: it goes with the logger.
    const QStringList titles = parts_.shared.tree.topLevelTitles();
    for (int i = int(titles.size()) - 1; i >= 0; --i) {
        const Log* log = parts_.shared.logs.find(titles[i]);
        if (log && log->isDeviceLog()) {
            parts_.shared.tree.removeTopLevelItem(i);
            parts_.shared.logs.remove(titles[i]);
        }
    }
}

bool MainLogger::confirmTwice(const QString& first, const QString& firstCaption,
                              const QString& second, const QString& secondCaption) {
    constexpr MessageBoxes::Answer kOk = MessageBoxes::Answer::Ok;
    QWidget* window = &parts_.shared.window;
    return MessageBoxes::show(window, first, firstCaption, MessageBoxes::Icon::Warning,
                              MessageBoxes::Buttons::OkCancel) == kOk &&
           MessageBoxes::show(window, second, secondCaption, MessageBoxes::Icon::Warning,
                              MessageBoxes::Buttons::OkCancel) == kOk;
}

void MainLogger::deleteAllDataCommand() {
    using namespace DeleteTexts;
    if (connection_.isLogging())
        return;
    if (confirmTwice(kAllFirst.get(), kAllFirstCaption.get(), kAllSecond.get(),
                     kAllSecondCaption.get()) &&
        parts_.link.isOpen() && backUpDeviceLogs() && connection_.deleteAllData())
        driveWatch_->start();
}

void MainLogger::deleteDataCommand() {
    using namespace DeleteTexts;
    if (connection_.isLogging())
        return;
    if (confirmTwice(kDataFirst.get(), kDataCaption.get(), kDataSecond.get(), kDataCaption.get()) &&
        backUpDeviceLogs() && connection_.deleteData())
        driveWatch_->start();
}

// Deleting cannot be undone: the logger's drive and the live log held here are copied first,
// and nothing is deleted when that fails.
bool MainLogger::backUpDeviceLogs() {
    const int lang = Language::index();
    DeviceLogBackup backup;
    if (!backup.run(parts_.volumes, connection_.serialNumber(), connection_.deviceLog(),
                    QDateTime::currentDateTime())) {
        MessageBoxes::show(&parts_.shared.window, backup.failureText(lang),
                           DeviceLogBackup::kFailureCaption.get(lang), MessageBoxes::Icon::Error);
        return false;
    }
    parts_.shared.messages.showText(backup.doneText(lang));
    return true;
}
