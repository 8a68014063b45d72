/*
 * Starts the program and takes it down in a fixed order. start() prepares fonts and language,
 * builds the link and the volume source, then the window that refers to both, and last starts the
 * workers and opens the files named on the command line.
 */
#include "shell/window/TavrixApplication.h"

#include "logdata/values/TextTables.h"
#include "protocol/drive/CombinedVolumeSource.h"
#include "reports/pdf/ChineseReportFont.h"
#include "shell/logger/HidWindowLink.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SharedFonts.h"
#include "ui/MessageBoxes.h"

#include <QFileInfo>
#include <QIcon>

TavrixApplication::TavrixApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("tavrix"));
    // The installed desktop entry's id: the desktop shell finds the window's icon and name there.
    setDesktopFileName(QStringLiteral("io.tavrix.Tavrix"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tavrix-64.png")));
}

TavrixApplication::~TavrixApplication() {
    // The window's destructor still calls the link, also to unregister itself for notices.
    window_.reset(); // stops the workers before the link goes
    link_.reset();
}

int TavrixApplication::startLanguage() {
    return startLanguage(QLocale::system());
}

int TavrixApplication::startLanguage(const QLocale& locale) {
    return Language::forLocale(locale);
}

bool TavrixApplication::hasChineseReportFont() {
    return ChineseReportFont::isAvailable();
}

bool TavrixApplication::start() {
    // The window's constructor copies these fonts into the chart, so they come first.
    SharedFonts::create();
    const int lang = startLanguage();
    Language::setIndex(lang);
    checkReportFont(lang);
    link_ = std::make_unique<HidWindowLink>();
    volumes_ = CombinedVolumeSource::realAndSimulated();
    window_ = std::make_unique<MainWindow>(*link_, link_->fileReader(), *volumes_, lang);
    window_->resize(MainWindow::kDefaultSize);
    window_->show();
    // The workers are given the window, so it must exist before they start.
    link_->startWorkers(window_.get());
    for (const QString& file : filesToOpen())
        window_->openFile(file);
    return true;
}

void TavrixApplication::checkReportFont(int lang) {
    // Runs before there is a window, hence the null parent.
    if (lang == Language::kChinese && !ChineseReportFont::isAvailable())
        MessageBoxes::show(nullptr, QString::fromUtf16(ChineseReportFont::kMissingMessage),
                           QString(), MessageBoxes::Icon::None);
}

// Files given on the command line, as a file manager's "Open with" passes them.
QStringList TavrixApplication::filesToOpen() const {
    QStringList files = arguments();
    // The first argument is the program itself: "tavrix a.csv b.csv" leaves a.csv and b.csv.
    if (!files.isEmpty())
        files.removeFirst();
    return files;
}
