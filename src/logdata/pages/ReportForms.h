#pragma once

#include "logdata/pages/LogPages.h"

#include <QString>
#include <string>

class Log;

// What the PDF report takes from a log: the per-channel lists of the pages as 8-bit text in
// the report language's code page, the channel captions and how many channels measure a
// percentage (humidity) and how many do not.
namespace ReportForms {

// Room of the 8-bit buffer a list is converted into (half of it, less one, in characters).
inline constexpr int kListBufferSize = 1024;

std::string channelList(const Log& log, LogPages::ChannelList list, int lang,
                        LogPages::Channels channels = LogPages::Channels::Shown);
// The channel's display name, with "[unit]" when it has a unit.
QString channelCaption(const Log& log, int k, int lang);

struct UnitCounts {
    int percent = 0;
    int other = 0;
};
UnitCounts unitCounts(const Log& log, int lang);

} // namespace ReportForms
