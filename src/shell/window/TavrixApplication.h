#pragma once

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <memory>

class MainWindow;
class HidWindowLink;
class CombinedVolumeSource;

// The application object: it makes the shared fonts, checks for the Chinese report font,
// creates and shows the main window with the logger's link, and starts the two workers.
class TavrixApplication : public QApplication {
    Q_OBJECT

public:
    TavrixApplication(int& argc, char** argv);
    ~TavrixApplication() override;

    // The start-up steps; false when the main window could not be made.
    bool start();
    MainWindow* mainWindow() const { return window_.get(); }

    // The language the window starts in: Chinese exactly on a Chinese (PRC) system.
    static int startLanguage();
    static int startLanguage(const QLocale& systemLocale);
    // Whether the Chinese report font was found (the reports use it).
    static bool hasChineseReportFont();

private:
    void checkReportFont(int lang);
    QStringList filesToOpen() const;

    std::unique_ptr<HidWindowLink> link_;
    std::unique_ptr<CombinedVolumeSource> volumes_;
    std::unique_ptr<MainWindow> window_;
};
