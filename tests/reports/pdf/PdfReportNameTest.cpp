#include "reports/pdf/PdfReportName.h"

#include "../ReportTestLogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

std::unique_ptr<Log> loggerLog(const std::string& model, const std::string& serial) {
    return ReportTestLogs::logOf({{"20", "50"}, {"21", "51"}}, ReportTestLogs::kTwoChannelHeader,
                                 "Model," + model + "\r\nSerial No.," + serial + "\r\n");
}

TEST(PdfReportName, ModelSerialLetterAndLastTime) {
    const struct {
        std::string model;
        std::string serial;
        QString graph;
    } cases[] = {
        {"AB-123", "0456", u"1230456A2024-03-05 08.01.00"_s},
        {"QM-05-X", "7", u"05-X7A2024-03-05 08.01.00"_s},
        // No "-", or nothing after it: the whole model name.
        {"QM05", "1", u"QM051A2024-03-05 08.01.00"_s},
        {"AB-", "2", u"AB-2A2024-03-05 08.01.00"_s},
        // Names from a file never leave the folder nor hide control characters.
        {"AB-..", "/x", u".__xA2024-03-05 08.01.00"_s},
        {"AB-a/b", "..\\x", u"a_b.__xA2024-03-05 08.01.00"_s},
        {"AB-1\x1b[2J", "\x7f\t", u"1_[2J__A2024-03-05 08.01.00"_s},
    };
    for (const auto& c : cases) {
        const auto log = loggerLog(c.model, c.serial);
        EXPECT_EQ(PdfReportName::proposed(*log, false), c.graph) << c.model << " " << c.serial;
        QString data = c.graph;
        data[data.indexOf(u"A2024")] = u'B';
        EXPECT_EQ(PdfReportName::proposed(*log, true), data);
    }
}

// A model name or serial number from a file may be longer than a file name can be: the name is
// cut before its letter and time, to what a file system takes with ".PDF" added (255 bytes).
TEST(PdfReportName, TooLongNamesCutBeforeTheLetterAndTime) {
    const struct {
        QString serial;
        QString start; // what the name begins with
    } cases[] = {
        {QString(300, u'7'), u"1237777"_s},
        // Three bytes each in UTF-8: the cut counts bytes, not characters.
        {QString(120, QChar(u'\u51b7')), u"123\u51b7\u51b7"_s},
        {u"7"_s + QString(250, u'.'), u"1237._._"_s},
    };
    for (const auto& c : cases) {
        const auto log = loggerLog("AB-123", "0");
        log->setSerialNumber(c.serial);
        for (const bool dataReport : {false, true}) {
            const QString name = PdfReportName::proposed(*log, dataReport);
            EXPECT_GE(name.toUtf8().size(), 255 - 4 - 2) << name.toStdString();
            EXPECT_LE(name.toUtf8().size(), 255 - 4) << name.toStdString();
            EXPECT_TRUE(name.startsWith(c.start)) << name.toStdString();
            EXPECT_TRUE(
                name.endsWith(dataReport ? u"B2024-03-05 08.01.00" : u"A2024-03-05 08.01.00"))
                << name.toStdString();
        }
    }
    // A name that fits keeps every character.
    const auto log = loggerLog("AB-123", "0");
    log->setSerialNumber(QString(228, u'7'));
    EXPECT_EQ(PdfReportName::proposed(*log, false),
              u"123"_s + QString(228, u'7') + u"A2024-03-05 08.01.00"_s);
}

TEST(PdfReportName, OnlyPdfInAnyCase) {
    for (const QString& name : {u"r.pdf"_s, u"r.PDF"_s, u"/a/b.Pdf"_s})
        EXPECT_TRUE(PdfReportName::hasPdfExtension(name)) << name.toStdString();
    for (const QString& name : {u"r.txt"_s, u"r"_s, u"pdf"_s, u"r.pdf.txt"_s, u"r.pd"_s})
        EXPECT_FALSE(PdfReportName::hasPdfExtension(name)) << name.toStdString();
}

} // namespace
