/*
 * Builds two complete sets of menus, one per language, from the same item tables and keeps them in
 * step. buildMenu() walks a table recursively, and addCommand() enters each command's action in
 * actions_ by language and id; the state setters and queries go through that map, not through the
 * menus. Whichever set is on the bar, a triggered item leaves as commandTriggered(id). After
 * construction only the Graph menus change their items: setChannelItems() swaps the channel items
 * and has to keep the map in step with them.
 */
#include "shell/window/MainMenus.h"

#include "logdata/values/TextTables.h"
#include "shell/window/CommandIds.h"
#include "shell/window/ShellTexts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace CommandId;

// One item of a pop-up: a command, a separator, or a sub-menu with its own items.
struct MainMenus::Item {
    int commandId = 0; // 0: separator or sub-menu
    TextPair text{};
    QList<Item> subItems{};
};

namespace {

using Item = MainMenus::Item;

// The & in a text marks the letter Qt uses as the item's mnemonic.
Item command(int id, const char16_t* english, const char16_t* chinese) {
    return Item{id, TextPair{english, chinese}, {}};
}
Item separator() {
    return Item{};
}
Item subMenu(const TextPair& title, QList<Item> items) {
    return Item{0, title, std::move(items)};
}

QList<Item> fileItems() {
    return {
        command(ID_FILE_OPEN, u"&Open", u"打开(&O)"),
        command(ID_FILE_BACKUP, u"&Backup", u"备份(&B)"),
        separator(),
        subMenu(ShellTexts::kPdfMenu, {command(ID_PDF_GRAPH, u"Graph(.PDF)", u"图表(.PDF)"),
                                       command(ID_PDF_DATA, u"Data(.PDF)", u"数据(.PDF)")}),
        separator(),
        command(ID_FILE_PRINT_SETUP, u"Print &Setup", u"打印设置(&S)"),
        command(ID_FILE_PRINT_PREVIEW, u"Print Pre&view", u"打印预览(&V)"),
        subMenu(ShellTexts::kPrintMenu,
                {command(ID_PRINT_SUMMARY, u"S&ummary", u"概述(&U)"),
                 command(ID_PRINT_DATA, u"&Data", u"数据(&D)"),
                 command(ID_PRINT_GRAPH, u"&Graph", u"图表(&C)"), separator(),
                 command(ID_PRINT_SELECT_RANGE, u"&Select Range", u"选择范围(&R)")}),
        separator(),
        command(ID_APP_EXIT, u"&Exit", u"退出(&Q)"),
    };
}

QList<Item> deviceItems() {
    return {
        command(ID_START_LOG, u"Start Log", u"开始记录"),
        command(ID_STOP_LOG, u"Stop Log", u"停止记录"),
        separator(),
        command(ID_DEVICE_TIME, u"Device &Time", u"设备时间(&T)"),
        command(ID_INTERVAL_TIME, u"&Interval Time", u"记录间隔(&I)"),
        command(ID_ALARM, u"&Alarm", u"设置报警(&A)"),
        command(ID_PASSWORD, u"&Password", u"修改密码(&P)"),
        command(ID_MOBILE, u"&Mobile", u"短信号码(&S)"),
        separator(),
        command(ID_PROPERTIES, u"&Properties", u"属性(&P)"),
        command(ID_CLEAR_ERRORS, u"Clear &Errors", u"清除错误"),
        separator(),
        command(ID_DELETE_ALL_DATA, u"&Delete Data", u"删除数据(&D)"),
        command(ID_RECONNECT, u"&Reconnect", u"重新连接(R)"),
    };
}

// Select Range comes first: the channel items are rebuilt from the third position to Show ALL.
QList<Item> graphItems() {
    return {
        command(ID_SELECT_RANGE, u"Select &Range", u"选择范围(&R)"),
        separator(),
        command(ID_SHOW_ALL, u"Show &ALL", u"显示全部(&A)"),
        separator(),
        command(ID_COMBINING_GRAPH, u"&Combining Graph", u"集合图表(&S)"),
        command(ID_GROUPING_GRAPH, u"&Grouping Graph", u"分组图表(&I)"),
        separator(),
        command(ID_SHOW_GRID, u"Show &Grid", u"显示网格(&G)"),
        command(ID_SHOW_STRIPE, u"Show &Stripe", u"显示填色(&F)"),
        command(ID_SHOW_ALARM_LINE, u"Show Alarm &Line", u"报警线(&L)"),
    };
}

// Each language is named in its own script in both menus, so it can be recognised whichever menu
// is installed.
QList<Item> languageItems() {
    return {
        command(ID_LANGUAGE_CHINESE, u"简体中文(&C)", u"简体中文(&C)"),
        command(ID_LANGUAGE_ENGLISH, u"&English", u"&English"),
    };
}

QList<Item> helpItems() {
    return {
        Item{ID_HELP_FILE, ShellTexts::kHelpTopics, {}},
        command(ID_APP_ABOUT, u"&About", u"关于(&A)"),
    };
}

// Qt flips a checkable action itself before it emits triggered(), and only the one that was
// clicked. Its twin in the other language follows when setChecked() is called for the command.
bool isCheckable(int id) {
    switch (id) {
    case ID_SHOW_GRID:
    case ID_SHOW_STRIPE:
    case ID_SHOW_ALARM_LINE:
    case ID_COMBINING_GRAPH:
    case ID_GROUPING_GRAPH:
    case ID_LANGUAGE_CHINESE:
    case ID_LANGUAGE_ENGLISH:
        return true;
    default:
        return id >= ID_CHANNEL_0 && id < ID_CHANNEL_0 + kChannelCommands;
    }
}

// The empty sequence of the default case leaves an action without a shortcut. A key given here
// goes to the actions of both languages.
QKeySequence shortcutOf(int id) {
    switch (id) {
    case ID_DEVICE_TIME:
        return QKeySequence(Qt::CTRL | Qt::Key_T);
    case ID_INTERVAL_TIME:
        return QKeySequence(Qt::CTRL | Qt::Key_I);
    default:
        return {};
    }
}

// Declared early because addCommand() needs it; the definition stands at the end, in a second
// unnamed namespace block, which is the same namespace within one source file.
QString objectNameOf(int id);

} // namespace

