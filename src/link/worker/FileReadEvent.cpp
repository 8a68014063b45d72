#include "link/worker/FileReadEvent.h"

FileReadEvent::FileReadEvent(QEvent::Type type, int wParam, std::int64_t lParam,
                             std::uint64_t handshake)
    : QEvent(type), wParam_(wParam), lParam_(lParam), handshake_(handshake) {}
