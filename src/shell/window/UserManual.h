#pragma once

#include <QString>
#include <QStringList>

// Where Help finds the user manual. An installed program has it in its documentation folder
// (<bin>/../share/doc/tavrix/manual/); a program run from its build tree has the copy the build
// puts into the tree's docs/ folder. Each language has its own page, <manual>/<en|zh>/index.html.
class UserManual {
public:
    // The pages looked for, in this order, for the program in binDir and the language lang.
    static QStringList candidates(const QString& binDir, int lang);
    // The first of the candidates that is a file; empty when there is none.
    static QString find(const QString& binDir, int lang);
    // The folder of a language's page inside the manual: "en" or "zh".
    static QString languageFolder(int lang);
};
