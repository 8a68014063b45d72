#pragma once

#include <QString>

class LogList;
class QLabel;
struct TextPair;

// The message line below the panes: a message of the string table (the logger names its
// messages by these numbers too), a text of our own, or a text shown once. It remembers what it
// shows, so that a switch of language shows it again in the other language.
class MessageLine {
public:
    // The messages of the string table the window shows.
    enum Message : int {
        LoadingFile = 102,
        RemovingData = 104,
        CreatingWave = 110,
        WaveFinished = 112,
        DeviceLogging = 114,
        LoadError = 118,
        CurrentData = 120,
        PdfStart = 122,
        PdfEnd = 124,
    };
    static constexpr int kNoMessage = -1;

    MessageLine(QLabel& label, const LogList& logs);

    // Message n of the string table, followed by three blanks; the current-data message reads
    // out the row of the chart's cursor.
    void showNumber(int number);
    void showOwn(const TextPair& text);
    // A text that is not shown again on a switch of language.
    void showText(const QString& text);
    // A text painted at once, while the caller keeps this thread busy; what the line shows
    // otherwise stays as it was.
    void showPassing(const QString& text);
    void showIdle();
    // The idle text in place of message number, if that is what the line shows.
    void endMessage(int number);
    // The texts that tell of the log shown (its wave, its row read out) go with it.
    void forgetLogMessage();
    // The read-out names the shown channels only: shown again after a channel's toggle.
    void refreshReadout();
    void retranslate();

    int last() const { return last_; }
    void setReadoutRow(int row) { readoutRow_ = row; }

private:
    QLabel& label_;
    const LogList& logs_;
    int last_ = kNoMessage;
    int readoutRow_ = 0; // the chart cursor's row, read out with the current-data message
    // A text of our own, shown again in the other language on a switch unless another text has
    // taken its place.
    const TextPair* own_ = nullptr;
    QString ownShown_;
};
