#include "../../LogCapture.h"
#include "logdata/files/LogFiles.h"
#include "logdata/files/RegularFile.h"
#include "logdata/record/Log.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A support request needs the system's reason of every file that could not be read or written;
// the category stays silent unless it is turned on.

namespace {

TEST(FilesLog, FailedReadsAndSavesTellTheSystemsReasonWhenTurnedOn) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        LogCapture capture(on);
        RegularFile file;
        EXPECT_FALSE(file.open(missing));
        Log log;
        log.putBytes(0, 3, "a\r\n");
        EXPECT_FALSE(
            LogFiles::save(log, folder.filePath(QStringLiteral("no/such/x.csv")), 0).isEmpty());
        if (!on) {
            EXPECT_TRUE(LogCapture::lines().isEmpty())
                << LogCapture::lines().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(LogCapture::lines().size(), 2) << LogCapture::lines().join('\n').toStdString();
        EXPECT_EQ(LogCapture::lines()[0],
                  QStringLiteral("tavrix.files: cannot read \"%1\": No such file or directory")
                      .arg(missing));
        EXPECT_TRUE(
            LogCapture::lines()[1].startsWith(QStringLiteral("tavrix.files: cannot save ")));
    }
}

} // namespace
