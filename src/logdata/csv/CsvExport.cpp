/*
 * Builds a CSV table from a log, the header line first and then row after row into one text that
 * is handed on whenever it is big enough. Both outputs run through write() and differ only in the
 * sink: text() gathers the pieces in memory, save() passes them to a file opened by AtomicFile. A
 * sink that returns false stops the table, and in save() that result travels back through
 * AtomicFile as the reason shown to the user.
 */
#include "logdata/csv/CsvExport.h"

#include "logdata/archive/ArchiveWriter.h"
#include "logdata/files/AtomicFile.h"
#include "logdata/files/SameFileCheck.h"
#include "logdata/record/Log.h"
#include "logdata/values/IsoTimeText.h"
#include "logdata/values/TextTables.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

constexpr TextPair kNotWritten = {u" could not be written", u" 无法写入"};
// The column of a channel that has no name in the log's model.
constexpr TextPair kChannelNumber = {u"channel %1", u"通道 %1"};

const QString kLineEnd = u"\r\n"_s;
// The table goes out in pieces of about this many characters: few writes, little memory.
constexpr qsizetype kPieceCharacters = qsizetype(64) * 1024;

QString message(const QString& subject, const TextPair& pair, int lang,
                const QString& reason = QString()) {
    QString text = subject + pair.get(lang);
    if (!reason.isEmpty())
        text += u'\n' + reason;
    return text;
}

} // namespace

QString CsvExport::channelColumnName(const Log& log, int k, int lang) {
    // Channel headings begin at column 2, while the number shown counts from 1: channel 0 without
    // a name but with the unit V becomes "channel 1 (V)".
    const ColumnHeading heading = log.columnHeading(k + 2, lang);
    QString name = heading.name.isEmpty() ? kChannelNumber.get(lang).arg(k + 1) : heading.name;
    if (!heading.unit.isEmpty())
        name += u" ("_s + heading.unit + u')';
    return name;
}

QStringList CsvExport::columnNames(const Log& log, int lang) {
    QStringList names{QString::fromLatin1(kTimeColumn)};
    // The same two bounds as in appendRow(), so that the header and the rows have equally many
    // columns.
    for (int k = 0; k < log.channelCount() && k < Log::kMaxChannels; ++k) {
        QString name = channelColumnName(log, k, lang);
        if (names.contains(name))
            name += u' ' + QString::number(k + 1);
        names.append(name);
    }
    return names;
}

QString CsvExport::field(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // Quotes are doubled before the outer pair is added, which must stay single: a "b" becomes "a
    // ""b""".
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString CsvExport::textField(const QString& text) {
    static const QString kFormulaStarts = u"=+-@\t\r"_s;
    // The apostrophe goes in before quoting and so ends up inside the quotes: =A,B becomes
    // "'=A,B".
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        return field(u'\'' + text);
    return field(text);
}

void CsvExport::appendRow(const Log& log, int row, QString& text) {
    // An ISO time holds neither a comma nor a quote: it needs no quoting.
    text += IsoTimeText::of(log.times().at(row));
    for (int k = 0; k < log.channelCount() && k < Log::kMaxChannels; ++k) {
        // The comma comes before the validity check, so an invalid sample leaves an empty field
        // and later channels keep their columns: time,24.5,,7.0.
        text += u',';
        const LogSample sample = log.channel(k).sample(row);
        if (!sample.valid)
            continue;
        // The row's own text keeps the digits the logger wrote ("24.0"); a log without row
        // texts takes the value's.
        const QString written = log.rows().text(row, LogRow::kFirstValue + k);
        // field() and not textField(), which would put an apostrophe before a negative sample such
        // as -5.0 and make it text.
        text += written.isEmpty() ? sample.value.toString() : field(written);
    }
    text += kLineEnd;
}

QString CsvExport::headerLine(const Log& log, int lang) {
    QStringList header = columnNames(log, lang);
    // Names are escaped only after columnNames() has told them apart, so duplicates are found on
    // the plain names.
    for (QString& name : header)
        name = textField(name);
    return header.join(u',') + kLineEnd;
}

bool CsvExport::write(const Log& log, int lang,
                      const std::function<bool(const QByteArray& piece)>& sink) {
    QString text = headerLine(log, lang);
    text.reserve(kPieceCharacters + 1024);
    for (int r = 0; r < log.rowCount(); ++r) {
        appendRow(log, r, text);
        // Checked only after a whole row, so a piece ends at a line end and the conversion to
        // UTF-8 never cuts a surrogate pair in two.
        if (text.size() >= kPieceCharacters) {
            if (!sink(text.toUtf8()))
                return false;
            text.resize(0); // keeps its room for the next piece
        }
    }
    // Sends the rest, which is the header alone for a log without rows and an empty piece when the
    // last row just filled one; a sink must accept both.
    return sink(text.toUtf8());
}

QByteArray CsvExport::text(const Log& log, int lang) {
    QByteArray bytes;
    write(log, lang, [&bytes](const QByteArray& piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

QString CsvExport::save(const Log& log, const QString& path, int lang) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Checked before the file is written, since replacing the log's own file would lose the log.
    if (SameFileCheck::isSameFile(fullPath, log.path()))
        return message(fullPath, kNotWritten, lang, SameFileCheck::refusal(lang));
    const QString reason = AtomicFile::write(fullPath, [&](QIODevice& file) {
        // A short write makes the sink refuse the piece, so no further rows are built for a full
        // disk.
        return write(log, lang, [&file](const QByteArray& piece) {
            return ArchiveWriter::writeAll(file, piece.constData(), piece.size());
        });
    });
    if (!reason.isEmpty())
        return message(fullPath, kNotWritten, lang, reason);
    return {};
}
