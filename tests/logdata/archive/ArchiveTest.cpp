/*
 * Checks the binary log archive from two sides: the byte forms of single texts, numbers and class
 * tags, and whole logs saved and loaded again. Expected or input bytes come either from literals
 * and a chained byte builder, which owe nothing to the writer, or from saving a log parsed from
 * CSV text. Those bytes then go through the reader or loader, and the resulting log is compared
 * with its source. Damaged variants are made by overwriting, cutting or flipping bytes of a good
 * file, so these tests depend on the field order, above all on the statistics range being the last
 * eight bytes.
 */
#include "logdata/archive/ArchiveReader.h"
#include "logdata/archive/ArchiveWriter.h"
#include "logdata/archive/LogArchive.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/record/Log.h"

#include <QBuffer>
#include <QByteArray>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Bytes put together field by field from the file layout, without the archive writer, so that
// the loader is checked against the layout rather than against our own writer.
class HandBytes {
public:
    HandBytes& byte(int b) {
        bytes_.append(char(b));
        return *this;
    }
    // The low byte goes first, so 0x8007 is appended as 07 80.
    HandBytes& word(int w) { return byte(w & 0xFF).byte((w >> 8) & 0xFF); }
    HandBytes& longValue(int32_t l) {
        // Going through the unsigned type keeps the shifts well defined for negative values; -2
        // becomes FE FF FF FF.
        const uint32_t bits = uint32_t(l);
        for (int i = 0; i < 4; ++i)
            byte(int((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    // A short text in the UTF-16 form: FF FE FF, a one-byte length, UTF-16LE units.
    HandBytes& text(const QString& s) {
        // The word 0xFFFE lands as FE FF, which completes the marker FF FE FF. The one-byte length
        // holds for at most 254 units, because a length byte of FF announces a longer form.
        byte(0xFF).word(0xFFFE).byte(int(s.size()));
        for (QChar c : s)
            word(c.unicode());
        return *this;
    }
    // A short text in the 8-bit form: a one-byte length and the bytes.
    HandBytes& text8(const QByteArray& s) {
        // As in the wide form, 254 bytes is the limit here; a longer text needs its length prefix
        // put together by hand.
        byte(int(s.size()));
        bytes_.append(s);
        return *this;
    }
    // Introduces a class at its first use: the word 0xFFFF, schema 1, the name's length as a word
    // and the name without its terminator. "KVFile" thus takes 6 + 6 = 12 bytes, and the first
    // object of the class follows directly.
    HandBytes& newClass(const char* name) {
        word(0xFFFF).word(1).word(int(strlen(name)));
        bytes_.append(name);
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

struct HandRow {
    std::vector<QString> texts; // seven texts
};

// The three rows cover a plain reading, one that is no number, and a negative one. The last row
// also has text in its seventh field, which belongs to no channel, so a loader that stops after
// the columns would be noticed.
const std::vector<HandRow> kHandRows = {
    {{u"2023-05-01"_s, u"12:00:00"_s, u"20.5"_s, u"55"_s, u""_s, u""_s, u""_s}},
    {{u"2023-05-01"_s, u"12:01:00"_s, u"N/A"_s, u"56"_s, u""_s, u""_s, u""_s}},
    {{u"2023-05-01"_s, u"12:02:00"_s, u"-3"_s, u"57.25"_s, u""_s, u""_s, u"x"_s}},
};

// A log file as the layout gives it: model QM-05, titles Date, Time, T.(C), H.(%), two
// channels, the rows above and the statistics range 1 .. -1.
QByteArray handFile(const QString& version, int channels = 2, int rowCountField = 3) {
    // Both counts are written as passed, while the rows that follow are always these three. Tests
    // use this to make files whose counts contradict their content.
    HandBytes b;
    b.newClass("KVFile"); // class 1, log 2
    b.text(u"Zelko Data Logger File"_s).text(version);
    b.text(u"QM-05"_s).text(u"SN123"_s).text(u"Freezer"_s).text(u"a note"_s);
    b.newClass("GSStringArray").longValue(4); // class 3, object 4
    b.text(u"Date"_s).text(u"Time"_s).text(u"T.(C)"_s).text(u"H.(%)"_s);
    b.longValue(4).longValue(channels);
    // Only version 2.0 carries alarm texts; for other versions the channel flags follow the counts
    // directly.
    if (version == u"2.0"_s) {
        static const QString kLimits[] = {u"30"_s, u"-10.5"_s, u"OFF"_s, u""_s};
        // Each channel takes a high and then a low text: "30" and "-10.5" for channel 0, "OFF" and
        // an empty text for channel 1. The remainder keeps the index inside the four texts when a
        // test asks for five channels.
        for (int k = 0; k < channels; ++k)
            b.text(kLimits[(2 * k) % 4]).text(kLimits[(2 * k + 1) % 4]);
    }
    // One byte per channel says whether it is shown; channel 1 alone is hidden, so the loader must
    // tell the flags apart.
    for (int k = 0; k < channels; ++k)
        b.byte(k == 1 ? 0 : 1);
    // Classes and objects share one count, which is why the third class gets number 5: two classes
    // and two objects came before it.
    b.newClass("LogDataArray").longValue(rowCountField); // class 5, object 6
    for (size_t r = 0; r < kHandRows.size(); ++r) {
        // Only the first row spells out the class name. Later rows refer to class 7 with the top
        // bit set, 0x8000 + 7, and this number holds only while the classes above keep their
        // order.
        if (r == 0)
            b.newClass("LogData"); // class 7, rows 8, 9, ...
        else
            b.word(0x8007);
        for (const QString& t : kHandRows[r].texts)
            b.text(t);
    }
    // The range closes the file, and other tests rely on that when they cut off the last eight
    // bytes to store another one.
    b.longValue(1).longValue(-1);
    return b.bytes();
}

// Gives the bare units without marker or length, for searching inside a file or for building an
// expected prefix by hand.
QByteArray utf16le(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

std::unique_ptr<Log> logFromCsv(const QByteArray& csv) {
    auto log = std::make_unique<Log>();
    log->putBytes(0, csv.size(), csv.data());
    CsvParser::parse(*log, true, BufferEnd::Complete);
    return log;
}

// Covers what a round trip could lose: a reading that is no number, a Latin-1 name with bytes
// above 0x7F, and alarm limits that are set, negative and off.
const QByteArray kCsv = "Date,Time,T.(C),H.(%)\r\n"
                        "2023-01-01,00:00:00,21.5,40\r\n"
                        "2023-01-01,00:01:00,N/A,41\r\n"
                        "2023-01-01,00:02:00,22,42.5\r\n"
                        "Model,QM-05\r\n"
                        "Serial No.,A1B2\r\n"
                        "Name,Lab \xE9t\xE9\r\n"
                        "Alarm Max.,,30,OFF\r\n"
                        "Alarm Min.,,-5,10\r\n";

TEST(ArchiveWriter, TextLengthTakesItsShortestForm) {
    struct Case {
        uint32_t length;
        QByteArray prefix;
    };
    // The lengths sit on both sides of each switch. 255 cannot stay in one byte, as FF there means
    // that a word follows. 0xFFFE cannot stay in a word, as that word after FF is the UTF-16
    // marker itself, so it moves to four bytes; 0x12345 shows their order, 45 23 01 00.
    const std::vector<Case> cases = {
        {0, QByteArray("\xFF\xFE\xFF\x00", 4)},
        {254, QByteArray("\xFF\xFE\xFF\xFE", 4)},
        {255, QByteArray("\xFF\xFE\xFF\xFF\xFF\x00", 6)},
        {0xFFFD, QByteArray("\xFF\xFE\xFF\xFF\xFD\xFF", 6)},
        {0xFFFE, QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xFE\xFF\x00\x00", 10)},
        {0x12345, QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\x45\x23\x01\x00", 10)},
    };
    for (const Case& c : cases) {
        const QString text(qsizetype(c.length), u'a');
        ArchiveWriter out;
        out.writeText(text);
        const QByteArray bytes = out.bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * qsizetype(c.length)) << c.length;
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix) << c.length;
        // The empty text has no unit to look at; for the others the first unit must be low byte
        // first.
        if (c.length > 0) {
            EXPECT_EQ(bytes.mid(c.prefix.size(), 2), QByteArray("a\0", 2)) << c.length;
        }

        // Reading back must use up the bytes exactly, which shows that the reader takes the same
        // length form as the writer chose.
        ArchiveReader in(bytes);
        EXPECT_EQ(in.readText(), text) << c.length;
        EXPECT_FALSE(in.failed()) << c.length;
        EXPECT_EQ(in.remaining(), 0u) << c.length;
    }
}

TEST(ArchiveWriter, IntegersAreLittleEndianAndTextsUtf16) {
    ArchiveWriter out;
    out.writeByte(0xAB);
    out.writeWord(0x1234);
    out.writeLong(-2);
    out.writeBool(true);
    out.writeBool(false);
    out.writeLatin1Text("\xE9");
    out.writeText(u"温"_s);
    // The sizes are given explicitly because the data holds zero bytes. The Latin-1 text is
    // widened, E9 to E9 00, and the last character, U+6E29, appears as 29 6E; the sum is 9 + 6 + 6
    // = 21 bytes.
    EXPECT_EQ(out.bytes(), QByteArray("\xAB\x34\x12\xFE\xFF\xFF\xFF\x01\x00"
                                      "\xFF\xFE\xFF\x01\xE9\x00"
                                      "\xFF\xFE\xFF\x01\x29\x6E",
                                      21));
}

TEST(ArchiveWriter, NumbersClassesAndObjectsInOrderOfFirstAppearance) {
    ArchiveWriter out;
    out.writeObjectTag("KVFile", 1);        // class 1, object 2
    out.writeObjectTag("GSStringArray", 1); // class 3, object 4
    out.writeObjectTag("LogDataArray", 1);  // class 5, object 6
    out.writeObjectTag("LogData", 1);       // class 7, object 8
    out.writeObjectTag("LogData", 1);       // object 9
    out.writeObjectTag("GSStringArray", 1); // object 10
    out.writeNullObject();
    // The sum counts four introductions of 6 bytes plus the name, then three two-byte tags: class
    // 7 again, class 3 again and the null object.
    const QByteArray expected = QByteArray("\xFF\xFF\x01\x00\x06\x00KVFile"
                                           "\xFF\xFF\x01\x00\x0D\x00GSStringArray"
                                           "\xFF\xFF\x01\x00\x0C\x00LogDataArray"
                                           "\xFF\xFF\x01\x00\x07\x00LogData"
                                           "\x07\x80\x03\x80\x00\x00",
                                           12 + 19 + 18 + 13 + 6);
    EXPECT_EQ(out.bytes(), expected);

    const QByteArray bytes = out.bytes();
    ArchiveReader in(bytes);
    // The reader has to keep the same count of classes and objects as the writer, or the short
    // tags at the end would point to the wrong class.
    const std::vector<const char*> classes = {"KVFile",  "GSStringArray", "LogDataArray",
                                              "LogData", "LogData",       "GSStringArray"};
    for (const char* name : classes)
        EXPECT_EQ(in.readObjectTag(name, 1), ArchiveReader::Tag::Object) << name;
    EXPECT_EQ(in.readObjectTag("LogData", 1), ArchiveReader::Tag::Null);
    EXPECT_FALSE(in.failed());
}

TEST(ArchiveWriter, ClassIndexFrom0x7FFFTakesTheLongForm) {
    ArchiveWriter out;
    // The class and its 0x7FFF objects use up the numbers 1 to 0x8000, which pushes the next new
    // class to 0x8001, past what a short tag can hold.
    for (int i = 0; i < 0x7FFF; ++i)
        out.writeObjectTag("LogData", 1); // class 1, objects 2 .. 0x8000
    const size_t before = out.size();
    out.writeObjectTag("KVFile", 1); // class 0x8001
    out.writeObjectTag("KVFile", 1);
    const QByteArray tail = out.bytes().mid(qsizetype(before));
    // The second tag is the word 0x7FFF followed by the class number with the top bit of the long
    // set: 0x80008001, stored as 01 80 00 80.
    EXPECT_EQ(tail, QByteArray("\xFF\xFF\x01\x00\x06\x00KVFile"
                               "\xFF\x7F\x01\x80\x00\x80",
                               18));

    const QByteArray bytes = out.bytes();
    ArchiveReader in(bytes);
    // All earlier tags must be read first, since the reader finds class numbers by counting what
    // went before.
    for (int i = 0; i < 0x7FFF; ++i)
        in.readObjectTag("LogData", 1);
    EXPECT_EQ(in.readObjectTag("KVFile", 1), ArchiveReader::Tag::Object);
    EXPECT_EQ(in.readObjectTag("KVFile", 1), ArchiveReader::Tag::Object);
    EXPECT_FALSE(in.failed());
}

TEST(ArchiveReader, ReadsThe8BitTextFormAsLatin1) {
    HandBytes b;
    b.text8("abc");
    // A length of FF followed by a word is the middle form, here for 300 bytes.
    b.byte(0xFF).word(300);
    QByteArray long8(300, 'x');
    // A byte above 0x7F shows that each byte becomes the character of the same code, and is not
    // taken as UTF-8.
    long8[0] = char(0xE9);
    QByteArray bytes = b.bytes() + long8;
    // The longest form here is FF, the word 0xFFFF and a four-byte length of 2, though the text
    // would have fitted the short one: the reader must accept a length in a wider form than
    // needed.
    bytes += QByteArray("\xFF\xFF\xFF\x02\x00\x00\x00OK", 9);

    ArchiveReader in(bytes);
    EXPECT_EQ(in.readText(), u"abc"_s);
    const QString longText = in.readText();
    EXPECT_EQ(longText.size(), 300);
    EXPECT_EQ(longText.at(0), QChar(0xE9));
    EXPECT_EQ(in.readText(), u"OK"_s);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(ArchiveReader, FailsOnMalformedInput) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // In the cases that begin with a good class, number 1 is the class and 2 its object. So 0x8002
    // names an object where a class is due, and the plain word 2 points back to an object already
    // read, which is refused too.
    const std::vector<Case> cases = {
        {"end of data inside a word", QByteArray("\xFF", 1)},
        {"class of another name", HandBytes().newClass("KVFilf").bytes()},
        {"schema 2", QByteArray("\xFF\xFF\x02\x00\x06\x00KVFile", 10)},
        {"class name beyond the data", QByteArray("\xFF\xFF\x01\x00\x07\x00KVFile", 10)},
        {"class index not given", QByteArray("\x01\x80", 2)},
        {"reference to an earlier object", HandBytes().newClass("KVFile").word(2).bytes()},
        {"class index that is an object", HandBytes().newClass("KVFile").word(0x8002).bytes()},
        {"long class tag that is an object",
         HandBytes().newClass("KVFile").word(0x7FFF).longValue(2).bytes()},
    };
    for (const Case& c : cases) {
        ArchiveReader in(c.bytes);
        // Two tags are read because some cases go wrong only at the second. Where the first one
        // fails, the second call must leave the reader failed.
        in.readObjectTag("KVFile", 1);
        in.readObjectTag("KVFile", 1);
        EXPECT_TRUE(in.failed()) << c.what;
        // After a failure the reader yields zeros and reports nothing left, so a caller may finish
        // a group of reads before it checks for failure.
        EXPECT_EQ(in.readLong(), 0) << c.what;
        EXPECT_EQ(in.remaining(), 0u) << c.what;
    }

    // Each length promises more than follows: five bytes against four, two units against three
    // bytes. The literals are split after the length since a letter from a to f would be taken as
    // part of the hex escape.
    const std::vector<Case> texts = {
        {"8-bit text beyond the data", QByteArray("\x05"
                                                  "abcd",
                                                  5)},
        {"UTF-16 text beyond the data", QByteArray("\xFF\xFE\xFF\x02"
                                                   "a\0b",
                                                   7)},
        {"huge length", QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10)},
        {"eight-byte length", QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01\0\0\0\0\0\0\0", 15)},
        {"marker without length", QByteArray("\xFF\xFE\xFF", 3)},
    };
    for (const Case& c : texts) {
        ArchiveReader in(c.bytes);
        // A null text marks the failure, as distinct from an empty text that was read properly.
        EXPECT_TRUE(in.readText().isNull()) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
    }
}

TEST(LogArchive, SavedFileBeginsWithTheLogClassMagicAndVersion) {
    Log log;
    const QByteArray bytes = LogArchive::save(log);
    // 16 bytes: the 12 of the class introduction and 4 of the text prefix, whose length 0x16 is
    // the 22 characters of the title.
    QByteArray expected("\xFF\xFF\x01\x00\x06\x00KVFile\xFF\xFE\xFF\x16", 16);
    expected += utf16le(u"Zelko Data Logger File"_s);
    expected += QByteArray("\xFF\xFE\xFF\x03", 4) + utf16le(u"2.0"_s);
    EXPECT_EQ(bytes.left(expected.size()), expected);

    // An empty log: four empty texts, no titles, counts 0, no rows, range 0 .. -1.
    HandBytes tail;
    // With no channels there are neither alarm texts nor shown flags, so the three counts for
    // titles, columns and channels are followed directly by the row array.
    tail.text({}).text({}).text({}).text({});
    tail.newClass("GSStringArray").longValue(0).longValue(0).longValue(0);
    tail.newClass("LogDataArray").longValue(0).longValue(0).longValue(-1);
    EXPECT_EQ(bytes.mid(expected.size()), tail.bytes());

    const std::unique_ptr<Log> loaded = LogArchive::load(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rowCount(), 0);
    EXPECT_EQ(loaded->channelCount(), 0);
}

TEST(LogArchive, RowsAfterTheFirstCarryTheLogDataClassIndex) {
    const std::unique_ptr<Log> log = logFromCsv(kCsv);
    const QByteArray bytes = LogArchive::save(*log);
    EXPECT_EQ(bytes.count(QByteArray("\xFF\xFF\x01\x00\x07\x00LogData", 13)), 1);
    // The search includes the start of the row's first text, a date of ten units (0A), so that it
    // matches row tags and not just the two bytes 07 80. Three rows give one introduction and two
    // short tags.
    EXPECT_EQ(bytes.count(QByteArray("\x07\x80\xFF\xFE\xFF\x0A", 6)), 2);
}

TEST(LogArchive, LoadsAHandBuiltVersion2File) {
    const std::unique_ptr<Log> log = LogArchive::load(handFile(u"2.0"_s));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->modelName(), u"QM-05"_s);
    EXPECT_NE(log->modelRow(), nullptr);
    EXPECT_EQ(log->serialNumber(), u"SN123"_s);
    EXPECT_EQ(log->loggerName(), u"Freezer"_s);
    EXPECT_EQ(log->note(), u"a note"_s);
    ASSERT_EQ(log->columnTitles().count(), 4);
    EXPECT_EQ(log->columnTitles().get(2), u"T.(C)"_s);
    EXPECT_EQ(log->columnCount(), 4);
    EXPECT_EQ(log->channelCount(), 2);
    EXPECT_TRUE(log->isLoaded());
    EXPECT_EQ(log->fileKind(), u"ZKF"_s);
    EXPECT_FALSE(log->isDeviceLog());

    EXPECT_TRUE(log->highLimit(0).valid);
    EXPECT_EQ(log->highLimit(0).value, DecimalValue(30));
    EXPECT_TRUE(log->lowLimit(0).valid);
    EXPECT_EQ(log->lowLimit(0).value.toString(), u"-10.5"_s);
    EXPECT_FALSE(log->highLimit(1).valid); // "OFF"
    EXPECT_FALSE(log->lowLimit(1).valid);  // empty text: no limit rather than 0
    EXPECT_EQ(log->highLimitText(1), u"OFF"_s);
    EXPECT_EQ(log->lowLimitText(1), u""_s);

    EXPECT_TRUE(log->shownFlag(0));
    EXPECT_FALSE(log->shownFlag(1));
    EXPECT_TRUE(log->shownFlag(2)); // not stored: stays as a new log has it

    ASSERT_EQ(log->rowCount(), 3);
    // All seven texts of a row are compared, including those beyond the four columns.
    for (int r = 0; r < 3; ++r)
        for (int t = 0; t < LogRow::kTextCount; ++t)
            EXPECT_EQ(log->rows().text(r, t), kHandRows[size_t(r)].texts[size_t(t)]) << r << t;
    EXPECT_EQ(log->times().count(), 3);
    EXPECT_EQ(log->times().interval(), 60);
    ASSERT_EQ(log->channel(0).count(), 3);
    EXPECT_TRUE(log->channel(0).sample(0).valid);
    EXPECT_FALSE(log->channel(0).sample(1).valid); // "N/A"
    // A sample without a reading still exists, with value zero, so sample and row numbers stay in
    // step; the valid flag alone tells it from a real 0.
    EXPECT_TRUE(log->channel(0).sample(1).value.isZero());
    EXPECT_EQ(log->channel(1).sample(2).value.toString(), u"57.25"_s);
    EXPECT_EQ(log->channel(2).count(), 0);

    EXPECT_EQ(log->rangeStart(), 1);
    // An end of -1 stands for the last row and is kept as -1 instead of being turned into a row
    // number.
    EXPECT_EQ(log->rangeEnd(), -1);
    EXPECT_EQ(log->channel(0).rangeStart(), 1);
    EXPECT_EQ(log->channel(0).rangeEnd(), -1);
}

TEST(LogArchive, Version1FileHasNoAlarmTexts) {
    const std::unique_ptr<Log> log = LogArchive::load(handFile(u"1.0"_s));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->channelCount(), 2);
    for (int k = 0; k < Log::kMaxChannels; ++k) {
        EXPECT_FALSE(log->highLimit(k).valid) << k;
        EXPECT_FALSE(log->lowLimit(k).valid) << k;
    }
    // The flags come right after the counts in this version; a loader that expected alarm texts
    // here would read flags and rows from the wrong place.
    EXPECT_FALSE(log->shownFlag(1));
    EXPECT_EQ(log->rowCount(), 3);
    EXPECT_EQ(log->rows().text(2, 3), u"57.25"_s);
}

TEST(LogArchive, StoredRangeReachesTheChannelsThroughTheirClamps) {
    struct Case {
        int start, end;
        int channelStart, channelEnd;
    };
    // With three rows the last index is 2, so a start of 7 and an end of 9 both become 2, while an
    // end of -1 stays open.
    const std::vector<Case> cases = {{0, -1, 0, -1}, {1, 1, 1, 1}, {7, -1, 2, -1}, {0, 9, 0, 2}};
    for (const Case& c : cases) {
        QByteArray bytes = handFile(u"2.0"_s);
        bytes.chop(8);
        bytes += HandBytes().longValue(c.start).longValue(c.end).bytes();
        const std::unique_ptr<Log> log = LogArchive::load(bytes);
        ASSERT_TRUE(log);
        // The log takes the range as its channels do.
        EXPECT_EQ(log->rangeStart(), c.channelStart);
        EXPECT_EQ(log->rangeEnd(), c.channelEnd);
        EXPECT_EQ(log->channel(1).rangeStart(), c.channelStart) << c.start << " " << c.end;
        EXPECT_EQ(log->channel(1).rangeEnd(), c.channelEnd) << c.start << " " << c.end;
    }
}

// Row i is stamped 00:(10 + i) and reads 20 + i degrees, so a time identifies its row: row 39 is
// 00:49:00. The minutes stay valid for up to 50 rows.
QByteArray archiveOfRows(int rows) {
    QByteArray csv = "Date,Time,T.(C),H.(%)\r\n";
    for (int i = 0; i < rows; ++i)
        csv += "2023-01-01,00:" + QByteArray::number(10 + i) + ":00," + QByteArray::number(20 + i) +
               ",5" + QByteArray::number(i % 10) + "\r\n";
    return LogArchive::save(*logFromCsv(csv));
}

QByteArray withStoredRange(QByteArray bytes, int32_t start, int32_t end) {
    bytes.chop(8);
    return bytes + HandBytes().longValue(start).longValue(end).bytes();
}

// Whatever a file stores as its statistics range, the log's range lies within its rows, with
// the end never before the start, and the pages count the rows of that range.
TEST(LogArchive, StoredRangeIsClampedToTheRows) {
    struct Case {
        int32_t start, end;
        int rangeStart, rangeEnd, rowsInRange;
        QString rangeStartTime, rangeEndTime;
    };
    // Only -1 means the last row; any other negative end becomes 0, as in -3 .. -2. Where the
    // clamped start lies after the end, the start comes down to it: 20 .. 0 gives row 0 alone. The
    // count includes both ends, so 5 .. 39 is 35 rows.
    const std::vector<Case> cases = {
        {INT32_MIN, -1, 0, -1, 40, u"00:10:00"_s, u"00:49:00"_s}, // was -2147483608 rows
        {100, -1, 39, -1, 1, u"00:49:00"_s, u"00:49:00"_s},       // was -60
        {20, 0, 0, 0, 1, u"00:10:00"_s, u"00:10:00"_s},           // an end before its start: -19
        {5, INT32_MAX, 5, 39, 35, u"00:15:00"_s, u"00:49:00"_s},
        {INT32_MAX, INT32_MIN, 0, 0, 1, u"00:10:00"_s, u"00:10:00"_s},
        {-3, -2, 0, 0, 1, u"00:10:00"_s, u"00:10:00"_s},
        {3, 7, 3, 7, 5, u"00:13:00"_s, u"00:17:00"_s},
    };
    const QByteArray bytes = archiveOfRows(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end);
        const std::unique_ptr<Log> log = LogArchive::load(withStoredRange(bytes, c.start, c.end));
        ASSERT_TRUE(log);
        ASSERT_EQ(log->rowCount(), 40);
        EXPECT_EQ(log->rangeStart(), c.rangeStart);
        EXPECT_EQ(log->rangeEnd(), c.rangeEnd);
        EXPECT_EQ(log->rowsInRange(), c.rowsInRange);
        EXPECT_EQ(log->rowsInRangeText(), QString::number(c.rowsInRange));
        // Only the closing time is compared, which leaves the form of the date before it open.
        EXPECT_TRUE(log->rangeStartText().endsWith(c.rangeStartTime));
        EXPECT_TRUE(log->rangeEndText().endsWith(c.rangeEndTime));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(log->channel(k).rangeStart(), c.rangeStart);
            EXPECT_EQ(log->channel(k).rangeEnd(), c.rangeEnd);
        }
        log->computeStatistics();
        // Every row has a valid reading, so the number of valid samples shows exactly which rows
        // the statistics took in.
        EXPECT_EQ(log->channel(0).validCount(), c.rowsInRange);
        EXPECT_EQ(log->channel(0).invalidCount(), 0);
    }
    // A log without rows keeps no range beyond them either.
    Log empty;
    const std::unique_ptr<Log> log =
        LogArchive::load(withStoredRange(LogArchive::save(empty), 100, 200));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->rowsInRange(), 0);
    EXPECT_EQ(log->rangeStart(), 0);
}

// A row count below the rows the file holds reads the range from the next row's bytes.
TEST(LogArchive, RowCountBelowTheRowsHeldGivesARangeWithinTheRowsRead) {
    QByteArray bytes = archiveOfRows(40);
    // The row count follows the 12 characters of the class name directly.
    const qsizetype count = bytes.indexOf("LogDataArray") + 12;
    bytes.replace(count, 4, HandBytes().longValue(39).bytes());
    // The range is now read from the 40th row's tag and first text. Its start is the bytes 07 80
    // FF FE, a large negative number that becomes 0; its end is FF 0A 32 00, far above the last
    // row, 38. The bytes after it do not stop the load.
    const std::unique_ptr<Log> log = LogArchive::load(bytes);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->rowCount(), 39);
    EXPECT_GE(log->rangeStart(), 0);
    EXPECT_LT(log->rangeStart(), 39);
    EXPECT_GE(log->rowsInRange(), 1);
    EXPECT_LE(log->rowsInRange(), 39); // was 16,809,979
}

// What a damaged file does, bit by bit: either no log, or one whose range, samples and times
// agree with its rows.
TEST(LogArchive, EveryBitFlipLoadsAConsistentLogOrNone) {
    const QByteArray whole = archiveOfRows(3);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(testing::Message() << "byte " << i << " bit " << bit);
            QByteArray bytes = whole;
            bytes[i] = char(bytes[i] ^ (1 << bit));
            const std::unique_ptr<Log> log = LogArchive::load(bytes);
            // Refusing the file is a valid outcome; the checks below concern only flips that still
            // load.
            if (!log)
                continue;
            ASSERT_EQ(log->times().count(), log->rowCount());
            for (int k = 0; k < log->channelCount(); ++k)
                ASSERT_EQ(log->channel(k).count(), log->rowCount());
            ASSERT_GE(log->rangeStart(), 0);
            // The maximum allows for a log left with no rows, whose start must be 0.
            ASSERT_LE(log->rangeStart(), std::max(0, log->rowCount() - 1));
            ASSERT_GE(log->rangeEnd(), -1);
            ASSERT_LT(log->rangeEnd(), std::max(1, log->rowCount()));
            ASSERT_GE(log->rowsInRange(), log->rowCount() > 0 ? 1 : 0);
            ASSERT_LE(log->rowsInRange(), log->rowCount());
            // No figures are compared here; the call makes the statistics walk the loaded range
            // and samples.
            log->computeStatistics();
        }
    }
}

