#include "MainWindowHarness.h"
#include "logdata/record/Log.h"
#include "shell/loading/LogTree.h"
#include "shell/pages/LoggerNameEdit.h"
#include "shell/pages/NoteEdit.h"
#include "shell/pages/NotePage.h"
#include "shell/pages/PageTabs.h"
#include "shell/window/MainClientArea.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");
constexpr int kSampleRows = 40;

// Typed over what the edit shows, as the user does: a character typed and taken back first, so
// that an empty text is typed as well.
template <typename Edit> void typeOver(Edit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, u"x"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

SimLoggerConfig namedLoggingQm24() {
    SimLoggerConfig config;
    config.model = u"QM-24"_s;
    config.name = u"Cold Room"_s;
    config.intervalSeconds = 1;
    config.rowsLogged = 30;
    config.logging = true;
    return config;
}

} // namespace

// A logger that logs, with its drive mounted or not, and an older file on the drive.
class TypedTextsLogger : public ::testing::Test {
protected:
    static constexpr const char16_t* kOldFile = u"QM24_OLD.CSV";

    explicit TypedTextsLogger(bool driveMounted = true)
        : harness(Language::kEnglish, namedLoggingQm24(), true), driveMounted_(driveMounted) {
        harness.drive.append(QString::fromUtf16(kOldFile),
                             "Date,Time,T.(C),H.(%)\r\n2024-03-01,08:00:00,20,40\r\n"
                             "2024-03-01,08:01:00,21,41\r\nName,Cold Room\r\n");
        if (!driveMounted)
            harness.drive.eject();
    }

    bool driveMounted() const { return driveMounted_; }
    MainWindow& window() { return *harness.window; }
    NotePage& notePage() { return *window().tabs()->notePage(); }
    Log* current() { return window().logs().current(); }

