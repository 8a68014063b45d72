#pragma once

#include "logdata/values/TextTables.h"

#include <QDialog>

// The about box: the program's name, its version from the build and our notice line. It talks
// to no logger.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr TextPair kCaption{u"About Zelko Data Logger", u"关于 Zelko Data Logger"};
    static constexpr TextPair kOk{u"OK", u"确定"};
    static constexpr TextPair kNotice{
        u"Copyright (C) 2026 the Tavrix developers. All rights reserved.",
        u"版权所有 (C) 2026 Tavrix 开发者。保留所有权利。"};

    explicit AboutDialog(QWidget* parent = nullptr);

    // "Tavrix" and the version this program was built as; the same in both languages.
    static QString versionLine();
};
