#include "logdata/files/RegularFile.h"

#include "../../FileChanges.h"
#include "logdata/values/TextTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using FileChanges::Change;

const QByteArray kCsv = "Date,Time,T.(C)\r\n"
                        "2023-01-01,00:00:00,21.5\r\n"
                        "2023-01-01,00:01:00,21.6\r\n";

// The file read in full, then changed: only the file as it was opened passes the check, and a
// failed check says, in both languages, that the file changed.
TEST(RegularFileTest, ChangeAfterTheOpenFailsTheCheckWithItsReason) {
    for (const FileChanges::Case& c : FileChanges::all()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = QDir(dir.path()).filePath(QStringLiteral("log.csv"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(kCsv), kCsv.size());
        out.close();

        RegularFile file;
        ASSERT_TRUE(file.open(path));
        QByteArray bytes;
        ASSERT_TRUE(file.read(bytes, file.size()));
        ASSERT_EQ(bytes, kCsv);
        ASSERT_TRUE(FileChanges::apply(c.change, path));

        const bool unchanged = c.change == Change::None;
        EXPECT_EQ(file.checkUnchanged(), unchanged);
        EXPECT_EQ(file.failure().changed, !unchanged);
        if (unchanged) {
            EXPECT_TRUE(file.reason(Language::kEnglish).isEmpty());
        } else {
            EXPECT_TRUE(file.reason(Language::kEnglish).startsWith(u"The file changed"));
            EXPECT_TRUE(file.reason(Language::kChinese).startsWith(u"读取过程中文件被修改"));
        }
        // Opened again, the file as it is now is the one to compare with.
        if (c.change != Change::Removed) {
            ASSERT_TRUE(file.open(path));
            EXPECT_TRUE(file.checkUnchanged());
            EXPECT_TRUE(file.reason(Language::kEnglish).isEmpty());
        }
    }
}

} // namespace
