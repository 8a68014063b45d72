/*
 * Turns a log into the bytes of a PDF and puts them at a path. write() refuses the log's own path,
 * then has build() load the fonts and logo and draw page after page through drawPage(), and hands
 * the finished bytes to AtomicFile. A step that fails leaves its reason in failure_, which
 * failureText() turns into a message; the next build() clears it, so ask for the text before
 * trying again.
 */
#include "reports/pdf/PdfReport.h"

#include "logdata/archive/ArchiveWriter.h"
#include "logdata/files/AtomicFile.h"
#include "logdata/files/SameFileCheck.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "reports/pdf/ChineseReportFont.h"
#include "reports/pdf/PdfCanvas.h"
#include "reports/pdf/PdfDataTable.h"
#include "reports/pdf/PdfDeviceBox.h"
#include "reports/pdf/PdfDocument.h"
#include "reports/pdf/PdfFooter.h"
#include "reports/pdf/PdfHeader.h"
#include "reports/pdf/PdfLogSource.h"
#include "reports/pdf/PdfPagination.h"
#include "reports/pdf/PdfReportTexts.h"
#include "reports/pdf/PdfStatisticsBox.h"
#include "reports/pdf/graph/PdfGraphSet.h"

#include <QFile>

namespace {
constexpr const char* kLatinFont = "Helvetica";
// English texts are CP1252, whose letters beyond ASCII (°, é) only this encoding shows.
constexpr const char* kLatinEncoding = "WinAnsiEncoding";
constexpr const char* kChineseEncoding = "GBK-EUC-H";
const QString kLogoResource = QStringLiteral(":/images/report-logo.jpg");

constexpr float kPageTop = PdfPagination::kPageHeight;
constexpr float kBelowHeader = kPageTop - PdfPagination::kHeaderHeight - PdfPagination::kGap; // 784
constexpr float kFooterTop = 22;

// Pages count from 1. Header and footer go on each page; between them stand either the summary
// boxes or the table rows that the pagination gives to this page.
void drawPage(const PdfCanvas& canvas, const PdfLogSource& source, HPDF_Image logo,
              const PdfPagination& pages, int page) {
    using P = PdfPagination;
    PdfHeader::draw(canvas, source, logo, P::kLeftMargin, kPageTop);
    if (P::isSummaryPage(page)) {
        // Heights on a PDF page grow upwards, so each element is placed by its top edge and the
        // next top is found by subtracting the height and the gap.
        float top = kBelowHeader;
        PdfDeviceBox::draw(canvas, source, P::kContentX, top);
        top -= P::kDeviceBoxHeight + P::kGap;
        PdfStatisticsBox::draw(canvas, source, P::kContentX, top);
        top -= P::kStatisticsBoxHeight + P::kGap;
        PdfGraphSet::draw(canvas, source, P::kContentX, top);
    } else {
        PdfDataTable::draw(canvas, source, P::kContentX, kBelowHeader, pages.firstRow(page),
                           pages.lastRow(page));
    }
    PdfFooter::draw(canvas, P::kLeftMargin, kFooterTop, page, pages.pageCount());
}
} // namespace

// The log is kept by reference, so it must outlive the report.
PdfReport::PdfReport(const Log& log, Options options) : log_(log), options_(std::move(options)) {}

// A language value other than kChinese also ends as English.
int PdfReport::reportLanguage() const {
    return options_.language == Language::kChinese && !options_.chineseFontPath.isEmpty()
               ? Language::kChinese
               : Language::kEnglish;
}

// Uses the same two inputs as build(), so the count agrees with the pages drawn while the log's
// row count stays the same.
int PdfReport::pageCount() const {
    return PdfPagination(options_.dataReport, log_.rowCount()).pageCount();
}

