#pragma once

#include <QEvent>

// Message 2024, from the main window to the file reader thread: read the file to load, or close
// the file that an aborted read left open.
class FileReadRequestEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(2024);

    enum class Request { Read, Close };

    explicit FileReadRequestEvent(Request request);

    Request request() const { return request_; }

private:
    Request request_;
};