    // The live log selected and holding a few rows, so that its start tells it from another.
    ::testing::AssertionResult liveLogShown(int rows = 5) {
        if (!harness.link.pump(window(), 30000,
                               [this] { return window().connection().isLiveDownload(); }))
            return ::testing::AssertionFailure() << "no live file";
        const QString live = window().connection().liveFile();
        const auto liveLogHolds = [&] {
            const Log* log = current();
            return log && log->isLoaded() && log->title() == live && log->rowCount() >= rows;
        };
        window().tree()->selectTitle(live);
        if (MainWindowHarness::waitFor([&] { return current() && current()->isLoaded(); }) &&
            (liveLogHolds() || harness.link.pump(window(), 30000, liveLogHolds)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "live log " << live.toStdString() << " not shown";
    }
    // The note page's edits follow the log on its next refresh.
    void refreshPages() {
        window().tabs()->refreshPages();
        QCoreApplication::processEvents();
    }
    void typeNote(const QString& text) { typeOver(notePage().noteEdit(), text); }
    void typeName(const QString& text) { typeOver(notePage().nameEdit(), text); }
    void unplug() {
        harness.link.plugged = false;
        window().handleDeviceNotice(Notice::NoLogger);
    }
    void plugIn() {
        harness.link.plugged = true;
        window().handleDeviceNotice(Notice::LoggerOpened);
    }

    // A file of the drive selected and read.
    ::testing::AssertionResult driveFileShown(const QString& title) {
        window().tree()->selectTitle(title);
        if (MainWindowHarness::waitFor([&] {
                return current() && current()->isLoaded() && current()->title() == title &&
                       !window().clientArea()->isProgressShown();
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << title.toStdString() << " not read";
    }

    MainWindowHarness harness;

private:
    bool driveMounted_;
};

// Unplugged and plugged in again while the user has typed into the note page of the live log.
class TypedTextsWindow : public TypedTextsLogger, public ::testing::WithParamInterface<bool> {
protected:
    TypedTextsWindow() : TypedTextsLogger(GetParam()) {}
};

TEST_P(TypedTextsWindow, NoteAndNameTypedIntoTheLiveLogComeBackWithIt) {
    window().show();
    ASSERT_TRUE(liveLogShown());
    const QString live = current()->title();
    refreshPages();
    ASSERT_EQ(notePage().nameEdit()->text(), u"Cold Room"_s);
    const struct {
        QString note;
        QString name;
    } typed[] = {
        {u"Freezer 3, shelf 2"_s, u"Cold Room B"_s},
        // Emptied by the user, they stay empty: the logger's name does not come back.
        {QString(), QString()},
    };
    for (const auto& t : typed) {
        typeNote(t.note);
        typeName(t.name);
        ASSERT_EQ(current()->note(), t.note);
        ASSERT_EQ(current()->loggerName(), t.name);
        unplug();
        ASSERT_EQ(window().tree()->indexOf(live), -1);
        plugIn();
        ASSERT_TRUE(liveLogShown()) << t.note.toStdString();
        ASSERT_EQ(current()->title(), live);
        EXPECT_EQ(current()->note(), t.note);
        EXPECT_EQ(current()->loggerName(), t.name);
        refreshPages();
        EXPECT_EQ(notePage().noteEdit()->toPlainText(), t.note);
        EXPECT_EQ(notePage().nameEdit()->text(), t.name);
        // It goes on growing with what was typed.
        const int rows = current()->rowCount();
        ASSERT_TRUE(
            harness.link.pump(window(), 20000, [&] { return current()->rowCount() > rows; }));
        EXPECT_EQ(current()->note(), t.note);
    }
}

// The logger began a new log while it was unplugged: the note stays with the log it was typed
// into, which the drive holds now as a finished file.
TEST_P(TypedTextsWindow, ANewLiveFileTakesNoneOfTheNote) {
    ASSERT_TRUE(liveLogShown());
    const QString first = current()->title();
    typeNote(u"Freezer 3"_s);
    ASSERT_EQ(current()->note(), u"Freezer 3"_s);
    unplug();
    harness.link.loop.logger.stopLogging();
    harness.link.loop.logger.startLogging();
    plugIn();
    ASSERT_TRUE(liveLogShown());
    ASSERT_NE(current()->title(), first);
    EXPECT_EQ(current()->note(), QString());
    EXPECT_EQ(current()->loggerName(), u"Cold Room"_s);
    refreshPages();
    EXPECT_EQ(notePage().noteEdit()->toPlainText(), QString());
    if (!driveMounted())
        return;
    window().tree()->selectTitle(first);
    ASSERT_TRUE(MainWindowHarness::waitFor(
        [&] { return current() && current()->isLoaded() && current()->title() == first; }));
    EXPECT_EQ(current()->note(), u"Freezer 3"_s);
}

// A file of the drive read again, on the user's word or because the logger went and came back
// meanwhile: it has what the user typed into it.
TEST_F(TypedTextsLogger, ADriveFileReadAgainHasWhatWasTypedIntoIt) {
    const QString old = QString::fromUtf16(kOldFile);
    ASSERT_TRUE(harness.link.pump(
        window(), 30000, [this] { return window().tree()->indexOf(u"QM24_OLD.CSV"_s) >= 0; }));
    ASSERT_TRUE(driveFileShown(old));
    typeOver(notePage().noteEdit(), u"Shelf 2"_s);
    typeOver(notePage().nameEdit(), QString());
    harness.answer = MessageBoxes::Answer::Yes;
    window().openFile(current()->path());
    ASSERT_EQ(harness.boxes.size(), 1u) << "the question whether to read it again";
    ASSERT_TRUE(MainWindowHarness::waitFor([&] {
        return current() && current()->isLoaded() && !window().clientArea()->isProgressShown();
    }));
    EXPECT_EQ(current()->note(), u"Shelf 2"_s);
    EXPECT_EQ(current()->loggerName(), QString()) << "not the file's Cold Room";
    // The logger tells its serial number meanwhile; its file names none.
    ASSERT_TRUE(harness.link.pump(window(), 20000,
                                  [this] { return window().connection().isSerialRead(); }));
    unplug();
    plugIn();
    ASSERT_TRUE(harness.link.pump(
        window(), 30000, [this] { return window().tree()->indexOf(u"QM24_OLD.CSV"_s) >= 0; }));
    ASSERT_TRUE(driveFileShown(old));
    EXPECT_EQ(current()->note(), u"Shelf 2"_s);
    EXPECT_EQ(current()->loggerName(), QString());
}

INSTANTIATE_TEST_SUITE_P(DriveMountedOrNot, TypedTextsWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DriveMounted" : "OverTheLinkOnly";
                         });

// The note page shows the log while its file is still read: what the user types there stays
// with the log once it is in, over the name of the file's property row too.
TEST(TypedTextsWhileLoading, TextsTypedIntoALogBeingReadStayWithIt) {
    const struct {
        QString note;
        QString name;
    } typed[] = {{u"Freezer 3"_s, u"Cold Room B"_s}, {u"Freezer 3"_s, QString()}};
    for (const auto& t : typed) {
        MainWindowHarness harness(Language::kEnglish);
        MainWindow& window = *harness.window;
        window.openFile(kSample);
        ASSERT_TRUE(window.logs().current());
        ASSERT_FALSE(window.logs().current()->isLoaded());
        NotePage& notePage = *window.tabs()->notePage();
        notePage.refresh();
        typeOver(notePage.noteEdit(), t.note);
        typeOver(notePage.nameEdit(), t.name);
        ASSERT_TRUE(MainWindowHarness::waitFor([&] {
            const Log* log = window.logs().current();
            return log && log->isLoaded() && log->rowCount() == kSampleRows;
        }));
        const Log& log = *window.logs().current();
        EXPECT_EQ(log.note(), t.note);
        EXPECT_EQ(log.loggerName(), t.name) << "not the file's Cold Room 2";
        window.tabs()->refreshPages();
        EXPECT_EQ(notePage.noteEdit()->toPlainText(), t.note);
        EXPECT_EQ(notePage.nameEdit()->text(), t.name);
    }
}
