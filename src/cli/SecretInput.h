#pragma once

#include "logdata/values/TextTables.h"

#include <QString>
#include <optional>

// Secret lines (passwords) for the tool, one per call: from standard input when it is a pipe or
// a file, and from the terminal without echo when it is one, after a prompt on standard error.
// The text never comes from the command line, where other users could read it. The bytes read
// are wiped from the buffer once they have become the returned text.
class SecretInput {
public:
    // Longer lines are cut to this many characters; no password is that long, so a cut line
    // still fails every check.
    static constexpr int kMaxLineBytes = 64;
    // The input ended before a line that was asked for.
    static constexpr TextPair kNoInput{
        u"No password on standard input: give each one as a line there, never on the command line.",
        u"标准输入中没有密码：请在标准输入中每行给出一个，切勿写在命令行上。"};

    explicit SecretInput(int fd);

    // The next line without its line end (LF or CR LF); none at the end of input before any
    // byte of the line. A last line without a line end counts.
    std::optional<QString> readLine(const QString& prompt);

    bool isTerminal() const { return terminal_; }

    // Overwrites the text in place, so that no copy of a secret stays in freed memory.
    static void wipe(QString& text);

private:
    std::optional<QString> readRawLine();

    int fd_;
    bool terminal_;
};
