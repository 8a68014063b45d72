#pragma once

#include <QByteArray>
#include <QString>
#include <climits>
#include <cstdint>
#include <memory>
#include <sys/stat.h>

// A file read as a log: only a regular file is opened, never a pipe, a device or a folder
// (a FIFO would wait for a writer, /dev/zero never ends), and none larger than a log can be.
// Every failure keeps its reason: the system's own, that the file is no regular file, or that
// it changed while it was read.
class RegularFile {
public:
    // Why a call failed, as a value that can go to another thread with a report.
    struct Failure {
        int error = 0;           // the system's error number
        bool notRegular = false; // the path names no regular file
        bool changed = false;    // the file changed while it was read
        // In the language given; empty when nothing failed or the system gave no reason.
        QString text(int lang) const;
    };

    // A log's raw text is counted in int: no file of a log is larger.
    static constexpr int64_t kMaxSize = INT_MAX;

    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // False when the file cannot be opened, is no regular file or is larger than kMaxSize. A
    // file open before is closed first.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The size when it was opened.
    int64_t size() const { return size_; }
    // Appends up to n bytes from the current position to bytes, fewer at the end of the file;
    // false on a read error.
    bool read(QByteArray& bytes, int64_t n);
    // Appends the rest of the file; false on a read error or when the file has grown beyond
    // kMaxSize since it was opened.
    bool readRest(QByteArray& bytes);
    // The same into one new piece of memory of the size the file had when it was opened, which
    // a log's raw text takes over as it is, with no copy; *length is how many bytes came. False
    // as for readRest(), and when that much memory cannot be had.
    bool readRestWhole(std::unique_ptr<char[]>& bytes, int64_t* length);

    // False, and the failure "changed", when the path no longer names the file that was opened
    // (it was replaced or removed) or the file has another size or modification time than when
    // it was opened (it was written to, cut short or appended to). Bytes read before such a
    // change may be part old and part new text: they are no log.
    bool checkUnchanged();

    // Why the last call failed, in the language given; empty when the system gave no reason.
    QString reason(int lang) const { return failure_.text(lang); }
    const Failure& failure() const { return failure_; }

private:
    // What tells one version of a file from another.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    static Identity identityOf(const struct stat& info);

    bool fail(int error);
    bool failNotRegular();
    bool failChanged();
    // Reads up to n bytes to at, fewer at the end of the file; *got is how many.
    bool readTo(char* at, int64_t n, int64_t* got);

    QString path_;
    int fd_ = -1;
    int64_t size_ = 0;
    int64_t position_ = 0;
    Identity opened_;
    Failure failure_;
};
