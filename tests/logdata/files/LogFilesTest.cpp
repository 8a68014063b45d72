/*
 * Checks how log files are recognised, loaded and saved, using real files in a temporary
 * directory. Loading picks a reader from the extension, or from an archive's header when the
 * extension says nothing, and gives either a log or an error text with a caption and a separate
 * reason. Saving picks the format from the target's extension and returns an empty string on
 * success, a message otherwise. Most fixture tests write the same small CSV text, load it, and
 * then follow the log through an archive or back to text.
 */
#include "logdata/files/LogFiles.h"

#include "../ScopedFileSizeLimit.h"
#include "logdata/archive/LogArchive.h"
#include "logdata/files/RegularFile.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kCsv = "Date,Time,T.(C),H.(%)\r\n"
                        "2023-01-01,00:00:00,21.5,40\r\n"
                        "2023-01-01,00:01:00,N/A,41\r\n"
                        "2023-01-01,00:02:00,22,42.5\r\n"
                        "Model,QM-05\r\n"
                        "Alarm Max.,,30,OFF\r\n"
                        "Alarm Min.,,-5,10\r\n";

// GoogleTest builds a new fixture for each test, so each has its own directory and file names such
// as T.CSV can recur between tests. The directory goes with the fixture.
class LogFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Some loads below pass no language and still compare against English messages, so the
        // index must be English before the test body runs.
        Language::setIndex(Language::kEnglish);
    }
    // The index is static and outlives the fixture, so it is put back for whatever test runs next
    // in the same process.
    void TearDown() override { Language::setIndex(Language::kEnglish); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    // Replaces a file of the same name, since WriteOnly truncates. The file is closed when the
    // function returns, so the caller can hand the path straight to a load. EXPECT is used because
    // ASSERT macros can't stand in a function that returns a value.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    // A file that can't be opened reads like an empty one. A comparison of two reads therefore
    // proves something only if one of the files is known to have content.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Only the name is looked at, as none of these files is created. The last suffix counts: a folder
// called a.zkf doesn't make log.csv an archive, and log.csv.bak is neither kind.
TEST(LogFiles, KindFollowsTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        LogFileKind kind;
    };
    const std::vector<Case> cases = {
        {"/a/T.ZKF", LogFileKind::Zkf},        {"/a/t.zkf", LogFileKind::Zkf},
        {"log.Csv", LogFileKind::Csv},         {"/a.zkf/log.csv", LogFileKind::Csv},
        {"/a/log", LogFileKind::None},         {"/a/log.txt", LogFileKind::None},
        {"/a/log.csv.bak", LogFileKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFiles::kindOf(QString::fromLatin1(c.path)), c.kind) << c.path;
}

// The title is put in upper case and cut one character before the first CSV in it, then .ZKF is
// added. LOG_CSV.CSV thus gives LOG.ZKF, not LOG_CSV.ZKF, and ab-csv loses its hyphen. A bare CSV
// has nothing before it and leaves just the extension. A title without CSV only changes case.
TEST(LogFiles, ProposedNameDropsTheCharacterBeforeCsv) {
    struct Case {
        QString title;
        QString proposal;
    };
    const std::vector<Case> cases = {
        {u"T.CSV"_s, u"T.ZKF"_s},           {u"data.csv"_s, u"DATA.ZKF"_s},
        {u"LOG_CSV.CSV"_s, u"LOG.ZKF"_s},   {u"log.zkf"_s, u"LOG.ZKF"_s},
        {u"Device log"_s, u"DEVICE LOG"_s}, {u"CSV"_s, u".ZKF"_s},
        {u"ab-csv"_s, u"AB.ZKF"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFiles::proposedFileName(c.title), c.proposal) << c.title.toStdString();
}

TEST_F(LogFilesTest, LoadsACsvFileAsOpenDoes) {
    const QString file = write(u"Lab.csv"_s, kCsv);
    const LogFiles::LoadResult result = LogFiles::load(file);
    ASSERT_TRUE(result.log) << result.error.toStdString();
    const Log& log = *result.log;
    EXPECT_EQ(log.title(), u"Lab.csv"_s);
    EXPECT_EQ(log.path(), file);
    EXPECT_EQ(log.fileKind(), u"CSV"_s);
    EXPECT_TRUE(log.isLoaded());
    // The raw size is that of the whole text, property lines included, because a later save as CSV
    // writes this text back.
    EXPECT_EQ(log.rawSize(), kCsv.size());
    EXPECT_EQ(log.rowCount(), 3);
    EXPECT_EQ(log.modelName(), u"QM-05"_s);
    EXPECT_EQ(log.maximumText(0), u"22"_s); // statistics computed
    EXPECT_EQ(log.minimumText(1), u"40"_s);
}

TEST_F(LogFilesTest, CsvSavedAsZkfLoadsBackAndSavesByteIdentical) {
    const LogFiles::LoadResult csv = LogFiles::load(write(u"T.CSV"_s, kCsv));
    ASSERT_TRUE(csv.log);
    const QString zkf = path(LogFiles::proposedFileName(csv.log->title()));
    EXPECT_EQ(LogFiles::save(*csv.log, zkf), QString());

    const LogFiles::LoadResult loaded = LogFiles::load(zkf);
    ASSERT_TRUE(loaded.log) << loaded.error.toStdString();
    EXPECT_EQ(loaded.log->title(), u"T.ZKF"_s);
    EXPECT_EQ(loaded.log->fileKind(), u"ZKF"_s);
    EXPECT_EQ(loaded.log->rowCount(), 3);
    // An archive brings back rows and statistics but no CSV text, which is why such a log can't be
    // saved as CSV later on.
    EXPECT_EQ(loaded.log->rawSize(), 0);
    EXPECT_EQ(loaded.log->maximumText(0), u"22"_s);
    EXPECT_EQ(loaded.log->meanText(1), u"41.2"_s);

    const QString again = path(u"again.zkf"_s);
    EXPECT_EQ(LogFiles::save(*loaded.log, again), QString());
    // The first archive came from a log titled T.CSV that held raw text, the second from one
    // titled T.ZKF without it. Equal bytes show that a round trip neither loses nor adds anything
    // in the archive. The load above has already shown that the first file isn't empty.
    EXPECT_EQ(read(again), read(zkf));
}

TEST_F(LogFilesTest, SavesCsvAsTheRawTextUnchanged) {
    // Bare carriage returns and a last row cut short would not survive if the text were rebuilt
    // from parsed rows, so equality below proves the raw bytes were kept. The copy is needed
    // because replace changes the array in place.
    const QByteArray csv = QByteArray(kCsv).replace("\r\n", "\r") + "2023-01-01,00:03";
    const LogFiles::LoadResult loaded = LogFiles::load(write(u"in.csv"_s, csv));
    ASSERT_TRUE(loaded.log);
    EXPECT_EQ(LogFiles::save(*loaded.log, path(u"out.CSV"_s)), QString());
    EXPECT_EQ(read(path(u"out.CSV"_s)), csv);
}

TEST_F(LogFilesTest, InvalidFilesGiveTheirMessagesInBothLanguages) {
    struct Case {
        QString name;
        QByteArray bytes;
        int lang;
        bool byPath; // the message follows the full path, else the title
        QString message;
        QString caption;
    };
    const std::vector<Case> cases = {
        {u"bad.csv"_s, "Date,Time,Temp\r\n", Language::kEnglish, false, u" is invalid!"_s,
         u"Read File Error"_s},
        {u"bad.csv"_s, "Date,Time,Temp\r\n", Language::kChinese, false, u" 不是有效的记录文件"_s,
         u"读取文件出错"_s},
        {u"bad.zkf"_s, "not an archive", Language::kEnglish, true, u" is invalid"_s,
         u"Read ZKF file Error"_s},
        {u"bad.ZKF"_s, "not an archive", Language::kChinese, true, u" 文件格式无效"_s,
         u"读取ZKF文件出错"_s},
        {u"empty.zkf"_s, "", Language::kEnglish, true, u" is invalid"_s, u"Read ZKF file Error"_s},
    };
    // Several cases share a name, and each write overwrites the file of the case before. CSV
    // errors start with the title and ZKF errors with the full path, hence the choice in the
    // expected text.
    for (const Case& c : cases) {
        const QString file = write(c.name, c.bytes);
        const LogFiles::LoadResult result = LogFiles::load(file, c.lang);
        EXPECT_FALSE(result.log) << c.name.toStdString();
        EXPECT_EQ(result.error, (c.byPath ? file : c.name) + c.message) << c.name.toStdString();
        EXPECT_EQ(result.caption, c.caption) << c.name.toStdString();
    }

    // A missing archive gets the same message as a malformed one; only the reason, tested further
    // down, tells them apart.
    const LogFiles::LoadResult missing = LogFiles::load(path(u"missing.ZKF"_s));
    EXPECT_FALSE(missing.log);
    EXPECT_EQ(missing.error, path(u"missing.ZKF"_s) + u" is invalid"_s);
    // Valid CSV text under another extension is refused: content is recognised for archives only.
    EXPECT_FALSE(LogFiles::load(write(u"log.txt"_s, kCsv)).log);
}

// The extension decides; without a log's extension a file that starts as an archive is one.
TEST_F(LogFilesTest, ArchivesOpenWhateverTheirNameOtherFilesByTheirExtensionOnly) {
    const LogFiles::LoadResult csv = LogFiles::load(write(u"log.csv"_s, kCsv));
    ASSERT_TRUE(csv.log);
    const QByteArray archive = LogArchive::save(*csv.log);
    struct Case {
        QString name;
        QByteArray bytes;
        LogFileKind kind;
    };
    // The 40 bytes of cut.bin are fewer than the 70 a complete header takes, so that file isn't
    // recognised as an archive. The table under .bin shows again that CSV needs its extension.
    const std::vector<Case> cases = {
        {u"log.bin"_s, archive, LogFileKind::Zkf},
        {u"log"_s, archive, LogFileKind::Zkf},
        {u"log.zkf.part"_s, archive, LogFileKind::Zkf},
        {u"archive.csv"_s, archive, LogFileKind::Csv}, // read, and refused, as CSV text
        {u"table.bin"_s, kCsv, LogFileKind::None},
        {u"cut.bin"_s, archive.left(40), LogFileKind::None},
        {u"empty.bin"_s, QByteArray(), LogFileKind::None},
    };
    for (const Case& c : cases) {
        const QString file = write(c.name, c.bytes);
        EXPECT_EQ(LogFiles::kindToOpen(file), c.kind) << c.name.toStdString();
        const LogFiles::LoadResult loaded = LogFiles::load(file, Language::kEnglish);
        // Csv and None both have to fail here: the first because an archive is no CSV text, the
        // second because no reader is chosen.
        if (c.kind != LogFileKind::Zkf) {
            EXPECT_FALSE(loaded.log) << c.name.toStdString();
            continue;
        }
        ASSERT_TRUE(loaded.log) << c.name.toStdString() << ": " << loaded.error.toStdString();
        EXPECT_EQ(loaded.log->fileKind(), u"ZKF"_s);
        EXPECT_EQ(loaded.log->title(), c.name);
        EXPECT_EQ(loaded.log->rowCount(), csv.log->rowCount());
    }
    const LogFiles::LoadResult text = LogFiles::load(path(u"table.bin"_s), Language::kEnglish);
    EXPECT_EQ(text.error, path(u"table.bin"_s) + u" is not a ZKF or CSV file"_s);

    // Nothing but a regular file is read to find out: a pipe would wait for a writer.
    const QString pipe = path(u"pipe"_s);
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(LogFiles::kindToOpen(pipe), LogFileKind::None);
    EXPECT_EQ(LogFiles::kindToOpen(dir_.path()), LogFileKind::None);
    EXPECT_EQ(LogFiles::kindToOpen(path(u"missing"_s)), LogFileKind::None);
}

TEST_F(LogFilesTest, ArchiveWithAnotherVersionIsInvalidNotAnEmptyLog) {
    Log log;
    QByteArray bytes = LogArchive::save(log);
    // The version is stored as 2.0 with two bytes a character, so the six bytes are 2, 0, full
    // stop, 0, the digit 0, 0. In the literal, \000 ends after three octal digits and the next 0
    // is the digit itself. The length must be given, as the zero bytes would otherwise end the
    // string. Both patterns are equally long, so nothing after them moves. An unchanged archive of
    // an empty log does load, so the refusal comes from the version alone.
    bytes.replace(QByteArray("2\0.\0000\0", 6), QByteArray("3\0.\0000\0", 6));
    const LogFiles::LoadResult result = LogFiles::load(write(u"v3.zkf"_s, bytes));
    EXPECT_FALSE(result.log);
    EXPECT_EQ(result.error, path(u"v3.zkf"_s) + u" is invalid"_s);
}

TEST_F(LogFilesTest, SaveRefusesOtherExtensionsAndMissingFoldersAndCreatesNothing) {
    const LogFiles::LoadResult loaded = LogFiles::load(write(u"T.CSV"_s, kCsv));
    ASSERT_TRUE(loaded.log);
    for (const QString& name : {u"T.txt"_s, u"T"_s, u"T.zkf.bak"_s}) {
        const QString error = LogFiles::save(*loaded.log, path(name), Language::kChinese);
        EXPECT_FALSE(error.isEmpty()) << name.toStdString();
        EXPECT_FALSE(QFile::exists(path(name))) << name.toStdString();
    }
    const QString inMissingFolder = path(u"missing/T.ZKF"_s);
    // Only the start is compared, which leaves room for a reason after the fixed text.
    EXPECT_TRUE(LogFiles::save(*loaded.log, inMissingFolder, Language::kEnglish)
                    .startsWith(inMissingFolder + u" could not be saved"_s));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_EQ(LogFiles::saveErrorCaption(Language::kEnglish), u"Save File Error"_s);
    EXPECT_EQ(LogFiles::saveErrorCaption(Language::kChinese), u"保存文件出错"_s);
}

TEST_F(LogFilesTest, ZkfLogWithoutCsvTextIsNotSavedAsAnEmptyCsv) {
    const LogFiles::LoadResult csv = LogFiles::load(write(u"T.CSV"_s, kCsv));
    ASSERT_TRUE(csv.log);
    ASSERT_EQ(LogFiles::save(*csv.log, path(u"T.ZKF"_s)), QString());
    const LogFiles::LoadResult zkf = LogFiles::load(path(u"T.ZKF"_s));
    ASSERT_TRUE(zkf.log);
    EXPECT_FALSE(LogFiles::save(*zkf.log, path(u"back.csv"_s)).isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"back.csv"_s)));

    // Nor is one without rows: an empty file would lose its model, serial number, name,
    // limits and titles, and is no log anyway.
    const QByteArray headerOnly = "Date,Time,T.(C)\r\nModel,QM-05\r\nName,Fridge\r\n";
    // A recognised header is enough for a log: this one loads with no rows, and its properties
    // survive the archive.
    const LogFiles::LoadResult noRows = LogFiles::load(write(u"NOROWS.CSV"_s, headerOnly));
    ASSERT_TRUE(noRows.log);
    ASSERT_EQ(LogFiles::save(*noRows.log, path(u"NOROWS.ZKF"_s)), QString());
    const LogFiles::LoadResult emptyZkf = LogFiles::load(path(u"NOROWS.ZKF"_s));
    ASSERT_TRUE(emptyZkf.log);
    EXPECT_EQ(emptyZkf.log->rowCount(), 0);
    EXPECT_EQ(emptyZkf.log->loggerName(), u"Fridge"_s);
    const QString target = path(u"empty.csv"_s);
    EXPECT_EQ(LogFiles::save(*emptyZkf.log, target),
              target + u" could not be saved: this log holds no CSV text, save it as ZKF"_s);
    EXPECT_FALSE(QFile::exists(target));
    Log empty;
    EXPECT_FALSE(LogFiles::save(empty, target).isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

// Files that are no regular file, or larger than a log can be, are never read: the message is
// the program's own, the reason apart.
TEST_F(LogFilesTest, OnlyRegularFilesOfALogsSizeAreRead) {
    enum class Setup { Fifo, LinkToZero, Folder, Missing, Unreadable, Sparse, Empty };
    struct Case {
        QString name;
        Setup setup;
        QString reason;
    };
    const QString notRegular = u"not a regular file"_s;
    // The expected text is taken from the system at run time, so the test doesn't depend on the
    // platform's wording.
    auto system = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const std::vector<Case> cases = {
        {u"x.csv"_s, Setup::Fifo, notRegular}, // waited for a writer for ever
        {u"x.zkf"_s, Setup::Fifo, notRegular},
        {u"zero.csv"_s, Setup::LinkToZero, notRegular}, // grew to gigabytes
        {u"zero.ZKF"_s, Setup::LinkToZero, notRegular},
        {u"folder.csv"_s, Setup::Folder, system(EISDIR)},
        {u"folder.zkf"_s, Setup::Folder, system(EISDIR)},
        {u"missing.csv"_s, Setup::Missing, system(ENOENT)},
        {u"missing.zkf"_s, Setup::Missing, system(ENOENT)},
        {u"mem.csv"_s, Setup::Unreadable, system(EIO)},
        {u"mem.zkf"_s, Setup::Unreadable, system(EIO)},
        {u"sparse.zkf"_s, Setup::Sparse, system(EFBIG)}, // was read whole first
        {u"sparse.csv"_s, Setup::Sparse, system(EFBIG)},
        {u"empty.csv"_s, Setup::Empty, QString()}, // no header: no log
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = path(c.name);
        const QByteArray name = QFile::encodeName(file);
        switch (c.setup) {
        case Setup::Fifo:
            ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
            break;
        case Setup::LinkToZero:
            ASSERT_TRUE(QFile::link(u"/dev/zero"_s, file));
            break;
        case Setup::Folder:
            ASSERT_TRUE(QDir().mkpath(file));
            break;
        case Setup::Missing:
            break;
        // The expected reason is an I/O error and not the one for irregular files, so this case
        // covers a file that opens but fails when read.
        case Setup::Unreadable:
            // Readable to root as well: the bytes at address 0 of the reading process.
            ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, file));
            break;
        case Setup::Sparse:
            write(c.name, QByteArray());
            // One byte over the limit is the smallest size to be refused. Extending with truncate
            // writes no data, so the large file costs next to nothing to make.
            ASSERT_EQ(truncate(name.constData(), off_t(RegularFile::kMaxSize) + 1), 0);
            break;
        case Setup::Empty:
            write(c.name, QByteArray());
            break;
        }
        const LogFiles::LoadResult result = LogFiles::load(file, Language::kEnglish);
        EXPECT_FALSE(result.log);
        const bool zkf = LogFiles::kindOf(file) == LogFileKind::Zkf;
        EXPECT_EQ(result.error, zkf ? file + u" is invalid"_s : c.name + u" is invalid!"_s);
        // An empty reason means that the file could be read and its content was at fault, as with
        // empty.csv.
        EXPECT_EQ(result.reason, c.reason);
    }
    // Another language, the reason of the program's own in it.
    const LogFiles::LoadResult chinese = LogFiles::load(path(u"x.csv"_s), Language::kChinese);
    // This is the pipe the loop left behind, so both the message and the reason must come in the
    // language asked for.
    EXPECT_EQ(chinese.error, u"x.csv 不是有效的记录文件"_s);
    EXPECT_EQ(chinese.reason, u"不是普通文件"_s);
}

