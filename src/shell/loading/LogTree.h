#pragma once

#include "protocol/drive/DriveScanView.h"

#include <QTreeWidget>
#include <functional>

// The tree of logs: one top-level item per log, its text the log's title. Titles are found
// without regard to case, as the log list finds them.
class LogTree : public QTreeWidget, public DriveScanView {
    Q_OBJECT

public:
    explicit LogTree(QWidget* parent = nullptr);

    // Called with the title of an item just before the item goes, so the owner can let go of
    // its log first.
    void setRemovalHook(std::function<void(const QString& title)> hook) {
        removalHook_ = std::move(hook);
    }

    int indexOf(const QString& title) const; // -1 when no item has it
    QString selectedTitle() const;           // empty when nothing is selected
    // Selects the item, also when it is selected already: the selection handling runs again.
    void selectTitle(const QString& title);
    void removeTitle(const QString& title);

    // A note shown under the items, in the room the logger drive's files would take: why there
    // are none. Empty: no note.
    void setDriveNote(const QString& note);
    const QString& driveNote() const { return driveNote_; }

    QStringList topLevelTitles() const override;
    void appendTopLevelItem(const QString& title) override;
    void removeTopLevelItem(int index) override;

signals:
    // The user or the program selected the item of this title.
    void logSelected(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onSelectionChanged();

    std::function<void(const QString&)> removalHook_;
    QString driveNote_;
};
