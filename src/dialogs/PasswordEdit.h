#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The password boxes of the stop and password dialogs: digits only, at most four, shown as
// bullets, disabled until the logger's password has come.
namespace PasswordEdit {
QLineEdit* create(QWidget* parent, const QString& objectName);
}
