#pragma once

#include <QTableView>
#include <memory>

class Log;
class LogTableModel;
class QMenu;

// The data table of the main window: every row of the current log as text, a running number,
// the date, the time and one column per CSV column, with the statistics range and the alarms
// marked by colour. It holds no rows; each cell is made from the log when it is drawn, so logs of
// tens of thousands of rows show at once.
class DataTable : public QTableView {
    Q_OBJECT

public:
    // The numbers of the context menu's commands.
    enum ContextCommand {
        SetStatisticsStart = 1,
        SetStatisticsStop = 2,
        GotoStatisticsStart = 3,
        GotoStatisticsStop = 4,
    };
    static constexpr int kNumberColumnWidth = 40;
    static constexpr int kColumnWidth = 70;

    explicit DataTable(QWidget* parent = nullptr);
    ~DataTable() override;

    // Columns and headers for the log in the current language, one item per row of the log.
    // A log that is loaded, selected, or shown again after a language switch comes through here.
    void fill(Log* log);
    // No items and no columns, before the rows of the log are rebuilt.
    void clearTable();
    // One item per row of the log as it has grown, the last row in view (the live download).
    void updateRowCount();
    // Only row r selected and in view; no row for r < 0.
    void select(int row);
    // The cells and headers are drawn again (the range or a channel's shown flag changed).
    void redraw();

    Log* log() const;
    int firstSelectedRow() const;

    // The context menu in the current language; each action's data is its command number.
    std::unique_ptr<QMenu> contextMenu(QWidget* parent = nullptr) const;
    void runContextCommand(int number);

signals:
    // The statistics range was set from the context menu and the log's statistics computed.
    void statisticsRangeChanged();
    // A header click flipped the shown flag of the channel.
    void channelToggled(int channel);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setUpLook();
    void fitRowHeightToFont();
    void matchColumns();
    void setNewColumnWidths(int first, int last);
    void toggleChannelOfColumn(int column);
    void setRangeAtSelection(ContextCommand command);
    void scrollToRow(int row);

    LogTableModel* model_;
};
