#include "ui/FileDialogs.h"

#include "logdata/values/TextTables.h"

#include <QFileDialog>

namespace {
FileDialogs::Interceptor& interceptor() {
    static FileDialogs::Interceptor held;
    return held;
}

constexpr TextPair kOpenCaption{u"Open", u"打开"};
constexpr TextPair kSaveCaption{u"Backup", u"备份"};
// Names on Linux keep their case: both spellings of each extension are offered.
constexpr const char16_t* kOpenFilters =
    u"Zelko Data Logger Files (*.ZKF *.zkf *.CSV *.csv);;CSV Files (*.CSV *.csv)";
constexpr const char16_t* kSaveFilters =
    u"Zelko Data Logger Files (*.ZKF *.zkf);;CSV Files (*.CSV *.csv)";
constexpr TextPair kPdfCaption{u"Save the PDF report", u"保存 PDF 报告"};
// Qt matches the pattern without regard to case, so *.pdf files show as well.
constexpr TextPair kPdfFilter{u"PDF output file(*.PDF)", u"PDF输出文件(*.PDF)"};
} // namespace

QString FileDialogs::openLogFile(QWidget* parent, int lang) {
    if (interceptor())
        return interceptor()(Kind::OpenLog, QString());
    return QFileDialog::getOpenFileName(parent, kOpenCaption.get(lang), QString(),
                                        QString::fromUtf16(kOpenFilters));
}

QString FileDialogs::saveLogFile(QWidget* parent, const QString& proposed, int lang) {
    if (interceptor())
        return interceptor()(Kind::SaveLog, proposed);
    QFileDialog dialog(parent, kSaveCaption.get(lang), proposed, QString::fromUtf16(kSaveFilters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ZKF"));
    dialog.selectFile(proposed);
    // The CSV filter saves CSV: the default extension follows the chosen filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(f.contains(QLatin1String("CSV Files")) ? QStringLiteral("CSV")
                                                                       : QStringLiteral("ZKF"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString FileDialogs::savePdfFile(QWidget* parent, const QString& proposed, int lang) {
    if (interceptor())
        return interceptor()(Kind::SavePdf, proposed);
    QFileDialog dialog(parent, kPdfCaption.get(lang), proposed, kPdfFilter.get(lang));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("PDF"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void FileDialogs::setInterceptor(Interceptor held) {
    interceptor() = std::move(held);
}
