#include "logdata/values/ColumnTitle.h"

#include <array>

namespace {

bool splitAtBrackets(QStringView title, QStringView open, QStringView close, QString* name,
                     QString* unit) {
    const qsizetype openAt = title.indexOf(open);
    const qsizetype closeAt = title.indexOf(close);
    if (openAt < 0 || closeAt < 0)
        return false;
    *name = title.left(openAt).toString();
    // A closing bracket before the opening one leaves no unit between them.
    *unit = closeAt > openAt ? title.mid(openAt + 1, closeAt - openAt - 1).toString() : QString();
    return true;
}

} // namespace

bool splitColumnTitle(QStringView title, QString* name, QString* unit) {
    QString nameBuffer, unitBuffer;
    if (!name)
        name = &nameBuffer;
    if (!unit)
        unit = &unitBuffer;
    if (title.isEmpty())
        return false;
    if (title.contains(u'(')) {
        if (splitAtBrackets(title, u"(", u")", name, unit))
            return true;
    } else if (splitAtBrackets(title, u"（", u"）", name, unit)) {
        return true;
    }
    static const std::array<QStringView, 7> kUnits = {u"°C", u"C", u"℃", u"°F", u"F", u"%", u"％"};
    for (QStringView candidate : kUnits) {
        const qsizetype at = title.indexOf(candidate);
        if (at >= 0) {
            *name = title.left(at).trimmed().toString();
            *unit = candidate.toString();
            return true;
        }
    }
    return false;
}
