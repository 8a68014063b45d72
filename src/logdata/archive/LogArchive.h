#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

class Log;
class QIODevice;

// A log as a ZKF file: one Log object in the object archive, with its identity, note,
// column titles, alarm limit texts, shown flags, text rows and statistics range. Files of
// version "1.0" (without alarm texts) and "2.0" are read; "2.0" is written.
class LogArchive {
public:
    static constexpr const char* kMagic = "Zelko Data Logger File";
    static constexpr const char* kVersion1 = "1.0";
    static constexpr const char* kVersion2 = "2.0";

    // The bytes of the file for the log, version "2.0".
    static QByteArray save(const Log& log);
    // The same bytes written to the device as they are made; false when a write fell short.
    static bool save(const Log& log, QIODevice& device);
    // The most bytes the header (the log's class tag, the magic and the version) can take.
    static constexpr qsizetype kHeaderRoom = 128;
    // Whether a file beginning with these bytes (kHeaderRoom of them, or the whole file when it
    // is shorter) starts as a log archive of a version this format reads.
    static bool hasHeader(QByteArrayView firstBytes);
    // A new log from the bytes of a file, loaded, of file kind "ZKF", its samples and times
    // rebuilt from the rows and its channels given the stored range; its statistics are not
    // computed yet. None when the bytes are no valid archive of a log.
    static std::unique_ptr<Log> load(QByteArrayView bytes);
};
