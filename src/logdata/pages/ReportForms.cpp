/*
 * Gives a report its channel lists as 8-bit text, its channel captions and its count of percentage
 * channels, read from the log afresh at each call.
 */
#include "logdata/pages/ReportForms.h"

#include "logdata/record/Log.h"
#include "logdata/values/CodePageText.h"

namespace ReportForms {

std::string channelList(const Log& log, LogPages::ChannelList list, int lang,
                        LogPages::Channels channels) {
    // The return copies up to the first zero byte, so toEightBit() has to end the text inside this
    // buffer.
    char buffer[kListBufferSize];
    CodePageText::toEightBit(LogPages::channelList(log, list, lang, channels),
                             CodePageText::forLanguage(lang), buffer, sizeof buffer);
    return buffer;
}

QString channelCaption(const Log& log, int k, int lang) {
    const ColumnHeading heading = log.columnHeading(k + 2, lang);
    if (heading.unit.isEmpty())
        return heading.name;
    return heading.name + u'[' + heading.unit + u']';
}

// Hidden channels are counted too.
UnitCounts unitCounts(const Log& log, int lang) {
    UnitCounts counts;
    for (int k = 0; k < log.channelCount(); ++k) {
        if (log.columnHeading(k + 2, lang).unit == u"%")
            ++counts.percent;
        else
            ++counts.other;
    }
    return counts;
}

} // namespace ReportForms
