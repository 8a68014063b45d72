#include "dialogs/settings/StartLogDialog.h"

#include "../../shell/MainWindowHarness.h"
#include "dialogs/settings/PropertiesDialog.h"
#include "dialogs/settings/TimedStartDialog.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainClientArea.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The backups of these tests go to a folder of their own.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const QString& path) : old_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", path.toUtf8());
    }
    ~ScopedDataHome() { qputenv("XDG_DATA_HOME", old_); }

private:
    QByteArray old_;
};

SimLoggerConfig loggerWithRows(int rows) {
    SimLoggerConfig config;
    config.rowsLogged = rows;
    config.serialNumber = u"SN-4711"_s;
    return config;
}

class StartPage {
public:
    explicit StartPage(int lang, const SimLoggerConfig& config = loggerWithRows(0))
        : harness(lang, config, true) {
        EXPECT_TRUE(harness.link.pump(*harness.window, 60000,
                                      [&] { return harness.window->connection().isSerialRead(); }));
        harness.window->runCommand(CommandId::ID_START_LOG);
        page = qobject_cast<StartLogDialog*>(harness.window->deviceDialog());
    }

    bool readAll() {
        return page && harness.link.pump(*harness.window, 10000,
                                         [&] { return page->conversation().hasTimedStart(); });
    }
    QPushButton* button(const char* name) const {
        return page->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString label(const char* name) const {
        return page->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    bool sent(uint8_t messageClass, uint8_t code) const {
        return harness.link.sentRequest(messageClass, code);
    }

    MainWindowHarness harness;
    QPointer<StartLogDialog> page;
};

TEST(StartLogDialog, ReadsThePageAsTheReceiverAndEnablesTheStarts) {
    StartPage start(Language::kEnglish);
    ASSERT_TRUE(start.page);
    EXPECT_EQ(start.harness.link.receiver, start.page);
    EXPECT_EQ(start.page->windowTitle(), u"Start Log"_s);
    EXPECT_FALSE(start.button("startNow")->isEnabled());
    EXPECT_FALSE(start.button("delete")->isEnabled());
    ASSERT_TRUE(start.readAll());
    for (const char* name : {"startNow", "startManual", "startOnTime", "delete"})
        EXPECT_TRUE(start.button(name)->isEnabled()) << name;
    EXPECT_EQ(start.label("model"), u"Model: QM-05"_s);
    EXPECT_EQ(start.label("freeCapacity"), u"Free Capacity: 64.9 K"_s);
    EXPECT_EQ(start.label("canLogTime"), u"Can Log Time:  45 days 1 : 40 : 0"_s);
    EXPECT_EQ(start.label("timer"), u"Start Timer: OFF"_s);
    EXPECT_TRUE(start.page->findChild<QPlainTextEdit*>(u"alarmSummary"_s)
                    ->toPlainText()
                    .startsWith(u"Temp   Min: "_s));
}

TEST(StartLogDialog, StartManualSendsNothingAndStartNowStartsTheLogger) {
    {
        StartPage start(Language::kEnglish);
        ASSERT_TRUE(start.readAll());
        start.button("startManual")->click();
        QCoreApplication::processEvents();
        start.harness.link.pump(*start.harness.window, 2000);
        EXPECT_FALSE(start.sent(MessageClass::kActionRequest, ActionCode::kStartLoggingNow));
        EXPECT_FALSE(start.harness.link.loop.logger.isLogging());
        EXPECT_EQ(start.harness.window->deviceDialog(), nullptr);
        EXPECT_EQ(start.harness.link.receiver, nullptr);
    }
    {
        StartPage start(Language::kEnglish);
        ASSERT_TRUE(start.readAll());
        start.button("startNow")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(start.harness.window->deviceDialog(), nullptr);
        start.harness.link.pump(*start.harness.window, 3000,
                                [&] { return start.harness.link.loop.logger.isLogging(); });
        EXPECT_TRUE(start.harness.link.loop.logger.isLogging());
    }
}

TEST(StartLogDialog, SubDialogsTakeTheReceiverAndThePageIsReadAgainAfterThem) {
    StartPage start(Language::kEnglish);
    ASSERT_TRUE(start.readAll());
    start.button("properties")->click();
    auto* properties = qobject_cast<PropertiesDialog*>(start.page->subDialog());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(start.harness.link.receiver, properties);
    start.harness.link.sent.clear();
    properties->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(start.harness.link.receiver, start.page);
    EXPECT_TRUE(start.sent(MessageClass::kReadRequest, ReadCode::kStatus));
    EXPECT_FALSE(start.page->conversation().hasTimedStart());
    ASSERT_TRUE(start.readAll());

    // The timer: OK arms the logger, and the page shows it afterwards.
    start.button("startOnTime")->click();
    auto* timer = qobject_cast<TimedStartDialog*>(start.page->subDialog());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->windowTitle(), u"Set Start Timer"_s);
    const QDate date = QDate::currentDate().addDays(3);
    timer->datePicker()->setDate(date);
    timer->timePicker()->setTime(QTime(7, 30, 0));
    timer->findChild<QPushButton*>(u"ok"_s)->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(start.readAll());
    EXPECT_TRUE(start.harness.link.loop.logger.isTimedStartArmed());
    EXPECT_EQ(start.label("timer"),
              u"Start Timer: %1-%2-%3 7:30:0"_s.arg(date.year()).arg(date.month()).arg(date.day()));

    // A dialog the program does not have yet opens nothing, and the page stays the receiver.
    start.button("alarmSet")->click();
    start.button("logInterval")->click();
    if (DeviceDialog* opened = start.page->subDialog()) {
        EXPECT_EQ(start.harness.link.receiver, opened);
    } else {
        EXPECT_EQ(start.harness.link.receiver, start.page);
    }
}

TEST(StartLogDialog, ASubDialogClosesWithThePageWhenTheLoggerGoes) {
    StartPage start(Language::kChinese);
    ASSERT_TRUE(start.readAll());
    start.button("properties")->click();
    QPointer<DeviceDialog> properties = start.page->subDialog();
    ASSERT_TRUE(properties);
    start.harness.link.plugged = false;
    start.harness.window->handleDeviceNotice(Notice::NoLogger);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(properties);
    EXPECT_FALSE(start.page);
    EXPECT_EQ(start.harness.link.receiver, nullptr);
}

// Delete from the page: both confirmations, then the drive and the live log are copied, and only
// then is the delete sent.
TEST(StartLogDialog, DeleteBacksUpTheDriveFirst) {
    QTemporaryDir dataHome;
    ScopedDataHome home(dataHome.path());
    StartPage start(Language::kEnglish, loggerWithRows(300));
    ASSERT_TRUE(start.readAll());
    start.button("delete")->click();
    ASSERT_EQ(start.harness.boxes.size(), 2u);
    EXPECT_EQ(start.harness.boxes[1].text, u"Are you SURE to delete all?"_s);
    const QDir backups(dataHome.filePath(u"tavrix/backup"_s));
    const QStringList folders = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders[0].startsWith(u"SN-4711-"_s));
    const QDir folder(backups.filePath(folders[0]));
    ASSERT_EQ(folder.entryList(QDir::Files), (QStringList{u"LOG0001.CSV"_s, u"manifest.json"_s}));
    QFile copy(folder.filePath(u"LOG0001.CSV"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), start.harness.link.loop.logger.memory().files()[0].bytes);
    EXPECT_TRUE(start.harness.window->findChild<MainClientArea*>()->messageLine()->text().contains(
        folder.absolutePath()));
    EXPECT_TRUE(start.sent(MessageClass::kActionRequest, ActionCode::kDeleteAllRecords));
    start.harness.link.pump(*start.harness.window, 2000, [&] {
        return start.harness.link.loop.logger.memory().recordCount() == 0;
    });
    EXPECT_EQ(start.harness.link.loop.logger.memory().recordCount(), 0);
}

