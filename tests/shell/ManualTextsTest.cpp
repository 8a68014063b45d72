// The manual names the program's commands, pages and dialogs by the texts the program shows:
// every menu item, tool-bar caption, page tab and dialog caption of a language is found, word
// for word, in the manual page of that language.
#include "logdata/values/TextTables.h"
#include "settings/conversations/AlarmConversation.h"
#include "settings/conversations/ClockConversation.h"
#include "settings/conversations/ErrorsConversation.h"
#include "settings/conversations/IntervalConversation.h"
#include "settings/conversations/PasswordConversation.h"
#include "settings/conversations/PhonesConversation.h"
#include "settings/conversations/PropertiesConversation.h"
#include "settings/conversations/StartLogConversation.h"
#include "settings/conversations/StartTimerConversation.h"
#include "settings/conversations/StopLogConversation.h"
#include "shell/toolbar/ToolBarTexts.h"
#include "shell/window/MainMenus.h"
#include "shell/window/ShellTexts.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString manualText(int lang) {
    QFile file(QStringLiteral(TAVRIX_MANUAL_SOURCE) +
               (lang == Language::kChinese ? "/zh/index.html" : "/en/index.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// "打开(&O)", "重新连接(R)" and "Print Pre&view" as the manual writes them: "打开", "重新连接",
// "Print Preview".
QString withoutAccelerator(QString text) {
    static const QRegularExpression kSuffix(QStringLiteral("\\(&?[A-Za-z]\\)$"));
    text.remove(kSuffix);
    text.remove(u'&');
    return text.trimmed();
}

void collectMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        texts << withoutAccelerator(action->text());
        if (action->menu())
            collectMenuTexts(action->menu()->actions(), texts);
    }
}

TEST(ManualTexts, EveryMenuItemIsNamedAsTheMenuShowsIt) {
    QWidget window;
    MainMenus menus(&window);
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        SCOPED_TRACE(lang);
        QMenuBar bar;
        menus.install(&bar, lang);
        QStringList texts;
        collectMenuTexts(bar.actions(), texts);
        ASSERT_GT(texts.size(), 30);
        const QString manual = manualText(lang);
        for (const QString& text : texts)
            EXPECT_TRUE(manual.contains(text)) << text.toStdString();
    }
}

TEST(ManualTexts, EveryToolBarCaptionPageAndDialogIsNamedAsTheProgramShowsIt) {
    const TextPair texts[] = {
        ToolBarTexts::kPrint,
        ToolBarTexts::kPreview,
        ToolBarTexts::kStart,
        ToolBarTexts::kTime,
        ToolBarTexts::kInterval,
        ToolBarTexts::kAlarm,
        ToolBarTexts::kDevice,
        ShellTexts::kLogSupport,
        ShellTexts::kLogSetup,
        ShellTexts::kLogStatistics,
        ShellTexts::kLogGraph,
        StartLogConversation::kCaption,
        StartLogConversation::kStartNow,
        StartLogConversation::kStartOnTime,
        StartLogConversation::kStartManual,
        StartTimerConversation::kCaption,
        StopLogConversation::kCaption,
        IntervalConversation::kCaption,
        ClockConversation::kCaption,
        ClockConversation::kSync,
        AlarmConversation::kCaption,
        AlarmConversation::kApply,
        AlarmConversation::kUnit,
        PasswordConversation::kCaption,
        PropertiesConversation::kCaption,
        ErrorsConversation::kCaption,
        PhonesConversation::kCaption,
    };
    for (const int lang : {Language::kEnglish, Language::kChinese}) {
        SCOPED_TRACE(lang);
        const QString manual = manualText(lang);
        for (const TextPair& text : texts)
            EXPECT_TRUE(manual.contains(text.get(lang))) << text.get(lang).toStdString();
    }
}

} // namespace
