#include "link/worker/FileReadRequestEvent.h"

FileReadRequestEvent::FileReadRequestEvent(Request request) : QEvent(kType), request_(request) {}
