#pragma once

#include "logdata/files/RegularFile.h"

#include <QEvent>
#include <cstdint>
#include <memory>

// Message 2025, from the file reader thread to the main window: a piece of the file has been
// read, the read has failed, or it is done and the file's bytes come with the report.
//
// A failed or done report names the read it ends (the number the main window's side gave the
// request, kNoRead for a request with no file to load), so that the bytes go to the log that
// was asked for and to no other. It also carries a handshake number: the reader waits until the
// main window has handled that very report before it takes the next request. A progress report
// carries neither.
class FileReadReportEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(2025);
    static constexpr std::uint64_t kNoRead = 0;

    enum class What { Progress, Failed, Done };

    // piece: the number of the piece just read, from 0.
    static std::unique_ptr<FileReadReportEvent> progress(std::int64_t piece);
    // failure: why the file could not be read, when the file said.
    static std::unique_ptr<FileReadReportEvent>
    failed(std::uint64_t readNumber, std::uint64_t handshake, RegularFile::Failure failure = {});
    // bytes: the whole file, length bytes.
    static std::unique_ptr<FileReadReportEvent> done(std::uint64_t readNumber,
                                                     std::unique_ptr<char[]> bytes,
                                                     std::int64_t length, std::uint64_t handshake);

    What what() const { return what_; }
    // Progress: the piece just read.
    std::int64_t piece() const { return what_ == What::Progress ? count_ : 0; }
    // Done: the length of the file.
    std::int64_t fileLength() const { return what_ == What::Done ? count_ : 0; }
    // Done: the file's bytes, to be taken once; null afterwards and for the other reports.
    std::unique_ptr<char[]> takeBytes() { return std::move(bytes_); }
    // Failed: why, as far as the file told (nothing for a read with no file to load).
    const RegularFile::Failure& failure() const { return failure_; }
    std::uint64_t readNumber() const { return readNumber_; }
    std::uint64_t handshake() const { return handshake_; }

private:
    FileReadReportEvent(What what, std::int64_t count, std::uint64_t readNumber,
                        std::uint64_t handshake);

    What what_;
    std::int64_t count_;
    std::uint64_t readNumber_;
    std::uint64_t handshake_;
    std::unique_ptr<char[]> bytes_;
    RegularFile::Failure failure_;
};
