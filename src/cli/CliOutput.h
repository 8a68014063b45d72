#pragma once

#include <QString>
#include <cstdio>

// Writes lines of text as UTF-8 to the tool's standard output and standard error, whatever
// the locale says.
class CliOutput {
public:
    CliOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    void line(const QString& text) { write(out_, text); }
    void error(const QString& text) { write(err_, text); }
    // False when standard output could not take everything (a full disk, a closed pipe).
    bool flush();

private:
    static void write(std::FILE* file, const QString& text);

    std::FILE* out_;
    std::FILE* err_;
};
