#pragma once

#include <QByteArray>
#include <QString>
#include <climits>
#include <cstdint>

// A file read as a log: only a regular file is opened, never a pipe, a device or a folder
// (a FIFO would wait for a writer, /dev/zero never ends), and none larger than a log can be.
// Every failure keeps its reason: the system's own, or that the file is no regular file.
class RegularFile {
public:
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

    // Why the last call failed, in the language given; empty when the system gave no reason.
    QString reason(int lang) const;

private:
    bool fail(int error);
    bool failNotRegular();

    QString path_;
    int fd_ = -1;
    int64_t size_ = 0;
    int64_t position_ = 0;
    int error_ = 0;           // the system's error number of the failure
    bool notRegular_ = false; // the failure: the path names no regular file
};
