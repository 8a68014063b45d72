#include "reports/PdfReportName.h"

#include "ReportTestLogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

std::unique_ptr<KVFile> loggerLog(const std::string& model, const std::string& serial) {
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

TEST(PdfReportName, OnlyPdfInAnyCase) {
    for (const QString& name : {u"r.pdf"_s, u"r.PDF"_s, u"/a/b.Pdf"_s})
        EXPECT_TRUE(PdfReportName::hasPdfExtension(name)) << name.toStdString();
    for (const QString& name : {u"r.txt"_s, u"r"_s, u"pdf"_s, u"r.pdf.txt"_s, u"r.pd"_s})
        EXPECT_FALSE(PdfReportName::hasPdfExtension(name)) << name.toStdString();
}

} // namespace
