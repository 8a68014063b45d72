#pragma once

#include <QLoggingCategory>

// tavrix.device: the conversation with the logger: what it sent that was not taken (damaged
// blocks, blocks past the log's end) and the download asked for again after a quiet spell.
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
