#include "../shell/MainWindowHarness.h"
#include "dialogs/AboutDialog.h"
#include "shell/window/CommandIds.h"
#include "shell/window/MainMenus.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

AboutDialog* openAbout(MainWindowHarness& harness) {
    EXPECT_TRUE(harness.window->menus()->isEnabled(CommandId::ID_APP_ABOUT));
    harness.window->runCommand(CommandId::ID_APP_ABOUT);
    return harness.window->findChild<AboutDialog*>();
}

TEST(AboutBox, ShowsTheBuildsVersionInBothLanguagesAndLeavesTheLoggerAlone) {
    struct Case {
        int lang;
        QString caption;
        QString ok;
    };
    const Case cases[] = {
        {Language::kEnglish, u"About Zelko Data Logger"_s, u"OK"_s},
        {Language::kChinese, u"关于 Zelko Data Logger"_s, u"确定"_s},
    };
    for (const Case& c : cases) {
        MainWindowHarness harness(c.lang);
        AboutDialog* about = openAbout(harness);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), c.caption);
        EXPECT_EQ(about->findChild<QPushButton*>(u"ok"_s)->text(), c.ok);
        EXPECT_EQ(about->findChild<QLabel*>(u"version"_s)->text(), u"Tavrix "_s + TAVRIX_VERSION);
        EXPECT_FALSE(about->findChild<QLabel*>(u"notice"_s)->text().isEmpty());
        EXPECT_EQ(harness.link.receiver, nullptr);
        EXPECT_TRUE(harness.link.sent.empty());
        about->findChild<QPushButton*>(u"ok"_s)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(harness.window->findChild<AboutDialog*>(), nullptr);
    }
}

} // namespace
