#include "PdfReportName.h"

#include "PdfLogSource.h"
#include "logdata/KVFile.h"
#include "logdata/SafeFileName.h"
#include "logdata/TimeTexts.h"

#include <QFileInfo>

namespace {
QString safeFileName(const QString& name) {
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        const bool secondDot = c == u'.' && !safe.isEmpty() && safe.back() == u'.';
        safe += SafeFileName::isUnsafe(c) || secondDot ? QChar(u'_') : c;
    }
    return safe;
}
} // namespace

QString PdfReportName::proposed(const KVFile& log, bool dataReport) {
    char lastTime[64];
    TimeTexts::dateAndTimeText(log.times().last(), lastTime, sizeof lastTime);
    QString name = PdfLogSource::modelAfterDash(log.modelName()) + log.serialNumber() +
                   QChar(dataReport ? u'B' : u'A') + QString::fromLatin1(lastTime);
    name.replace(u':', u'.');
    return safeFileName(name);
}

bool PdfReportName::hasPdfExtension(const QString& path) {
    return QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
}
