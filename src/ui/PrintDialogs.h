#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The page setup and print dialogs of the print commands. Like the message boxes they go
// through one place, so that tests can answer in place of a user.
class PrintDialogs {
public:
    enum class Kind { PageSetup, Print };
    // Gets the kind and the printer the dialog edits (its margins, its page range), changes it
    // as a user would and returns whether the dialog was confirmed.
    using Interceptor = std::function<bool(Kind kind, QPrinter& printer)>;

    // The page setup dialog over the printer's paper and margins; false when cancelled.
    static bool pageSetup(QWidget* parent, QPrinter& printer);
    // The print dialog with page numbers from 1 to pageCount allowed and no selection; the
    // printer's print range says what was chosen. False when cancelled.
    static bool print(QWidget* parent, QPrinter& printer, int pageCount);

    static void setInterceptor(Interceptor interceptor);
};
