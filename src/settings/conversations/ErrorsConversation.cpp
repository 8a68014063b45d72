/*
 * Turns the alarm bits of the latest status response into a header and a list of lines for
 * display. handleMessage() stores the bits together with the protocol kind they came with, and
 * header() and list() stay empty until that has happened once.
 */
#include "settings/conversations/ErrorsConversation.h"

#include "logdata/model/ModelTable.h"
#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

void ErrorsConversation::open() {
    send(Requests::readStatus(kRetries));
}

bool ErrorsConversation::handleMessage(const MessageBuffer& message) {
    const int kind = connection().protocolKind();
    if (kind != 1 && kind != 2)
        return true;
    if (const auto status = Responses::status(message, kind)) {
        hasFlags_ = true;
        alarmBits_ = status->alarmBits;
        protocolKind_ = kind;
        changed();
    }
    return true;
}

void ErrorsConversation::reset() {
    send(Requests::clearErrors());
    // Requested after the clear, so that the answer can replace the flags still held here.
    send(Requests::readStatus(kRetries));
}

QString ErrorsConversation::header(int lang) const {
    if (!hasFlags_)
        return {};
    return (alarmBits_ != 0 ? kListHeader : kNoErrors).get(lang);
}

QString ErrorsConversation::list(int lang) const {
    if (!hasFlags_)
        return {};
    const int channels = protocolKind_ == 1 ? 2 : 4;
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // Each channel has two bits, upper limit first: bit 5 is the lower limit of the third channel
    // (5 / 2 = 2, remainder 1).
    for (int bit = 0; bit < 2 * channels; ++bit) {
        if (!(alarmBits_ >> bit & 1))
            continue;
        text += channelName(bit / 2, lang) + u' ' + (bit % 2 == 0 ? kMax : kMin).get(lang) + u' ' +
                kAlarm.get(lang) + u' ' + crlf;
    }
    // The memory-full bit follows the channel bits: 4 after two channels, 8 after four.
    const int fullBit = protocolKind_ == 1 ? 4 : 8;
    if (alarmBits_ >> fullBit & 1)
        text += kDeviceFull.get(lang) + crlf;
    return text;
}

QString ErrorsConversation::channelName(int channel, int lang) const {
    const int model = connection().modelIndex();
    // With no model known, or a channel beyond the model's own, a numbered name counted from 1 is
    // used instead.
    if (model >= 0 && channel < ModelTable::instance().row(model).channelCount())
        return ModelTable::instance().row(model).channelName(channel, lang);
    return kChannel.get(lang) + QString::number(channel + 1);
}
