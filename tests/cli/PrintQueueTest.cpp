// tavrix-cli print --printer through a real print queue: a private CUPS daemon in a temporary
// folder with a virtual PDF printer (cups-pdf), which writes what it is sent as a PDF file.
// Skipped, with the reason, where the daemon or the printer cannot be set up.
#include "ToolProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCupsd = u"/usr/sbin/cupsd"_s;
const QString kLpadmin = u"/usr/sbin/lpadmin"_s;
const QString kPdfBackend = u"/usr/lib/cups/backend/cups-pdf"_s;
const QString kPdfDriver = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;
const QString kPdfConfig = u"/etc/cups/cups-pdf.conf"_s;
const QString kPrinter = u"TavrixTestPdf"_s;

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// Where cups-pdf puts a user's files: the Out line of its configuration.
QString pdfOutputFolder() {
    QFile file(kPdfConfig);
    if (!file.open(QIODevice::ReadOnly))
        return QDir::homePath() + u"/PDF"_s;
    const QRegularExpression out(u"^Out\\s+(\\S+)"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = out.match(QString::fromUtf8(file.readAll()));
    QString folder = match.hasMatch() ? match.captured(1) : u"${HOME}/PDF"_s;
    return folder.replace(u"${HOME}"_s, QDir::homePath());
}

int pdfinfoPages(const QString& path) {
    QProcess info;
    info.start(u"pdfinfo"_s, {path});
    if (!info.waitForFinished(10000))
        return -1;
    const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A cupsd of the test's own: configuration, spool and socket in a temporary folder, ended by
// its pid when the test ends.
class PrivateCups {
public:
    PrivateCups() { start(); }
    ~PrivateCups() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000))
                daemon_.kill();
            daemon_.waitForFinished(2000);
        }
    }

    const QString& problem() const { return problem_; }
    QString server() const { return dir_.filePath(u"cups.sock"_s); }

private:
    void start() {
        for (const QString& needed : {kCupsd, kLpadmin, kPdfBackend, kPdfDriver}) {
            if (!QFileInfo::exists(needed)) {
                problem_ = needed + u" is missing (Debian: cups, printer-driver-cups-pdf)"_s;
                return;
            }
        }
        if (!dir_.isValid() || !makeFolders())
            return;
        writeConfiguration();
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(kCupsd, {u"-f"_s, u"-c"_s, dir_.filePath(u"cupsd.conf"_s), u"-s"_s,
                               dir_.filePath(u"cups-files.conf"_s)});
        if (!daemon_.waitForStarted(5000) ||
            !waitUntil(
                [this] {
                    return QFileInfo::exists(server()) || daemon_.state() == QProcess::NotRunning;
                },
                10000) ||
            daemon_.state() == QProcess::NotRunning) {
            problem_ = u"cupsd did not start: "_s + QString::fromUtf8(daemon_.readAll());
            return;
        }
        addPrinter();
    }

    // The filters run as the group lp when the daemon runs as root: they must reach the spool.
    bool makeFolders() {
        const QString root = dir_.path();
        ::chmod(QFile::encodeName(root).constData(), 0755);
        for (const char* name : {"spool", "tmp", "cache", "state", "log", "ppd"})
            QDir(root).mkdir(QString::fromLatin1(name));
        if (::geteuid() == 0) {
            const group* lp = ::getgrnam("lp");
            if (!lp) {
                problem_ = u"there is no group lp for the print filters"_s;
                return false;
            }
            for (const char* name : {"spool", "tmp"}) {
                const QByteArray path = QFile::encodeName(dir_.filePath(QString::fromLatin1(name)));
                if (::chown(path.constData(), 0, lp->gr_gid) != 0)
                    return false;
            }
            ::chmod(QFile::encodeName(dir_.filePath(u"spool"_s)).constData(), 0710);
            ::chmod(QFile::encodeName(dir_.filePath(u"tmp"_s)).constData(), 01770);
        }
        return true;
    }

    void writeConfiguration() {
        writeText(dir_.filePath(u"cupsd.conf"_s),
                  u"Listen "_s + server() +
                      u"\nLogLevel warn\nDefaultAuthType None\nBrowsing No\nWebInterface No\n"
                      u"<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      u"<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                      u"  </Limit>\n</Policy>\n"_s);
        const QString root = dir_.path();
        writeText(dir_.filePath(u"cups-files.conf"_s),
                  u"ServerRoot "_s + root + u"\nRequestRoot "_s + root + u"/spool\nTempDir "_s +
                      root + u"/tmp\nCacheDir "_s + root + u"/cache\nStateDir "_s + root +
                      u"/state\nAccessLog "_s + root + u"/log/access_log\nErrorLog "_s + root +
                      u"/log/error_log\nPageLog "_s + root + u"/log/page_log\n"_s);
    }

    void addPrinter() {
        QProcess admin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CUPS_SERVER"_s, server());
        admin.setProcessEnvironment(env);
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(kLpadmin,
                    {u"-p"_s, kPrinter, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s, u"-P"_s, kPdfDriver});
        if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
            problem_ =
                u"lpadmin could not add the PDF printer: "_s + QString::fromUtf8(admin.readAll());
    }

    QTemporaryDir dir_{QDir::tempPath() + u"/tavrix-cups-XXXXXX"_s};
    QProcess daemon_;
    QString problem_;
};

} // namespace

TEST(PrintQueue, ReportPrintedToTheQueueArrivesWithAllItsPages) {
    PrivateCups cups;
    if (!cups.problem().isEmpty())
        GTEST_SKIP() << "no private print queue: " << cups.problem().toStdString();
    const QStringList env{u"CUPS_SERVER="_s + cups.server()};

    QTemporaryDir dir;
    const ToolRun list = runTool({u"print"_s, u"--list-printers"_s}, dir.path(), 30000, env);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(kPrinter)) << list.out.join(u' ').toStdString();

    // A log name of this run alone names the file the printer writes.
    const QString token = u"QM-05_Q"_s + QString::number(::getpid());
    const QString log = dir.filePath(token + u".CSV"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"), log));
    const ToolRun run = runTool({u"print"_s, log, u"--printer"_s, kPrinter, u"--lang"_s, u"en"_s},
                                dir.path(), 60000, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringList{u"Printed 3 pages to "_s + kPrinter + u"."_s});

    const QDir output(pdfOutputFolder());
    QString arrived;
    const bool found = waitUntil(
        [&] {
            const QStringList files = output.entryList({u"*"_s + token + u"*.pdf"_s}, QDir::Files);
            if (files.isEmpty())
                return false;
            arrived = output.filePath(files.first());
            return pdfinfoPages(arrived) > 0;
        },
        30000);
    ASSERT_TRUE(found) << "nothing arrived in " << output.path().toStdString();
    EXPECT_EQ(pdfinfoPages(arrived), 3);
    QFile::remove(arrived);
}