// The window is the parent of this object and of the menus, so it deletes them. The Graph menus
// are also kept in graph_, since their channel items are replaced later.
MainMenus::MainMenus(QWidget* window) : QObject(window) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        QList<QMenu*>& menus = topMenus_[size_t(lang)];
        menus.append(buildMenu(window, ShellTexts::kFileMenu.get(lang), fileItems(), lang));
        menus.append(buildMenu(window, ShellTexts::kDeviceMenu.get(lang), deviceItems(), lang));
        graph_[size_t(lang)] =
            buildMenu(window, ShellTexts::kGraphMenu.get(lang), graphItems(), lang);
        menus.append(graph_[size_t(lang)]);
        menus.append(buildMenu(window, ShellTexts::kLanguageMenu.get(lang), languageItems(), lang));
        menus.append(buildMenu(window, ShellTexts::kHelpMenu.get(lang), helpItems(), lang));
    }
    // Actions start enabled, so the commands that are not wired are greyed once both sets are
    // complete. Channel items added later need no such pass, as isWired() accepts their ids.
    for (const auto& actions : actions_) {
        for (const auto& [id, action] : actions)
            action->setEnabled(isWired(id));
    }
}

// Commands of sub-menus land in the same map as those of the top level, so action() finds them
// without knowing the nesting.
QMenu* MainMenus::buildMenu(QWidget* window, const QString& title, const QList<Item>& items,
                            int lang) {
    auto* menu = new QMenu(title, window);
    menu->setObjectName(lang == Language::kChinese ? QStringLiteral("IDR_MENU_CHINESE")
                                                   : QStringLiteral("IDR_MENU_ENGLISH"));
    for (const Item& item : items) {
        // Sub-items are tested first because a sub-menu has command id 0 as well. A sub-menu with
        // an empty list would therefore come out as a separator.
        if (!item.subItems.isEmpty())
            menu->addMenu(buildMenu(window, item.text.get(lang), item.subItems, lang));
        else if (item.commandId == 0)
            menu->addSeparator();
        else
            addCommand(menu, item.commandId, item.text.get(lang), lang);
    }
    return menu;
}

QAction* MainMenus::addCommand(QMenu* menu, int id, const QString& text, int lang) {
    auto* action = new QAction(text, menu);
    // removeChannelItems() reads the id back from here to find the map entry.
    action->setData(id);
    action->setObjectName(objectNameOf(id));
    action->setCheckable(isCheckable(id));
    action->setShortcut(shortcutOf(id));
    connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    menu->addAction(action);
    // An id may occur only once per language: a second action would replace the first in the map,
    // and the first would stay in the menu out of reach of setEnabled() and setChecked().
    actions_[size_t(lang)][id] = action;
    return action;
}

