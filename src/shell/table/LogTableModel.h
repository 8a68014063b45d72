#pragma once

#include <QAbstractTableModel>

class Log;

// The data table's rows as a virtual list: it stores no row, only how many columns and items
// the table has, and asks the log for every text when it is drawn. The counts are kept here
// rather than read from the log, because the main window empties the log's rows before it
// refills the table, and the table must not show rows that are gone meanwhile.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit LogTableModel(QObject* parent = nullptr);

    Log* log() const { return log_; }
    // Refers to the log without changing the counts; none leaves nothing to show.
    void setLog(Log* log);
    // Deletes surplus columns and items or inserts missing ones at the end, so that the kept
    // ones keep their widths, selection and scroll position.
    void setColumns(int count);
    void setItemCount(int count);
    // The headers are read again (the language or the log changed).
    void refreshHeaders();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Log* log_ = nullptr;
    int columns_ = 0;
    int items_ = 0;
};
