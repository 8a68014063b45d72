// tavrix-cli export: the CSV table read back by pandas, as a data scientist reads it, and the
// files it refuses to write.

#include "../../logdata/ScopedTimeZone.h"
#include "../ToolProcess.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kSample = QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV");

// Reads the export as the user would (read_csv with parse_dates) and prints what came out as
// JSON: whether the time column is datetime64 with a zone, its offset, the dtypes of the other
// columns, every time as seconds since 1970 (also through utc=True, which takes rows of
// different offsets into one column) and every value, NaN as null.
const char* const kReadBack = R"(
import json, sys
import pandas as pd
d = pd.read_csv(sys.argv[1], parse_dates=["time"])
utc = pd.to_datetime(d["time"], utc=True)
print(json.dumps({
    "columns": list(d.columns),
    "time_is_datetime64tz": bool(pd.api.types.is_datetime64tz_dtype(d["time"])),
    "offsets": sorted({int(t.utcoffset().total_seconds()) for t in d["time"]}),
    "dtypes": {c: str(d[c].dtype) for c in d.columns[1:]},
    "times": [int(t.timestamp()) for t in utc],
    "values": {c: [None if pd.isna(v) else float(v) for v in d[c]] for c in d.columns[1:]},
}))
)";

// The python3 that has pandas: the one on the path, else the system's own (a python3 of a
// version manager may come first on the path without the system's packages).
QString pythonWithPandas(QString* tried) {
    QStringList candidates;
    const QString onPath = QStandardPaths::findExecutable(u"python3"_s);
    if (!onPath.isEmpty())
        candidates.append(onPath);
    if (QFile::exists(u"/usr/bin/python3"_s))
        candidates.append(u"/usr/bin/python3"_s);
    for (const QString& python : candidates) {
        QProcess probe;
        probe.start(python, {u"-c"_s, u"import pandas"_s});
        if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    *tried = candidates.isEmpty() ? u"no python3 found"_s
                                  : u"no pandas in "_s + candidates.join(u", "_s);
    return {};
}

QJsonObject readBack(const QString& python, const QString& csv) {
    QProcess process;
    process.start(python, {u"-c"_s, QString::fromUtf8(kReadBack), csv});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

struct ReadBackCase {
    QString log;
    const char* zone;   // TZ of the export, a POSIX rule that needs no zone files
    QList<int> offsets; // the UTC offsets among the rows, in seconds
};

TEST(ExportCommand, PandasReadsTheExportBackWithItsTypesAndTheLogsValues) {
    QString tried;
    const QString python = pythonWithPandas(&tried);
    if (python.isEmpty())
        GTEST_SKIP() << "pandas is needed to read the export back: " << tried.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile dst(dir.filePath(u"DST.CSV"_s));
    ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
    // Across the end of summer time in central Europe, 2026-10-25 03:00 back to 02:00.
    dst.write("Date,Time,T.(C),H.(%)\r\n"
              "2026-10-25,01:00:00,4.5,60\r\n2026-10-25,01:59:00,N/A,61.5\r\n"
              "2026-10-25,03:00:00,-1.25,N/A\r\n2026-10-25,04:00:00,0,62\r\nModel,QM-05\r\n");
    dst.close();
    const std::vector<ReadBackCase> cases = {
        {kSample, "CST-8", {8 * 3600}},
        {kSample, ScopedTimeZone::kCentralEurope, {3600}},
        {dst.fileName(), ScopedTimeZone::kCentralEurope, {3600, 7200}},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.log.toStdString() + " in " + c.zone);
        const QString out = dir.filePath(u"out.csv"_s);
        const ToolRun run = runTool({u"export"_s, c.log, out, u"--lang"_s, u"en"_s}, dir.path(),
                                    60000, {u"TZ="_s + QString::fromLatin1(c.zone)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject read = readBack(python, out);

        // The log as the program holds it, in the same zone.
        ScopedTimeZone zone(c.zone);
        const LogFiles::LoadResult loaded = LogFiles::load(c.log, 0);
        ASSERT_TRUE(loaded.log);
        const Log& log = *loaded.log;
        EXPECT_EQ(read[u"columns"_s].toVariant().toStringList(),
                  QStringList({u"time"_s, u"Temp (C)"_s, u"Humid (%)"_s}));
        QList<int> offsets;
        for (const QJsonValue offset : read[u"offsets"_s].toArray())
            offsets.append(offset.toInt());
        EXPECT_EQ(offsets, c.offsets);
        // One offset makes a datetime64 column with its zone; pandas keeps rows of two
        // offsets as objects, utc=True makes them one column.
        EXPECT_EQ(read[u"time_is_datetime64tz"_s].toBool(), c.offsets.size() == 1);
        const QJsonArray times = read[u"times"_s].toArray();
        ASSERT_EQ(times.size(), log.rowCount());
        for (int r = 0; r < log.rowCount(); ++r)
            EXPECT_EQ(qint64(times[r].toDouble()), log.times().at(r)) << "row " << r;
        const QStringList channels = {u"Temp (C)"_s, u"Humid (%)"_s};
        for (int k = 0; k < channels.size(); ++k) {
            EXPECT_EQ(read[u"dtypes"_s][channels[k]].toString(), u"float64"_s);
            const QJsonArray values = read[u"values"_s][channels[k]].toArray();
            ASSERT_EQ(values.size(), log.rowCount());
            for (int r = 0; r < log.rowCount(); ++r) {
                const LogSample sample = log.channel(k).sample(r);
                if (sample.valid)
                    EXPECT_EQ(values[r].toDouble(), sample.value.toDouble()) << k << " " << r;
                else
                    EXPECT_TRUE(values[r].isNull()) << k << " " << r;
            }
        }
    }
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportCommand, SaysWhatItWroteAndRefusesWhatItMustNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(u"LOG.CSV"_s);
    ASSERT_TRUE(QFile::copy(kSample, log));
    const QByteArray original = contents(log);
    const QString out = dir.filePath(u"out.csv"_s);

    const ToolRun done = runTool({u"export"_s, log, out, u"--lang"_s, u"en"_s}, dir.path());
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_EQ(done.out, QStringList{u"Exported 40 rows to "_s + out + u'.'});
    EXPECT_TRUE(contents(out).startsWith("time,Temp (C),Humid (%)\r\n"));

    struct Case {
        QStringList args;
        int exitCode;
        QString err;
    };
    const QString gone = dir.filePath(u"gone/out.csv"_s);
    const std::vector<Case> cases = {
        {{log, log},
         1,
         log + u" could not be written\nit is the file the log was read from: choose another "
               u"file name\n"_s},
        {{log, gone, u"--lang"_s, u"zh"_s},
         1,
         gone + u" 无法写入\n"_s + QString::fromLocal8Bit(strerror(ENOENT)) + u'\n'},
        {{dir.filePath(u"MISSING.CSV"_s), dir.filePath(u"x.csv"_s)},
         1,
         u"MISSING.CSV is invalid!\n"_s + QString::fromLocal8Bit(strerror(ENOENT)) + u'\n'},
        {{log}, 2, u"tavrix-cli: missing argument: OUT.csv\n"_s},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(QStringList{u"export"_s} + c.args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(c.err)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(contents(log), original);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x.csv"_s)));
}

} // namespace