TEST(StartLogDialog, AFailedBackupDeletesNothing) {
    QTemporaryDir dataHome;
    // A file where the data folder should be: no backup can be written under it.
    const QString blocked = dataHome.filePath(u"blocked"_s);
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedDataHome home(blocked);
    for (const int command : {CommandId::ID_DELETE_ALL_DATA, CommandId::ID_DELETE_DATA}) {
        SCOPED_TRACE(command);
        MainWindowHarness harness(Language::kChinese, loggerWithRows(300), true);
        ASSERT_TRUE(harness.link.pump(*harness.window, 60000,
                                      [&] { return harness.window->connection().isSerialRead(); }));
        harness.window->runCommand(command);
        ASSERT_EQ(harness.boxes.size(), 3u);
        EXPECT_EQ(harness.boxes[2].icon, MessageBoxes::Icon::Error);
        EXPECT_TRUE(harness.boxes[2].text.startsWith(u"无法备份记录，因此没有删除任何数据："_s));
        EXPECT_FALSE(
            harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kDeleteAllRecords));
        EXPECT_FALSE(
            harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kDeleteData));
        harness.link.pump(*harness.window, 1000);
        EXPECT_EQ(harness.link.loop.logger.memory().recordCount(), 300);
    }
}

// A link in the place of the backup folder could lead the only copy into another user's hands:
// the window says so and deletes nothing.
TEST(StartLogDialog, ABackupFolderThatIsALinkDeletesNothing) {
    QTemporaryDir dataHome;
    QTemporaryDir elsewhere;
    const QString backups = dataHome.filePath(u"tavrix/backup"_s);
    ASSERT_TRUE(QDir().mkpath(dataHome.filePath(u"tavrix"_s)));
    ASSERT_TRUE(QFile::link(elsewhere.path(), backups));
    ScopedDataHome home(dataHome.path());
    MainWindowHarness harness(Language::kChinese, loggerWithRows(300), true);
    ASSERT_TRUE(harness.link.pump(*harness.window, 60000,
                                  [&] { return harness.window->connection().isSerialRead(); }));
    harness.window->runCommand(CommandId::ID_DELETE_DATA);
    ASSERT_EQ(harness.boxes.size(), 3u);
    EXPECT_EQ(harness.boxes[2].text, u"无法备份记录，因此没有删除任何数据："_s + backups +
                                         u" 是符号链接，不是本用户自己的文件夹。"_s);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_FALSE(harness.link.sentRequest(MessageClass::kActionRequest, ActionCode::kDeleteData));
}

// The page as the user sees it, in both languages, with every value read from the logger; with
// TAVRIX_SCREENSHOTS set the pictures are written there.
TEST(StartLogDialog, EveryTextFitsInBothLanguages) {
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        StartPage start(lang, loggerWithRows(2400));
        ASSERT_TRUE(start.readAll());
        start.page->adjustSize();
        QCoreApplication::processEvents();
        for (QLabel* label : start.page->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        for (QPushButton* button : start.page->findChildren<QPushButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        const QImage image = start.page->grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString folder = qEnvironmentVariable("TAVRIX_SCREENSHOTS");
        if (!folder.isEmpty()) {
            const QString name =
                lang == Language::kEnglish ? u"start-page-en.png"_s : u"start-page-zh.png"_s;
            EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
        }
    }
}

} // namespace
