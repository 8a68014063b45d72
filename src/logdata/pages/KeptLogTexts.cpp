#include "logdata/pages/KeptLogTexts.h"

#include "logdata/record/Log.h"

#include <algorithm>
#include <iterator>

namespace {
bool isSameTitle(const QString& title, const Log& log) {
    return title.compare(log.title(), Qt::CaseInsensitive) == 0;
}

// A file of the drive read before the logger had told its serial number, and whose text names
// none, is known by the logger's.
QString serialOf(const Log& log, const QString& loggerSerial) {
    return log.serialNumber().isEmpty() ? loggerSerial : log.serialNumber();
}
} // namespace

// The header row and the first data row, whose time is the log's start: a log coming back over
// the link is known as soon as that row is in.
QByteArray KeptLogTexts::headOf(const Log& log) {
    const int size = std::min(log.rawSize(), kHeadBytes);
    const char* text = log.rawData();
    int lineEnds = 0;
    for (int i = 0; i < size; ++i) {
        const bool lineEnd =
            text[i] == '\n' || (text[i] == '\r' && (i + 1 >= size || text[i + 1] != '\n'));
        if (lineEnd && ++lineEnds == kHeadLines)
            return QByteArray(text, i + 1);
    }
    return QByteArray(text, size);
}

// Serial numbers count where both are known: a log gone or back before the logger told its own
// is told from other loggers' logs by the time of its first row.
bool KeptLogTexts::isSameLogger(const QString& keptSerial, const QString& serial) {
    return keptSerial.isEmpty() || serial.isEmpty() || keptSerial == serial;
}

// A log that went before and came back is kept once, with what it holds now.
void KeptLogTexts::forgetKeptFor(const Kept& newer) {
    std::erase_if(kept_, [&](const Kept& kept) {
        return isSameLogger(kept.serialNumber, newer.serialNumber) &&
               kept.title.compare(newer.title, Qt::CaseInsensitive) == 0 &&
               (newer.head.startsWith(kept.head) || kept.head.startsWith(newer.head));
    });
}

void KeptLogTexts::keep(const Log& log, const QString& loggerSerial) {
    if (!log.isDeviceLog() || (!log.isLoggerNameTyped() && !log.isNoteTyped()))
        return;
    const QString serial = serialOf(log, loggerSerial);
    Kept kept{serial, log.title(), headOf(log), std::nullopt, std::nullopt};
    if (log.isLoggerNameTyped())
        kept.loggerName = log.loggerName();
    if (log.isNoteTyped())
        kept.note = log.note();
    forgetKeptFor(kept);
    kept_.push_back(std::move(kept));
}

// The log coming back may hold more of its text than the one that went, never less. The texts
// kept last are the user's last word.
bool KeptLogTexts::restore(Log& log, const QString& loggerSerial) {
    if (!log.isDeviceLog())
        return false;
    const QString serial = serialOf(log, loggerSerial);
    const QByteArray head = headOf(log);
    const auto found = std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& kept) {
        return isSameLogger(kept.serialNumber, serial) && isSameTitle(kept.title, log) &&
               head.startsWith(kept.head);
    });
    if (found == kept_.rend())
        return false;
    if (found->loggerName && !log.isLoggerNameTyped())
        log.typeLoggerName(*found->loggerName);
    if (found->note && !log.isNoteTyped())
        log.typeNote(*found->note);
    kept_.erase(std::next(found).base());
    return true;
}

void KeptLogTexts::carryTyped(const Log& from, Log& to) {
    if (from.isLoggerNameTyped())
        to.typeLoggerName(from.loggerName());
    if (from.isNoteTyped())
        to.typeNote(from.note());
}