// An unknown language counts as English. Clearing the bar only takes the menus off it; they belong
// to the window and can be installed again.
void MainMenus::install(QMenuBar* bar, int lang) {
    lang = lang == Language::kChinese ? Language::kChinese : Language::kEnglish;
    bar->clear();
    for (QMenu* menu : topMenus_[size_t(lang)])
        bar->addMenu(menu);
    installed_ = lang;
}

// The index is chosen by comparison here, while addCommand() uses the language value itself, so
// the two agree only as long as kEnglish is 0 and kChinese is 1.
QAction* MainMenus::action(int lang, int id) const {
    const auto& actions = actions_[size_t(lang == Language::kChinese ? 1 : 0)];
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

void MainMenus::setEnabled(int id, bool enabled) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        // A command may have no action: with two channels, for example, ID_CHANNEL_2 and
        // ID_CHANNEL_3 are not in the map.
        if (QAction* item = action(lang, id))
            item->setEnabled(enabled && isWired(id));
    }
}

// The English action answers for both menus, since setEnabled() writes the same state to each. A
// command without an action counts as disabled.
bool MainMenus::isEnabled(int id) const {
    const QAction* english = action(Language::kEnglish, id);
    return english && english->isEnabled();
}

// Setting a mark from code makes Qt emit toggled() but not triggered(), so this never sends
// commandTriggered() and a handler of that signal can call it without a loop.
void MainMenus::setChecked(int id, bool checked) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        if (QAction* item = action(lang, id))
            item->setChecked(checked);
    }
}

bool MainMenus::isChecked(int id) const {
    const QAction* english = action(Language::kEnglish, id);
    return english && english->isChecked();
}

// Names beyond the fourth are ignored, as there are only four channel ids; empty lists just remove
// the old items.
void MainMenus::setChannelItems(const std::array<QStringList, 2>& namesByLanguage) {
    for (int lang : {Language::kEnglish, Language::kChinese}) {
        QMenu* menu = graph_[size_t(lang)];
        removeChannelItems(menu, lang);
        QAction* showAll = action(lang, ID_SHOW_ALL);
        const QStringList& names = namesByLanguage[size_t(lang)];
        for (int c = 0; c < std::min(int(names.size()), kChannelCommands); ++c) {
            QAction* item = addCommand(menu, ID_CHANNEL_0 + c, names[c], lang);
            // addCommand() appends at the end of the menu, so the item is moved in front of Show
            // ALL. Each one goes directly before it, which keeps the order: two names give Select
            // Range, separator, channel 0, channel 1, Show ALL.
            menu->removeAction(item);
            menu->insertAction(showAll, item);
            item->setChecked(true);
        }
    }
}

void MainMenus::removeChannelItems(QMenu* menu, int lang) {
    // A copy of the list, so the indexes hold while items leave the menu.
    const QList<QAction*> items = menu->actions();
    QAction* showAll = action(lang, ID_SHOW_ALL);
    // Positions 0 and 1 are Select Range and its separator. Show ALL ends the loop, so it must be
    // in the map and in this menu; otherwise the items after it would be deleted too.
    for (int i = 2; i < items.size() && items[i] != showAll; ++i) {
        // The map entry goes before the action is deleted, or action() would hand out a dangling
        // pointer. The delete is needed because removeAction() only detaches the action.
        actions_[size_t(lang)].erase(items[i]->data().toInt());
        menu->removeAction(items[i]);
        delete items[i];
    }
}

int MainMenus::channelItemCount() const {
    int count = 0;
    for (int c = 0; c < kChannelCommands; ++c)
        count += action(Language::kEnglish, ID_CHANNEL_0 + c) != nullptr;
    return count;
}

