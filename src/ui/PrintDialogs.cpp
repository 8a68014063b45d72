#include "ui/PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
PrintDialogs::Interceptor& interceptor() {
    static PrintDialogs::Interceptor held;
    return held;
}
} // namespace

bool PrintDialogs::pageSetup(QWidget* parent, QPrinter& printer) {
    if (interceptor())
        return interceptor()(Kind::PageSetup, printer);
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::print(QWidget* parent, QPrinter& printer, int pageCount) {
    printer.setFromTo(1, pageCount);
    printer.setPrintRange(QPrinter::AllPages);
    if (interceptor())
        return interceptor()(Kind::Print, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::setInterceptor(Interceptor held) {
    interceptor() = std::move(held);
}
