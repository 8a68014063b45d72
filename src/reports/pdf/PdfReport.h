#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class Log;

// One PDF report of a log: the summary page (header, device box, statistics and a
// graph per channel) and, in a data report, pages with every row of the log. The report is
// built in memory and only then put in place, so a report that fails leaves no file behind and
// an existing file as it was.
class PdfReport {
public:
    struct Options {
        bool dataReport = false;
        int language = 0;        // the language asked for
        QString chineseFontPath; // empty when the machine has no Chinese font
        // Called before page p of n is drawn.
        std::function<void(int page, int pageCount)> progress;
    };

    // What went wrong when a report was not written.
    enum class Failure { None, NoDocument, Font, NoLogo, Writer, File, SameAsLog };

    // log's statistics must be up to date.
    PdfReport(const Log& log, Options options);

    // Chinese only when Chinese is asked for and there is a Chinese font: without one a
    // Chinese report is written in English.
    int reportLanguage() const;
    int pageCount() const;

    // Builds the report and writes it to path, every write checked; false when it was not
    // written. Never over the log's own file (SameFileCheck).
    bool write(const QString& path);
    // The report as the bytes of a PDF file; none when it could not be built.
    std::optional<QByteArray> build();

    Failure failure() const { return failure_; }
    // Why the report for path was not written, in the language given; empty after success.
    QString failureText(const QString& path, int lang) const;

private:
    const Log& log_;
    Options options_;
    Failure failure_ = Failure::None;
    unsigned errorNumber_ = 0;
    unsigned detailNumber_ = 0;
    QString fileError_;
};
