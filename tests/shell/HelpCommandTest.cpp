// Help > Help Topics hands the manual page of the window's language to the desktop, as a file
// URL; where there is no manual, a box names the places looked in.
#include "MainWindowHarness.h"
#include "logdata/values/TextTables.h"
#include "shell/window/CommandIds.h"
#include "shell/window/UserManual.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A text browser takes the file URLs the program hands to the desktop, in place of a web
// browser: its source is the last page it was given.
class UrlCatcher {
public:
    UrlCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser_, "setSource");
    }
    ~UrlCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QUrl opened() const { return browser_.source(); }

private:
    QTextBrowser browser_;
};

TEST(HelpCommand, OpensTheManualPageOfTheWindowsLanguage) {
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        SCOPED_TRACE(lang);
        MainWindowHarness harness(lang);
        UrlCatcher catcher;
        harness.window->runCommand(CommandId::ID_HELP_FILE);

        const QString page = UserManual::find(programDir, lang);
        if (page.isEmpty()) {
            // The tests' build tree holds no manual where a program of it looks.
            ASSERT_EQ(harness.boxes.size(), 1u);
            for (const QString& place : UserManual::candidates(programDir, lang))
                EXPECT_TRUE(harness.boxes[0].text.contains(place)) << place.toStdString();
            EXPECT_TRUE(catcher.opened().isEmpty());
            continue;
        }
        EXPECT_TRUE(harness.boxes.empty());
        EXPECT_EQ(catcher.opened(), QUrl::fromLocalFile(page));
        EXPECT_TRUE(
            page.endsWith(lang == Language::kChinese ? u"/zh/index.html"_s : u"/en/index.html"_s));
    }
}

} // namespace