TEST(LogArchive, Loads8BitTextsAndWideRows) {
    HandBytes b;
    b.newClass("KVFile");
    b.text8("Zelko Data Logger File").text8("2.0");
    b.text8("QM-01")
        .text8("")
        .text8("K\xFC"
               "hl")
        .text8("");
    b.newClass("GSStringArray").longValue(3).text8("Date").text8("Time").text8("T.(C)");
    b.longValue(3).longValue(1).text8("OFF").text8("OFF").byte(1);
    b.newClass("LogDataArray").longValue(2);
    b.newClass("LogData");
    for (const char* t : {"2024/2/3", "1:02:03", "5", "", "", "", ""})
        b.text8(t);
    // The numbering is the same as in the larger hand-made file, so the row class is again 7.
    b.word(0x8007);
    // This row uses the wide form in a file that otherwise has 8-bit texts: the form is chosen per
    // text, and the last one could not be written in Latin-1.
    for (const QString& t : {u"2024/2/3"_s, u"1:02:04"_s, u"6.5"_s, u""_s, u""_s, u""_s, u"温度"_s})
        b.text(t);
    b.longValue(0).longValue(-1);

    const std::unique_ptr<Log> log = LogArchive::load(b.bytes());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->loggerName(), u"Kühl"_s);
    EXPECT_EQ(log->rowCount(), 2);
    EXPECT_EQ(log->rows().text(1, 6), u"温度"_s);
    EXPECT_EQ(log->channel(0).sample(1).value.toString(), u"6.5"_s);
    // One second lies between 1:02:03 and 1:02:04, so dates and hours without leading zeros are
    // understood as well.
    EXPECT_EQ(log->times().interval(), 1);

    // Saved again, every text is in the UTF-16 form and the wide row stays wide.
    const std::unique_ptr<Log> again = LogArchive::load(LogArchive::save(*log));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->loggerName(), u"Kühl"_s);
    EXPECT_EQ(again->rows().text(1, 6), u"温度"_s);
    EXPECT_EQ(again->rows().text(0, 0), u"2024/2/3"_s);
}

