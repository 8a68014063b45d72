#include "CliOutput.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// JSON escapes the C0 controls itself but writes DEL and the C1 controls as they are; those can
// only stand inside a string, where \u00XX is their JSON form. A C1 control is 0xC2 and a byte
// 0x80 to 0x9F in UTF-8, and 0xC2 is never the second byte of another character.
QByteArray withJsonControlsEscaped(const QByteArray& utf8) {
    QByteArray shown;
    shown.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80;
        if (byte == 0x7F) {
            shown += "\\u007f";
        } else if (c1) {
            shown += "\\u00" + QByteArray::number(static_cast<unsigned char>(utf8[++i]), 16);
        } else {
            shown += char(byte);
        }
    }
    return shown;
}

} // namespace

void CliOutput::json(const QJsonObject& document) {
    writeJson(out_, QJsonDocument(document).toJson(QJsonDocument::Indented));
}

void CliOutput::jsonLine(const QJsonObject& object) {
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    writeJson(out_, line);
    std::fflush(out_);
}

void CliOutput::writeJson(std::FILE* file, const QByteArray& utf8) {
    const QByteArray shown = withJsonControlsEscaped(utf8);
    std::fwrite(shown.constData(), 1, size_t(shown.size()), file);
}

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
