#include "dialogs/PasswordEdit.h"

#include "settings/PasswordEntry.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QLineEdit* PasswordEdit::create(QWidget* parent, const QString& objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(PasswordEntry::kDigits);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(PasswordEntry::kDigits)), edit));
    edit->setEnabled(false);
    return edit;
}
