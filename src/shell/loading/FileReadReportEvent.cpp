#include "shell/loading/FileReadReportEvent.h"

FileReadReportEvent::FileReadReportEvent(What what, std::int64_t count, std::uint64_t readNumber,
                                         std::uint64_t handshake)
    : QEvent(kType), what_(what), count_(count), readNumber_(readNumber), handshake_(handshake) {}

std::unique_ptr<FileReadReportEvent> FileReadReportEvent::progress(std::int64_t piece) {
    return std::unique_ptr<FileReadReportEvent>(
        new FileReadReportEvent(What::Progress, piece, kNoRead, 0));
}

std::unique_ptr<FileReadReportEvent> FileReadReportEvent::failed(std::uint64_t readNumber,
                                                                 std::uint64_t handshake,
                                                                 RegularFile::Failure failure) {
    std::unique_ptr<FileReadReportEvent> report(
        new FileReadReportEvent(What::Failed, 0, readNumber, handshake));
    report->failure_ = failure;
    return report;
}

std::unique_ptr<FileReadReportEvent> FileReadReportEvent::done(std::uint64_t readNumber,
                                                               std::unique_ptr<char[]> bytes,
                                                               std::int64_t length,
                                                               std::uint64_t handshake) {
    std::unique_ptr<FileReadReportEvent> report(
        new FileReadReportEvent(What::Done, length, readNumber, handshake));
    report->bytes_ = std::move(bytes);
    return report;
}