TEST(LogArchive, CsvToArchiveAndBackIsByteIdentical) {
    const std::unique_ptr<Log> fromCsv = logFromCsv(kCsv);
    ASSERT_EQ(fromCsv->rowCount(), 3);
    ASSERT_EQ(fromCsv->highLimitText(0), u"30"_s);
    const QByteArray first = LogArchive::save(*fromCsv);
    const std::unique_ptr<Log> loaded = LogArchive::load(first);
    ASSERT_TRUE(loaded);
    // Equal bytes on the second save show that loading lost nothing the archive stores; the
    // comparisons below then check the log against the CSV itself.
    EXPECT_EQ(LogArchive::save(*loaded), first);

    EXPECT_EQ(loaded->loggerName(), u"Lab été"_s);
    EXPECT_EQ(loaded->highLimitText(1), u"OFF"_s);
    EXPECT_EQ(loaded->lowLimit(1).value, DecimalValue(10));
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(loaded->channel(k).count(), fromCsv->channel(k).count());
        for (int r = 0; r < fromCsv->rowCount(); ++r) {
            EXPECT_EQ(loaded->channel(k).sample(r).valid, fromCsv->channel(k).sample(r).valid);
            EXPECT_EQ(loaded->channel(k).sample(r).value, fromCsv->channel(k).sample(r).value);
            EXPECT_EQ(loaded->times().at(r), fromCsv->times().at(r));
        }
    }
}

