#include "logdata/pages/KeptLogTexts.h"

#include "logdata/record/Log.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kHeader = "Date,Time,T.(C),H.(%)\r\n";

QByteArray rowsFrom(int minute, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "2024-03-05,09:" + QByteArray::number(10 + minute + i) + ":00,20.5,60\r\n";
    return text;
}

// A log of the logger's (or of a file, device false) holding the text.
std::unique_ptr<Log> loggerLog(const QString& serial, const QString& title, const QByteArray& text,
                               bool device = true) {
    auto log = std::make_unique<Log>();
    log->setTitle(title);
    log->setDeviceLog(device);
    log->setSerialNumber(serial);
    log->putBytes(0, text.size(), text.data());
    return log;
}

// The live log LOG0001.CSV of logger 4711 with 40 rows (more than the head that tells it), a
// note and a name typed into it.
class KeptLogTextsTest : public ::testing::Test {
protected:
    KeptLogTextsTest() {
        gone->typeNote(u"Freezer 3"_s);
        gone->typeLoggerName(u"Cold room"_s);
    }

    const QByteArray text = kHeader + rowsFrom(0, 40);
    std::unique_ptr<Log> gone = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text);
    KeptLogTexts kept;
};

TEST_F(KeptLogTextsTest, OnlyTheSameLogOfTheSameLoggerTakesTheTexts) {
    const struct {
        const char* what;
        QString serial;
        QString title;
        QByteArray text;
        bool device;
        bool takes;
    } cases[] = {
        {"the same log, grown", u"4711"_s, u"LOG0001.CSV"_s, text + rowsFrom(40, 3), true, true},
        {"the title in other case", u"4711"_s, u"log0001.csv"_s, text, true, true},
        {"another logger's log of that title", u"4712"_s, u"LOG0001.CSV"_s, text, true, false},
        {"another log of the logger", u"4711"_s, u"LOG0002.CSV"_s, text, true, false},
        {"a new log under the old title", u"4711"_s, u"LOG0001.CSV"_s, kHeader + rowsFrom(7, 40),
         true, false},
        {"a file on disk", u"4711"_s, u"LOG0001.CSV"_s, text, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeptLogTexts one;
        one.keep(*gone);
        const auto back = loggerLog(c.serial, c.title, c.text, c.device);
        EXPECT_EQ(one.restore(*back), c.takes);
        EXPECT_EQ(back->note(), c.takes ? u"Freezer 3"_s : QString());
        EXPECT_EQ(back->loggerName(), c.takes ? u"Cold room"_s : QString());
        EXPECT_EQ(back->isNoteTyped(), c.takes);
        EXPECT_EQ(one.count(), c.takes ? 0 : 1);
    }
}

// Coming back over the link, the log grows from nothing: it is known once its first row, whose
// time is its start, is in.
TEST_F(KeptLogTextsTest, ALogComingBackIsKnownOnceItsFirstRowIsIn) {
    kept.keep(*gone);
    const int firstRowEnd = int(kHeader.size() + rowsFrom(0, 1).size());
    Log back;
    back.setTitle(u"LOG0001.CSV"_s);
    back.setDeviceLog(true);
    back.setSerialNumber(u"4711"_s);
    constexpr int kPiece = 7;
    for (int offset = 0; offset < firstRowEnd; offset += kPiece) {
        EXPECT_FALSE(kept.restore(back)) << offset;
        back.putBytes(offset, kPiece, text.constData() + offset);
    }
    EXPECT_TRUE(kept.restore(back));
    EXPECT_EQ(back.note(), u"Freezer 3"_s);
}

// A file of the drive whose text names no serial number is known by the logger's, when the
// logger has told it; serial numbers count only where both are known.
TEST(KeptLogTexts, AFileNamingNoSerialNumberIsKnownByTheLoggers) {
    const QByteArray text = kHeader + rowsFrom(0, 3);
    const struct {
        QString keptWith;     // the logger's serial number when the log went
        QString fileSerial;   // of the log that comes back
        QString restoredWith; // the logger's then
        bool takes;
    } cases[] = {
        {u"4711"_s, u"4711"_s, QString(), true},  {u"4711"_s, QString(), u"4711"_s, true},
        {QString(), QString(), QString(), true},  {QString(), u"4711"_s, QString(), true},
        {u"4711"_s, QString(), QString(), true},  {u"4711"_s, QString(), u"4712"_s, false},
        {u"4711"_s, u"4712"_s, u"4711"_s, false},
    };
    for (const auto& c : cases) {
        const auto gone = loggerLog(QString(), u"OLD.CSV"_s, text);
        gone->typeNote(u"Shelf 2"_s);
        KeptLogTexts kept;
        kept.keep(*gone, c.keptWith);
        const auto back = loggerLog(c.fileSerial, u"OLD.CSV"_s, text);
        EXPECT_EQ(kept.restore(*back, c.restoredWith), c.takes)
            << c.keptWith.toStdString() << " " << c.fileSerial.toStdString() << " "
            << c.restoredWith.toStdString();
    }
}

// Rows that end in CR or LF alone: the start is the header and the first row all the same.
TEST(KeptLogTexts, TheStartIsTheFirstRowWhateverTheLineEnds) {
    for (const QByteArray& lineEnd : {QByteArray("\r"), QByteArray("\n")}) {
        const QByteArray header = "Date,Time,T.(C)" + lineEnd;
        const auto row = [&](const char* time) {
            return "2024-03-05," + QByteArray(time) + ",20" + lineEnd;
        };
        const auto gone = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, header + row("09:10:00"));
        gone->typeNote(u"Freezer 3"_s);
        KeptLogTexts kept;
        kept.keep(*gone);
        const auto other = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, header + row("09:11:00"));
        EXPECT_FALSE(kept.restore(*other)) << lineEnd.toStdString();
        const auto same =
            loggerLog(u"4711"_s, u"LOG0001.CSV"_s, header + row("09:10:00") + row("09:11:00"));
        EXPECT_TRUE(kept.restore(*same)) << lineEnd.toStdString();
    }
}

