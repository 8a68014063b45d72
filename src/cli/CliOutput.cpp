#include "CliOutput.h"

#include <QByteArray>

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "\x1B" for ESC: two upper-case hexadecimal digits, as every control character has.
QString escapeOf(char16_t c) {
    return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
}

QString escapedExcept(const QString& text, bool keepSeparators) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool separator = unit == u'\t' || unit == u'\n';
        if (isControl(unit) && !(keepSeparators && separator))
            shown += escapeOf(unit);
        else
            shown += c;
    }
    return shown;
}

} // namespace

bool CliOutput::flush() {
    const bool outOk = std::fflush(out_) == 0 && !std::ferror(out_);
    std::fflush(err_);
    return outOk;
}

QString CliOutput::escaped(const QString& text) {
    return escapedExcept(text, false);
}

void CliOutput::write(std::FILE* file, const QString& text) {
    QByteArray bytes = escapedExcept(text, true).toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
}
