#include "KeptLogTexts.h"

#include "KVFile.h"

#include <algorithm>

namespace {
bool isSameTitle(const QString& title, const KVFile& log) {
    return title.compare(log.title(), Qt::CaseInsensitive) == 0;
}
} // namespace

// The header row and the first data row, whose time is the log's start: a log coming back over
// the link is known as soon as that row is in.
QByteArray KeptLogTexts::headOf(const KVFile& log) {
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

// The log coming back may hold more of its text than the one that went, never less.
bool KeptLogTexts::isOfLog(const Kept& kept, const KVFile& log) {
    return log.isDeviceLog() && kept.serialNumber == log.serialNumber() &&
           isSameTitle(kept.title, log) && headOf(log).startsWith(kept.head);
}

// A log that went before and came back is kept once, with what it holds now.
void KeptLogTexts::forgetKeptFor(const KVFile& log, const QByteArray& head) {
    std::erase_if(kept_, [&](const Kept& kept) {
        return kept.serialNumber == log.serialNumber() && isSameTitle(kept.title, log) &&
               (head.startsWith(kept.head) || kept.head.startsWith(head));
    });
}

// A log without the logger's serial number could not be told from another logger's log of
// the same title and start: it keeps nothing rather than give its texts to the wrong one.
void KeptLogTexts::keep(const KVFile& log) {
    if (!log.isDeviceLog() || log.serialNumber().isEmpty() ||
        (!log.isLoggerNameTyped() && !log.isNoteTyped()))
        return;
    Kept kept{log.serialNumber(), log.title(), headOf(log), std::nullopt, std::nullopt};
    if (log.isLoggerNameTyped())
        kept.loggerName = log.loggerName();
    if (log.isNoteTyped())
        kept.note = log.note();
    forgetKeptFor(log, kept.head);
    kept_.push_back(std::move(kept));
}

bool KeptLogTexts::restore(KVFile& log) {
    const auto found = std::find_if(kept_.begin(), kept_.end(),
                                    [&](const Kept& kept) { return isOfLog(kept, log); });
    if (found == kept_.end())
        return false;
    if (found->loggerName && !log.isLoggerNameTyped())
        log.typeLoggerName(*found->loggerName);
    if (found->note && !log.isNoteTyped())
        log.typeNote(*found->note);
    kept_.erase(found);
    return true;
}

void KeptLogTexts::carryTyped(const KVFile& from, KVFile& to) {
    if (from.isLoggerNameTyped())
        to.typeLoggerName(from.loggerName());
    if (from.isNoteTyped())
        to.typeNote(from.note());
}