// A CSV row without the field of a channel, or with an empty one, has no reading there; the
// archive keeps it so.
TEST(LogArchive, MissingFieldStaysWithoutAReading) {
    // The first row ends before the field of channel 1, while the second has both channel fields
    // but leaves them empty.
    const std::unique_ptr<Log> fromCsv = logFromCsv("Date,Time,T.(C),H.(%)\r\n"
                                                    "2023-01-01,00:00:00,21.5\r\n"
                                                    "2023-01-01,00:01:00,,\r\n");
    ASSERT_EQ(fromCsv->rowCount(), 2);
    ASSERT_FALSE(fromCsv->channel(1).sample(0).valid);
    const QByteArray saved = LogArchive::save(*fromCsv);
    const std::unique_ptr<Log> loaded = LogArchive::load(saved);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->channel(0).sample(0).valid);
    EXPECT_FALSE(loaded->channel(1).sample(0).valid);
    // The gap comes back as the text "N/A", so it can no longer be mistaken for an empty field,
    // and a second save gives the same bytes.
    EXPECT_EQ(loaded->rows().text(0, 3), u"N/A"_s);
    // Empty fields that are there are no readings either: the archive marks them so.
    EXPECT_FALSE(loaded->channel(0).sample(1).valid);
    EXPECT_FALSE(loaded->channel(1).sample(1).valid);
    EXPECT_EQ(loaded->rows().text(1, 3), u"N/A"_s);
    EXPECT_EQ(LogArchive::save(*loaded), saved);
}

