#include "shell/loading/FileReadRequestEvent.h"

FileReadRequestEvent::FileReadRequestEvent(Request request, std::uint64_t readNumber)
    : QEvent(kType), request_(request), readNumber_(readNumber) {}