std::optional<QByteArray> PdfReport::build() {
    failure_ = Failure::None;
    PdfDocument doc;
    if (!doc.isCreated()) {
        failure_ = Failure::NoDocument;
        return std::nullopt;
    }
    const int lang = reportLanguage();
    // Tested before the font is loaded, so that an unreadable file gets its own reason, with the
    // font's path in the message.
    if (lang == Language::kChinese && !ChineseReportFont::isReadable(options_.chineseFontPath)) {
        failure_ = Failure::Font;
        return std::nullopt;
    }
    PdfFonts fonts;
    fonts.main = lang == Language::kChinese
                     ? doc.trueTypeFont(options_.chineseFontPath, kChineseEncoding)
                     : doc.standardFont(kLatinFont, kLatinEncoding);
    // Helvetica is loaded for a Chinese report too: the graphs measure and draw their axis labels
    // with fonts.latin.
    fonts.latin = doc.standardFont(kLatinFont, kLatinEncoding);
    QFile logoFile(kLogoResource);
    const QByteArray logoBytes =
        logoFile.open(QIODevice::ReadOnly) ? logoFile.readAll() : QByteArray();
    // A resource that cannot be opened and one without content both arrive here as empty bytes.
    if (logoBytes.isEmpty()) {
        failure_ = Failure::NoLogo;
        return std::nullopt;
    }
    const HPDF_Image logo = doc.jpegImage(logoBytes);

    const PdfLogSource source(log_, lang);
    const PdfPagination pages(options_.dataReport, log_.rowCount());
    // Once the document has failed, no further page is added and progress is no longer called.
    for (int page = 1; page <= pages.pageCount() && !doc.failed(); ++page) {
        if (options_.progress)
            options_.progress(page, pages.pageCount());
        const PdfCanvas canvas(doc.addPage(PdfPagination::kPageWidth, PdfPagination::kPageHeight),
                               fonts);
        drawPage(canvas, source, logo, pages, page);
    }
    std::optional<QByteArray> bytes = doc.bytes();
    if (!bytes) {
        failure_ = Failure::Writer;
        // The document ends with this function, so its error numbers are copied out for
        // failureText().
        errorNumber_ = doc.errorNumber();
        detailNumber_ = doc.detailNumber();
    }
    return bytes;
}

bool PdfReport::write(const QString& path) {
    // Comes before build(), so a refused path costs no drawing.
    if (SameFileCheck::isSameFile(path, log_.path())) {
        failure_ = Failure::SameAsLog;
        return false;
    }
    const std::optional<QByteArray> bytes = build();
    if (!bytes)
        return false;
    fileError_ = AtomicFile::write(path, [&bytes](QIODevice& file) {
        return ArchiveWriter::writeAll(file, bytes->constData(), bytes->size());
    });
    // An empty text means the file was written; any other text is the reason that failureText()
    // passes on.
    if (!fileError_.isEmpty()) {
        failure_ = Failure::File;
        return false;
    }
    return true;
}

QString PdfReport::failureText(const QString& path, int lang) const {
    using namespace PdfReportTexts;
    QString reason;
    switch (failure_) {
    case Failure::None:
        return {};
    case Failure::NoDocument:
        reason = kNoDocument.get(lang);
        break;
    case Failure::Font:
        reason = kUnreadableFont.get(lang).arg(options_.chineseFontPath);
        break;
    case Failure::NoLogo:
        reason = kNoLogo.get(lang);
        break;
    case Failure::Writer:
        // The error number is padded to four hex digits: 26 is shown as 0x001a.
        reason = kWriterError.get(lang)
                     .arg(QStringLiteral("0x%1").arg(errorNumber_, 4, 16, QLatin1Char('0')))
                     .arg(detailNumber_);
        break;
    case Failure::File:
        reason = fileError_;
        break;
    case Failure::SameAsLog:
        reason = SameFileCheck::refusal(lang);
        break;
    }
    // Both texts go in with one call, so a "%2" inside the path is not taken for the place of the
    // reason.
    return kNotWritten.get(lang).arg(path, reason);
}
