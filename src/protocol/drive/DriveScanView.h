#pragma once

#include <QString>
#include <QStringList>

// What the drive scan needs of the window: the top level of its tree of logs.
class DriveScanView {
public:
    virtual ~DriveScanView() = default;
    // The titles of the top-level items, in their order.
    virtual QStringList topLevelTitles() const = 0;
    virtual void appendTopLevelItem(const QString& title) = 0;
    virtual void removeTopLevelItem(int index) = 0;
};
