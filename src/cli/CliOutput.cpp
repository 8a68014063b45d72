#include "cli/CliOutput.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// "\x1B" for ESC: two upper-case hexadecimal digits, as every control character has.
QString escapeOf(char16_t c) {
    return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
}

// A text from an archive is UTF-16 as it was stored, and half of a surrogate pair has no UTF-8
// form: QString::toUtf8 would write a '?' that reads as the text's own, a JSON writer "\ud800"
// that strict readers refuse. The replacement character says that a character was lost.
QString withLoneSurrogatesReplaced(const QString& text) {
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        const bool pairStart =
            c.isHighSurrogate() && i + 1 < whole.size() && whole.at(i + 1).isLowSurrogate();
        if (pairStart)
            ++i;
        else if (c.isSurrogate())
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole;
}

QString escapedExcept(const QString& text, bool keepSeparators) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : withLoneSurrogatesReplaced(text)) {
        const char16_t unit = c.unicode();
        const bool separator = unit == u'\t' || unit == u'\n';
        if (isControl(unit) && !(keepSeparators && separator))
            shown += escapeOf(unit);
        else
            shown += c;
    }
    return shown;
}

QJsonValue withWholeCharacters(const QJsonValue& value);

QJsonArray withWholeCharacters(const QJsonArray& array) {
    QJsonArray whole;
    for (const QJsonValue item : array)
        whole.append(withWholeCharacters(item));
    return whole;
}

QJsonObject withWholeCharacters(const QJsonObject& object) {
    QJsonObject whole;
    for (auto it = object.begin(); it != object.end(); ++it)
        whole.insert(withLoneSurrogatesReplaced(it.key()), withWholeCharacters(it.value()));
    return whole;
}

QJsonValue withWholeCharacters(const QJsonValue& value) {
    if (value.isString())
        return withLoneSurrogatesReplaced(value.toString());
    if (value.isArray())
        return withWholeCharacters(value.toArray());
    if (value.isObject())
        return withWholeCharacters(value.toObject());
    return value;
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
    writeJson(out_, QJsonDocument(withWholeCharacters(document)).toJson(QJsonDocument::Indented));
}

void CliOutput::jsonLine(const QJsonObject& object) {
    QByteArray line = QJsonDocument(withWholeCharacters(object)).toJson(QJsonDocument::Compact);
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

QString CliOutput::escapedIn(const QString& message, QStringList outsideTexts) {
    // A file's name is the end of its path: the path is shown first, or its name would be
    // escaped in it and the path no longer found.
    std::sort(outsideTexts.begin(), outsideTexts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString shown = message;
    for (const QString& outside : std::as_const(outsideTexts)) {
        const QString escapedText = escaped(outside);
        if (!outside.isEmpty() && escapedText != outside)
            shown.replace(outside, escapedText);
    }
    return shown;
}

void CliOutput::write(std::FILE* file, const QString& text) {
    QByteArray bytes = escapedExcept(text, true).toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
}