TEST(LogArchive, StreamedSaveWritesTheSameBytesAsInMemory) {
    // Over 256 KiB of rows and a note longer than the device buffer on its own.
    QByteArray csv = "Date,Time,T.(C),H.(%)\r\n";
    for (int i = 0; i < 6000; ++i)
        csv += "2023-01-01,00:00:00," + QByteArray::number(i % 40) + ",55.5\r\n";
    const std::unique_ptr<Log> log = logFromCsv(csv);
    log->setNote(QString(200000, u'n'));
    const QByteArray inMemory = LogArchive::save(*log);
    // Makes sure that the data outgrows the device buffer more than twice, so the streamed save
    // has to pass data on before the end.
    ASSERT_GT(inMemory.size(), 2 * qsizetype(ArchiveWriter::kDeviceBufferSize));

    QBuffer device;
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(LogArchive::save(*log, device));
    EXPECT_EQ(device.data(), inMemory);

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // A device that refuses writes must show up in the return value, as the caller has no other
    // sign here that the file is incomplete.
    EXPECT_FALSE(LogArchive::save(*log, readOnly));
}

TEST(LogArchive, EveryTruncationFailsCleanly) {
    const QByteArray whole = LogArchive::save(*logFromCsv(kCsv));
    // Tries every shorter length, down to a file that lacks a single byte of the range. The whole
    // file loads afterwards, so the failures come from the cut alone.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(LogArchive::load(whole.left(n))) << n << " of " << whole.size();
    EXPECT_TRUE(LogArchive::load(whole));
}