// The gate for enabling: a command missing here, such as ID_PRINT_ALL, stays greyed even after
// setEnabled(id, true). A new command needs its case here as well as its item in a table.
bool MainMenus::isWired(int id) {
    switch (id) {
    case ID_FILE_OPEN:
    case ID_FILE_BACKUP:
    case ID_PDF_GRAPH:
    case ID_PDF_DATA:
    case ID_APP_EXIT:
    case ID_RECONNECT:
    case ID_DELETE_ALL_DATA:
    case ID_DELETE_DATA:
    case ID_SHOW_ALL:
    case ID_SELECT_RANGE:
    case ID_COMBINING_GRAPH:
    case ID_GROUPING_GRAPH:
    case ID_SHOW_GRID:
    case ID_SHOW_STRIPE:
    case ID_SHOW_ALARM_LINE:
    case ID_LANGUAGE_CHINESE:
    case ID_LANGUAGE_ENGLISH:
    case ID_HELP_FILE:
    case ID_CLEAR_ERRORS:
    case ID_APP_ABOUT:
    case ID_ALARM:
    case ID_MOBILE:
    case ID_START_LOG:
    case ID_PROPERTIES:
    case ID_INTERVAL_TIME:
    case ID_DEVICE_TIME:
    case ID_STOP_LOG:
    case ID_PASSWORD:
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_PRINT_PREVIEW:
    case ID_PRINT_SUMMARY:
    case ID_PRINT_DATA:
    case ID_PRINT_GRAPH:
    case ID_PRINT_SELECT_RANGE:
        return true;
    default:
        return id >= ID_CHANNEL_0 && id < ID_CHANNEL_0 + kChannelCommands;
    }
}

namespace {
QString objectNameOf(int id) {
    struct Name {
        int id;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {ID_FILE_OPEN, "ID_FILE_OPEN"},
        {ID_FILE_BACKUP, "ID_FILE_BACKUP"},
        {ID_PDF_GRAPH, "ID_PDF_GRAPH"},
        {ID_PDF_DATA, "ID_PDF_DATA"},
        {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP"},
        {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW"},
        {ID_PRINT_SUMMARY, "ID_PRINT_SUMMARY"},
        {ID_PRINT_DATA, "ID_PRINT_DATA"},
        {ID_PRINT_GRAPH, "ID_PRINT_GRAPH"},
        {ID_PRINT_SELECT_RANGE, "ID_PRINT_SELECT_RANGE"},
        {ID_APP_EXIT, "ID_APP_EXIT"},
        {ID_DEVICE_TIME, "ID_DEVICE_TIME"},
        {ID_INTERVAL_TIME, "ID_INTERVAL_TIME"},
        {ID_ALARM, "ID_ALARM"},
        {ID_PASSWORD, "ID_PASSWORD"},
        {ID_MOBILE, "ID_MOBILE"},
        {ID_CLEAR_ERRORS, "ID_CLEAR_ERRORS"},
        {ID_START_LOG, "ID_START_LOG"},
        {ID_STOP_LOG, "ID_STOP_LOG"},
        {ID_RECONNECT, "ID_RECONNECT"},
        {ID_PROPERTIES, "ID_PROPERTIES"},
        {ID_DELETE_ALL_DATA, "ID_DELETE_ALL_DATA"},
        {ID_SELECT_RANGE, "ID_SELECT_RANGE"},
        {ID_SHOW_ALL, "ID_SHOW_ALL"},
        {ID_COMBINING_GRAPH, "ID_COMBINING_GRAPH"},
        {ID_GROUPING_GRAPH, "ID_GROUPING_GRAPH"},
        {ID_SHOW_GRID, "ID_SHOW_GRID"},
        {ID_SHOW_STRIPE, "ID_SHOW_STRIPE"},
        {ID_SHOW_ALARM_LINE, "ID_SHOW_ALARM_LINE"},
        {ID_LANGUAGE_CHINESE, "ID_LANGUAGE_CHINESE"},
        {ID_LANGUAGE_ENGLISH, "ID_LANGUAGE_ENGLISH"},
        {ID_APP_ABOUT, "ID_APP_ABOUT"},
        {ID_HELP_FILE, "ID_HELP_FILE"},
    };
    for (const Name& name : kNames) {
        if (name.id == id)
            return QString::fromLatin1(name.name);
    }
    // Channel names are formed from the offset: ID_CHANNEL_0 + 2 gives "ID_CHANNEL_2".
    if (id >= ID_CHANNEL_0 && id < ID_CHANNEL_0 + kChannelCommands)
        return QStringLiteral("ID_CHANNEL_%1").arg(id - ID_CHANNEL_0);
    // An id that is not in the table gets an empty object name.
    return {};
}
} // namespace