// What the user typed wins over what a file or the logger gave, an emptied text as well; and
// what the user has typed into the log since it came back wins over what was kept.
TEST_F(KeptLogTextsTest, TypedTextsWinOverGivenOnesAndNewTypingOverKept) {
    gone->typeNote(QString());
    kept.keep(*gone);
    auto back = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text);
    back->setNote(u"from the file"_s);
    back->setLoggerName(u"from the logger"_s);
    back->typeLoggerName(u"typed since"_s);
    ASSERT_TRUE(kept.restore(*back));
    EXPECT_EQ(back->note(), QString());
    EXPECT_TRUE(back->isNoteTyped());
    EXPECT_EQ(back->loggerName(), u"typed since"_s);
}

// Only typed texts are kept: a name the logger gave may have changed by the time it is back.
TEST_F(KeptLogTextsTest, NothingTypedKeepsNothing) {
    const auto given = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text);
    given->setNote(u"from a file"_s);
    given->setLoggerName(u"from the logger"_s);
    kept.keep(*given);
    EXPECT_EQ(kept.count(), 0);
    const auto onDisk = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text, false);
    onDisk->typeNote(u"saved by the user"_s);
    kept.keep(*onDisk);
    EXPECT_EQ(kept.count(), 0);
    auto back = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text);
    back->setLoggerName(u"renamed meanwhile"_s);
    EXPECT_FALSE(kept.restore(*back));
    EXPECT_EQ(back->loggerName(), u"renamed meanwhile"_s);
}

// The same log going again is kept once, with what it held last; a note typed, taken back and
// typed again goes with the last text only.
TEST_F(KeptLogTextsTest, TheSameLogIsKeptOnceWithItsLastTexts) {
    kept.keep(*gone);
    const auto grown = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text + rowsFrom(40, 5));
    grown->typeNote(u"Freezer 4"_s);
    kept.keep(*grown);
    const auto other = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, kHeader + rowsFrom(3, 40));
    other->typeNote(u"another log"_s);
    kept.keep(*other);
    EXPECT_EQ(kept.count(), 2);
    auto back = loggerLog(u"4711"_s, u"LOG0001.CSV"_s, text + rowsFrom(40, 6));
    ASSERT_TRUE(kept.restore(*back));
    EXPECT_EQ(back->note(), u"Freezer 4"_s);
    EXPECT_EQ(back->loggerName(), QString()) << "typed into the first only";
    EXPECT_EQ(kept.count(), 1);
}

// Gone before the logger told its serial number and again after: the last texts are kept.
TEST(KeptLogTexts, TheLastTextsWinAlsoWhenTheSerialNumberCameMeanwhile) {
    const QByteArray text = kHeader + rowsFrom(0, 3);
    KeptLogTexts kept;
    const auto early = loggerLog(QString(), u"OLD.CSV"_s, text);
    early->typeNote(u"first"_s);
    kept.keep(*early);
    const auto later = loggerLog(u"4711"_s, u"OLD.CSV"_s, text);
    later->typeNote(u"second"_s);
    kept.keep(*later);
    EXPECT_EQ(kept.count(), 1);
    const auto back = loggerLog(u"4711"_s, u"OLD.CSV"_s, text);
    ASSERT_TRUE(kept.restore(*back));
    EXPECT_EQ(back->note(), u"second"_s);
}

TEST(KeptLogTexts, CarryTakesTheTypedTextsOnly) {
    Log placeholder;
    placeholder.setNote(u"given"_s);
    placeholder.typeLoggerName(QString());
    Log read;
    read.setNote(u"from the file"_s);
    read.setLoggerName(u"from the file"_s);
    KeptLogTexts::carryTyped(placeholder, read);
    EXPECT_EQ(read.note(), u"from the file"_s);
    EXPECT_FALSE(read.isNoteTyped());
    EXPECT_EQ(read.loggerName(), QString());
    EXPECT_TRUE(read.isLoggerNameTyped());
}

} // namespace
