#pragma once

#include <QEvent>
#include <cstdint>

// The messages between the main window and the file reader thread:
// - 2024, main window to reader: wParam 1 reads the file of the log to load, 3 closes the file
//   that a read left open;
// - 2025, reader to main window: wParam 1 progress (lParam the piece counter), 5 error
//   (lParam 0), 6 done (lParam the file length).
// An error or done report carries a handshake number: the reader waits until the main window
// has handled that very report (CReadFileThread::reportHandled) before it takes the next
// request. Other reports carry 0.
class FileReadEvent : public QEvent {
public:
    static constexpr QEvent::Type kRequestType = QEvent::Type(2024);
    static constexpr QEvent::Type kReportType = QEvent::Type(2025);

    enum Request : int { Read = 1, Close = 3 };
    enum Report : int { Progress = 1, Error = 5, Done = 6 };

    FileReadEvent(QEvent::Type type, int wParam, std::int64_t lParam = 0,
                  std::uint64_t handshake = 0);

    static FileReadEvent* request(int wParam) { return new FileReadEvent(kRequestType, wParam); }

    bool isRequest() const { return type() == kRequestType; }
    bool isReport() const { return type() == kReportType; }
    int wParam() const { return wParam_; }
    std::int64_t lParam() const { return lParam_; }
    std::uint64_t handshake() const { return handshake_; }

private:
    int wParam_;
    std::int64_t lParam_;
    std::uint64_t handshake_;
};
