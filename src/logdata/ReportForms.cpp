#include "ReportForms.h"

#include "CodePageText.h"
#include "KVFile.h"

namespace ReportForms {

std::string channelList(const KVFile& log, LogPages::ChannelList list, int lang,
                        LogPages::Channels channels) {
    char buffer[kListBufferSize];
    CodePageText::toEightBit(LogPages::channelList(log, list, lang, channels),
                             CodePageText::forLanguage(lang), buffer, sizeof buffer);
    return buffer;
}

QString channelCaption(const KVFile& log, int k, int lang) {
    const ColumnHeading heading = log.columnHeading(k + 2, lang);
    if (heading.unit.isEmpty())
        return heading.name;
    return heading.name + u'[' + heading.unit + u']';
}

UnitCounts unitCounts(const KVFile& log, int lang) {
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
