#include "dialogs/AboutDialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption.get());

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/images/tavrix-48.png")).pixmap(40, 40));
    auto* version = new QLabel(versionLine(), this);
    version->setObjectName(QStringLiteral("version"));
    auto* notice = new QLabel(kNotice.get(), this);
    notice->setObjectName(QStringLiteral("notice"));
    auto* ok = new QPushButton(kOk.get(), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(16);
}

QString AboutDialog::versionLine() {
    return QStringLiteral("Tavrix " TAVRIX_VERSION);
}
