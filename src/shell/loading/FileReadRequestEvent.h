#pragma once

#include <QEvent>
#include <cstdint>

// Message 2024, from the main window to the file reader thread: read the file to load, or close
// the file that an aborted read left open. A read request names the read it asks for (0 for a
// request with nothing to load), so that a request overtaken by a later one, or given up before
// the reader took it, does nothing.
class FileReadRequestEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(2024);

    enum class Request { Read, Close };

    explicit FileReadRequestEvent(Request request, std::uint64_t readNumber = 0);

    Request request() const { return request_; }
    std::uint64_t readNumber() const { return readNumber_; }

private:
    Request request_;
    std::uint64_t readNumber_;
};
