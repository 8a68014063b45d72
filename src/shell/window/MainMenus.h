#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The two menus of the main window, the English one (130) and the Chinese one (129), built
// with the same commands. Enabling and check marks always go to both; the window shows one of
// them at a time. Commands whose windows are not part of the program yet stay greyed whatever
// the window asks.
class MainMenus : public QObject {
    Q_OBJECT

public:
    explicit MainMenus(QWidget* window);

    // Puts the menu of the language on the menu bar.
    void install(QMenuBar* bar, int lang);
    int installedLanguage() const { return installed_; }

    // The action of a command in the menu of a language; null when that menu has none.
    QAction* action(int lang, int commandId) const;
    // cppcheck-suppress CastIntegerToAddressAtReturn ; graph_'s null pointers are taken for 0s
    QMenu* graphMenu(int lang) const { return graph_[size_t(lang)]; }

    void setEnabled(int commandId, bool enabled);
    bool isEnabled(int commandId) const;
    void setChecked(int commandId, bool checked);
    bool isChecked(int commandId) const;

    // Replaces the channel items of both Graph menus (the items between the first two and
    // Show ALL) by one checked item ID_CHANNEL_0 + c per channel, named in each menu's language.
    void setChannelItems(const std::array<QStringList, 2>& namesByLanguage);
    int channelItemCount() const;

    // Commands the program carries out today; the others stay greyed.
    static bool isWired(int commandId);

    // One item of a pop-up, as the menus are described.
    struct Item;

signals:
    void commandTriggered(int commandId);

private:
    QMenu* buildMenu(QWidget* window, const QString& title, const QList<Item>& items, int lang);
    QAction* addCommand(QMenu* menu, int commandId, const QString& text, int lang);
    void removeChannelItems(QMenu* menu, int lang);

    std::array<QList<QMenu*>, 2> topMenus_;
    std::array<std::map<int, QAction*>, 2> actions_;
    std::array<QMenu*, 2> graph_{};
    int installed_ = -1;
};
