#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class Log;

// A log as a plain CSV table for spreadsheets and data tools: a header line, then one line per
// row. The first column is "time", the row's time in ISO 8601 with the UTC offset this
// computer's zone had at that moment ("2024-03-05T08:00:00+01:00"); then one column per channel
// of the log, named "NAME (UNIT)" as the data table names it in the language given, holding the
// sample as the log holds it (its decimal text, "24.5") or nothing for an invalid sample.
// Fields are quoted as RFC 4180 asks (a field with a comma, a quote, a CR or a LF in double
// quotes, its quotes doubled), lines end in CR LF, and the text is UTF-8 without a byte order
// mark. A text cell that a spreadsheet would take for a formula (a channel named
// "=HYPERLINK(...)") begins with an apostrophe; the samples stay numbers as written.
class CsvExport {
public:
    static constexpr const char* kTimeColumn = "time";

    // The column names: "time", then one per channel; a name that an earlier column already has
    // gets the channel's number after it, so that every column can be told apart.
    static QStringList columnNames(const Log& log, int lang);
    // One field as RFC 4180 writes it.
    static QString field(const QString& text);
    // One text cell (not a sample): one that begins with =, +, -, @, a tab or a CR gets an
    // apostrophe in front, so that a spreadsheet shows it as text and never evaluates it; then
    // as field() writes it.
    static QString textField(const QString& text);
    // The whole table.
    static QByteArray text(const Log& log, int lang);
    // The table in pieces of UTF-8 text, in order, each handed to sink as soon as it is made,
    // so that a long log's table is never held whole. Stops at the first piece sink refuses;
    // false then.
    static bool write(const Log& log, int lang,
                      const std::function<bool(const QByteArray& piece)>& sink);
    // Writes the table to path, replacing a file there only once every byte was written; never
    // over the log's own file. Returns the message of the failure (the system's reason on a line
    // of its own), or an empty text when the table was written.
    static QString save(const Log& log, const QString& path, int lang);

private:
    static QString channelColumnName(const Log& log, int k, int lang);
    static QString headerLine(const Log& log, int lang);
    static void appendRow(const Log& log, int row, QString& text);
};
