// Proposes PDF report names for logs of arbitrary model names, serial numbers, logger names and
// last row times, as a logger or a log file may give them. The proposal must always be one file
// name in the folder it is saved in: not empty, no path separator, no "..", no character that
// the file names from outside text must not keep, and short enough to be saved with its
// extension.
//
// The input: one byte of flags (1: a data report, 2: the texts are UTF-16 rather than UTF-8),
// the last row's time as 8 bytes (seconds, little-endian), then the model name, the serial
// number and the logger name, each ended by a line feed.
#include "logdata/files/SafeFileName.h"
#include "logdata/record/Log.h"
#include "reports/pdf/PdfReportName.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The longest file name the file systems take, in bytes, and the extension the save adds.
constexpr qsizetype kMaxNameBytes = 255;
constexpr qsizetype kExtensionBytes = 4; // ".PDF"

void checkSafe(const QString& name) {
    check(!name.isEmpty());
    check(std::none_of(name.begin(), name.end(), SafeFileName::isUnsafe));
    check(!name.contains(u".."));
    check(QFileInfo(name).fileName() == name);
    check(name.toUtf8().size() + kExtensionBytes <= kMaxNameBytes);
}

QString textOf(const uint8_t* data, size_t size, bool utf16) {
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9)
        return 0;
    const bool dataReport = data[0] & 1;
    int64_t time = 0;
    for (int i = 8; i >= 1; --i)
        time = int64_t(uint64_t(time) << 8 | data[i]);
    const QStringList texts = textOf(data + 9, size - 9, data[0] & 2).split(u'\n');

    Log log;
    log.setModelName(texts.value(0));
    log.setSerialNumber(texts.value(1));
    log.setLoggerName(texts.value(2));
    log.times().appendSeconds(time);
    checkSafe(PdfReportName::proposed(log, dataReport));
    return 0;
}
