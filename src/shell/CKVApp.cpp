#include "CKVApp.h"

#include "CKVMain.h"
#include "HidWindowLink.h"
#include "SharedFonts.h"
#include "logdata/TextTables.h"
#include "protocol/CombinedVolumeSource.h"
#include "reports/ChineseReportFont.h"
#include "ui/MessageBoxes.h"

#include <QFileInfo>
#include <QIcon>

CKVApp::CKVApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("tavrix"));
    // The installed desktop entry's id: the desktop shell finds the window's icon and name there.
    setDesktopFileName(QStringLiteral("io.tavrix.Tavrix"));
    setWindowIcon(QIcon(QStringLiteral(":/images/tavrix-64.png")));
}

CKVApp::~CKVApp() {
    window_.reset(); // stops the workers before the link goes
    link_.reset();
}

int CKVApp::startLanguage() {
    return startLanguage(QLocale::system());
}

int CKVApp::startLanguage(const QLocale& locale) {
    return Language::forLocale(locale);
}

bool CKVApp::hasChineseReportFont() {
    return ChineseReportFont::isAvailable();
}

bool CKVApp::start() {
    SharedFonts::create();
    const int lang = startLanguage();
    Language::setIndex(lang);
    checkReportFont(lang);
    link_ = std::make_unique<HidWindowLink>();
    volumes_ = CombinedVolumeSource::realAndSimulated();
    window_ = std::make_unique<CKVMain>(*link_, link_->fileReader(), *volumes_, lang);
    window_->resize(CKVMain::kDefaultSize);
    window_->show();
    link_->startWorkers(window_.get());
    for (const QString& file : filesToOpen())
        window_->openFile(file);
    return true;
}

void CKVApp::checkReportFont(int lang) {
    if (lang == Language::Chinese && !ChineseReportFont::isAvailable())
        MessageBoxes::show(nullptr, QString::fromUtf16(ChineseReportFont::kMissingMessage),
                           QString(), MessageBoxes::Icon::None);
}

// Files given on the command line, as a file manager's "Open with" passes them.
QStringList CKVApp::filesToOpen() const {
    QStringList files = arguments();
    if (!files.isEmpty())
        files.removeFirst();
    return files;
}