TEST(LogArchive, RejectsFilesThatAreNoLogOfOurs) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray otherMagic = handFile(u"2.0"_s);
    // Changes only the low byte of the first unit, L to l, so the magic must match in case too.
    otherMagic[otherMagic.indexOf(utf16le(u"Logger"_s))] = 'l';
    QByteArray nullTitles = handFile(u"2.0"_s);
    // The class introduction begins 6 bytes before the name. Cutting there and adding a zero word
    // puts a null object where the titles are due.
    const qsizetype titles = nullTitles.indexOf("GSStringArray") - 6;
    nullTitles = nullTitles.left(titles) + QByteArray(2, '\0');
    // The row count cases give 4, 0x7FFFFFFF and -1 for three stored rows. The loader has to
    // refuse each of them instead of returning the rows it could read.
    const std::vector<Case> cases = {
        {"other magic", otherMagic},
        {"version 3.0", handFile(u"3.0"_s)},
        {"version 2.0 with a blank", handFile(u"2.0 "_s)},
        {"five channels", handFile(u"2.0"_s, 5)},
        {"negative channel count", handFile(u"1.0"_s, -1)},
        {"more rows than the data holds", handFile(u"2.0"_s, 2, 4)},
        {"row count far beyond the data", handFile(u"2.0"_s, 2, 0x7FFFFFFF)},
        {"negative row count", handFile(u"2.0"_s, 2, -1)},
        {"null column titles", nullTitles},
        {"empty file", QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(LogArchive::load(c.bytes)) << c.what;
}

TEST(LogArchive, RejectsAColumnCountBeyondTheTitles) {
    // The column count 4 and the channel count 2 are searched for together, since a 4 alone would
    // first match the number of titles.
    const QByteArray counts = HandBytes().longValue(4).longValue(2).bytes();
    QByteArray bytes = handFile(u"2.0"_s);
    const qsizetype at = bytes.indexOf(counts);
    ASSERT_GT(at, 0);
    // Replaces the column count alone. There are four titles, so five columns would leave one
    // without a title; -1 is refused as well.
    bytes.replace(at, 4, HandBytes().longValue(5).bytes());
    EXPECT_FALSE(LogArchive::load(bytes));
    bytes.replace(at, 4, HandBytes().longValue(-1).bytes());
    EXPECT_FALSE(LogArchive::load(bytes));
}

} // namespace