// The header is what makes a file an archive: a file of the largest size a log may have that
// does not begin as one is refused as the small ones are, and one that does is read in full.
TEST_F(LogFilesTest, ArchiveHeaderDecidesBeforeTheRestIsRead) {
    const QString sparse = write(u"zeros.zkf"_s, QByteArray());
    // Exactly the largest size allowed, one byte less than the sparse files above. It passes the
    // size check, so the reason stays empty and the refusal rests on the missing header.
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), off_t(RegularFile::kMaxSize)), 0);
    const LogFiles::LoadResult zeros = LogFiles::load(sparse, Language::kEnglish);
    EXPECT_FALSE(zeros.log);
    EXPECT_EQ(zeros.error, sparse + u" is invalid"_s);
    EXPECT_EQ(zeros.reason, QString());

    Log log;
    const QByteArray archive = LogArchive::save(log);
    // Read in two pieces, the header's room and the rest.
    ASSERT_GT(archive.size(), LogArchive::kHeaderRoom);
    EXPECT_TRUE(LogFiles::load(write(u"small.zkf"_s, archive)).log);
    // A hundred bytes hold the complete header but not the rest, so a good header alone doesn't
    // make a file load.
    EXPECT_FALSE(LogFiles::load(write(u"cut.zkf"_s, archive.left(100))).log);
    // The class tag of the log, the magic and the version as the save command writes them.
    constexpr qsizetype kHeaderBytes = 12 + (4 + 2 * 22) + (4 + 2 * 3);
    // Tries each shorter prefix. The header takes 12 + 48 + 10 = 70 bytes, so 69 bytes must not
    // count as one and 70 must. The sum has to follow any change to the magic or the version.
    for (qsizetype n = 0; n < archive.size(); ++n)
        EXPECT_EQ(LogArchive::hasHeader(archive.left(n)), n >= kHeaderBytes) << n;
}

TEST_F(LogFilesTest, FailedSaveKeepsTheExistingFile) {
    const LogFiles::LoadResult loaded = LogFiles::load(write(u"T.CSV"_s, kCsv));
    ASSERT_TRUE(loaded.log);
    const QByteArray old = "the previous file";
    const QString target = write(u"keep.zkf"_s, old);

    // Let the file system refuse anything beyond 64 bytes, as a full disk would.
    const QString error = [&] {
        // The limit lasts only as long as the lambda, so it is lifted before the checks below. The
        // header alone takes 70 bytes, so no archive fits into 64 and the save must fail part way.
        ScopedFileSizeLimit limit(64);
        return LogFiles::save(*loaded.log, target);
    }();

    EXPECT_TRUE(error.startsWith(target + u" could not be saved"_s)) << error.toStdString();
    EXPECT_EQ(read(target), old);
    // The two files are T.CSV and keep.zkf.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2); // no temporary left
}

} // namespace
