#include "reports/pdf/PdfReportName.h"

#include "logdata/files/SafeFileName.h"
#include "logdata/record/Log.h"
#include "logdata/values/TimeTexts.h"
#include "reports/pdf/PdfLogSource.h"

#include <QFileInfo>

namespace {
// The longest file name the usual file systems take is 255 bytes, and the save adds ".PDF".
constexpr qsizetype kMaxNameBytes = 255 - 4;

QString safeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        const bool secondDot = c == u'.' && !safe.isEmpty() && safe.back() == u'.';
        safe += SafeFileName::isUnsafe(c) || secondDot ? QChar(u'_') : c;
    }
    return safe;
}

// A model name or serial number from a file can be of any length: the characters before the
// report letter go until the name fits, so that the letter and the time are always kept.
void shortenToFit(QString& name, qsizetype keptAtEnd) {
    qsizetype bytes = name.toUtf8().size();
    qsizetype cut = name.size() - keptAtEnd;
    while (bytes > kMaxNameBytes && cut > 0) {
        --cut;
        bytes -= QStringView(name).mid(cut, 1).toUtf8().size();
        name.remove(cut, 1);
    }
}
} // namespace

QString PdfReportName::proposed(const Log& log, bool dataReport) {
    char lastTime[64];
    TimeTexts::dateAndTimeText(log.times().last(), lastTime, sizeof lastTime);
    const QString letterAndTime = QChar(dataReport ? u'B' : u'A') + QString::fromLatin1(lastTime);
    QString name =
        PdfLogSource::modelAfterDash(log.modelName()) + log.serialNumber() + letterAndTime;
    name.replace(u':', u'.');
    // Each character stays one character, the letter and the time at the end.
    name = safeFileName(name);
    shortenToFit(name, letterAndTime.size());
    return name;
}

bool PdfReportName::hasPdfExtension(const QString& path) {
    return QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
}
