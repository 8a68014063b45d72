#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

class QJsonObject;

// Writes lines of text as UTF-8 to the tool's standard output and standard error, whatever
// the locale says. Texts come from files and loggers: a control character in them (the ESC of
// a terminal sequence, a carriage return that would write over the line, the C1 controls) is
// written as \xHH, so that a terminal shows it and never acts on it. Tabs and line feeds pass,
// as the tool puts them between cells and lines: every text from outside (a name, a file name,
// a note, a title) goes into a line through escaped() or escapedIn(), so that it cannot break
// its line or forge one. Half of a UTF-16 surrogate pair is written as U+FFFD, here and in JSON.
class CliOutput {
public:
    CliOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    void line(const QString& text) { write(out_, text); }
    void error(const QString& text) { write(err_, text); }
    // One JSON document over several indented lines (--json of info, stats, device list and
    // probe).
    void json(const QJsonObject& document);
    // One JSON object on one line, flushed at once, so that a reader of a pipe gets each
    // object as it comes (JSON Lines: device status --json).
    void jsonLine(const QJsonObject& object);
    // The text with every control character written as \xHH, tabs and line feeds too: a cell
    // or value that stays one piece of its line.
    static QString escaped(const QString& text);
    // A message built elsewhere (a file's path in it) with each of the outside texts in it
    // escaped, and its own line breaks kept.
    static QString escapedIn(const QString& message, QStringList outsideTexts);
    // False when standard output could not take everything (a full disk, a closed pipe).
    bool flush();

private:
    static void write(std::FILE* file, const QString& text);
    static void writeJson(std::FILE* file, const QByteArray& utf8);

    std::FILE* out_;
    std::FILE* err_;
};
