// The main window over the program's own link to a made-up platform whose logger keeps the user
// out (its hidraw node without the logger's udev rule): the tool bar's label says so, and one
// box says what fixes it, for each arrival of the logger and not for every notice.

#include "../link/FakeHidPlatform.h"
#include "link/hid/DeviceChangeEvent.h"
#include "logdata/values/TextTables.h"
#include "protocol/LoggerHelpTexts.h"
#include "protocol/drive/SimDriveVolumeSource.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/logger/HidWindowLink.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SharedFonts.h"
#include "ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr HidAttributes kLogger{0x0471, 0xFFF0};
const QString kLoggerPath = u"/dev/hidraw3"_s;
const QString kKeyboardPath = u"/dev/hidraw0"_s;

class LoggerAccessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SharedFonts::create();
        MessageBoxes::setInterceptor([this](const MessageBoxes::Request& request) {
            boxes.push_back(request);
            return MessageBoxes::Answer::Ok;
        });
        auto fake = std::make_unique<FakeHidPlatform>();
        fake->interfaces = {{kKeyboardPath, HidAttributes{0x046D, 0xC31C}},
                            {kLoggerPath, kLogger, true, false, true}};
        platform = fake.get();
        link = std::make_unique<HidWindowLink>(std::move(fake));
    }
    void TearDown() override {
        window.reset();
        link.reset();
        MessageBoxes::setInterceptor(nullptr);
    }

    void openWindow(int lang) {
        window = std::make_unique<MainWindow>(*link, reader, volumes, lang);
        settle();
    }
    // The notice as the platform posts it, then what the window queued after it.
    void notice(DeviceChangeEvent::Change change, const QString& path) {
        DeviceChangeEvent event(change, path);
        QCoreApplication::sendEvent(window.get(), &event);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString label() const { return window->toolBar()->connectionState(); }

    QTemporaryDir folder;
    SimDriveVolumeSource volumes{folder.path(), u"logger"_s};
    FileReaderThread reader;
    FakeHidPlatform* platform = nullptr;
    std::unique_ptr<HidWindowLink> link;
    std::unique_ptr<MainWindow> window;
    std::vector<MessageBoxes::Request> boxes;
};

TEST_F(LoggerAccessWindow, LabelAndOneBoxPerArrivalInTheWindowsLanguage) {
    constexpr auto kArrival = DeviceChangeEvent::Change::Arrival;
    constexpr auto kRemoval = DeviceChangeEvent::Change::Removal;
    openWindow(Language::kEnglish);
    EXPECT_EQ(label(), u"No permission to open the logger"_s);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoggerHelpTexts::accessDenied(kLoggerPath, Language::kEnglish));
    EXPECT_TRUE(boxes[0].text.contains(u"/usr/lib/udev/rules.d/70-tavrix-logger.rules"_s));
    EXPECT_EQ(boxes[0].icon, MessageBoxes::Icon::Warning);
    EXPECT_FALSE(window->menus()->isEnabled(CommandId::ID_DEVICE_TIME));

    // Other devices come and go, the logger's arrival is told again: no second box, and the
    // label stays.
    notice(kArrival, u"/dev/hidraw5"_s);
    notice(kRemoval, kKeyboardPath);
    notice(kArrival, kLoggerPath);
    notice(kArrival, kKeyboardPath);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(label(), u"No permission to open the logger"_s);

    window->setLanguage(Language::kChinese);
    EXPECT_EQ(label(), u"没有打开记录仪的权限"_s);

    notice(kRemoval, kLoggerPath);
    EXPECT_EQ(label(), u"设备没有连接"_s);
    // Plugged in again, still without the rule: told again, in the window's language now.
    notice(kArrival, kLoggerPath);
    EXPECT_EQ(label(), u"没有打开记录仪的权限"_s);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, LoggerHelpTexts::accessDenied(kLoggerPath, Language::kChinese));
    EXPECT_EQ(boxes[1].caption, u"没有打开记录仪的权限"_s);

    // The rule in place, unplugged and plugged in again: an ordinary logger.
    notice(kRemoval, kLoggerPath);
    platform->interfaces[1].accessDenied = false;
    notice(kArrival, kLoggerPath);
    EXPECT_EQ(label(), u"设备已经连接"_s);
    EXPECT_EQ(boxes.size(), 2u);
}

// A logger unplugged before the window came to show the box is not told of.
TEST_F(LoggerAccessWindow, NoBoxForALoggerGoneBeforeItShows) {
    window = std::make_unique<MainWindow>(*link, reader, volumes, Language::kEnglish);
    DeviceChangeEvent removal(DeviceChangeEvent::Change::Removal, kLoggerPath);
    QCoreApplication::sendEvent(window.get(), &removal);
    settle();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(label(), u"Device is not connected"_s);
}

} // namespace
