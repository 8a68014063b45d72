#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class Log;

// What the user typed into the note page of a logger's log (the note, the logger name), kept
// for the run of the program once that log leaves the list (the logger unplugged, its drive
// listed anew, its file read again), and given back to the log that comes back as the same one:
// the same logger serial number, the same title and the same start of its text (the header and
// the first row, with the time the log began). A log that the logger began afresh under a title
// it used before starts otherwise and takes nothing.
class KeptLogTexts {
public:
    // The start of a log's text that tells it from another log of its title: its first lines
    // (the header and the first row, whose time differs from one log to the next), and no more
    // than kHeadBytes of them.
    static constexpr int kHeadLines = 2;
    static constexpr int kHeadBytes = 1024;

    // Keeps the texts typed into a logger's log that is about to go; a log of a file on disk, or
    // one the user typed nothing into, keeps nothing. loggerSerial is the serial number of the
    // logger connected (empty while it is unknown), for a log whose text names none.
    void keep(const Log& log, const QString& loggerSerial = QString());
    // Puts the texts kept for this log into it, save those the user has typed into it anew, and
    // lets go of them; true when it took them. A log that holds less of its start than was kept
    // is not yet known to be the same one and stays as it is until it holds more.
    bool restore(Log& log, const QString& loggerSerial = QString());
    // The texts typed into a log that another takes the place of (the same file, now read).
    static void carryTyped(const Log& from, Log& to);
    int count() const { return int(kept_.size()); }

private:
    struct Kept {
        QString serialNumber;
        QString title;
        QByteArray head;
        std::optional<QString> loggerName;
        std::optional<QString> note;
    };

    static QByteArray headOf(const Log& log);
    static bool isSameLogger(const QString& keptSerial, const QString& serial);
    void forgetKeptFor(const Kept& newer);

    std::vector<Kept> kept_;
};
