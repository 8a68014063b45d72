#include "settings/conversations/PropertiesConversation.h"

#include "logdata/model/ModelTable.h"
#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/CapacityText.h"

void PropertiesConversation::open() {
    send(Requests::readFreeCapacityIndexed());
}

bool PropertiesConversation::handleMessage(const MessageBuffer& message) {
    if (message[0] == MessageClass::kConfirmation) {
        onConfirmation(message);
        return true;
    }
    if (message[0] != MessageClass::kResponse)
        return true;
    switch (message[1]) {
    case ResponseCode::kFreeCapacity:
        if (const auto capacity = Responses::freeCapacity(message)) {
            freeSpace_ = capacity->hundredsOfRecords;
            loadingFinished_ = true;
        }
        break;
    case ResponseCode::kStatus:
        onStatus();
        break;
    case ResponseCode::kNameSegment:
        onNameSegment(message);
        break;
    case ResponseCode::kSerialNumber:
        onSerialNumber(message);
        break;
    default:
        return true;
    }
    changed();
    return true;
}

// Each status asks for the next thing still missing: free space, name, serial number.
void PropertiesConversation::onStatus() {
    DeviceConnection& known = connection();
    if (!freeSpace_) {
        send(Requests::readFreeCapacity());
    } else if (!known.isNameRead() && !known.isNameRequested()) {
        known.markNameRequested();
        send(Requests::readNameSegment(NameSegment::First));
    } else if (!known.isSerialRead()) {
        send(Requests::readSerialNumber());
    } else {
        loadingFinished_ = true;
    }
}

void PropertiesConversation::onNameSegment(const MessageBuffer& message) {
    const auto segment = Responses::nameSegment(message);
    if (!segment)
        return;
    connection().setNameSegment(segment->segment, segment->bytes);
    if (segment->segment == NameSegment::First) {
        send(Requests::readNameSegment(NameSegment::Second));
        return;
    }
    connection().markNameRead();
    send(Requests::readSerialNumber());
}

void PropertiesConversation::onSerialNumber(const MessageBuffer& message) {
    const auto serial = Responses::serialNumber(message);
    if (!serial)
        return;
    connection().setSerialNumber(serial->text);
    send(Requests::readStatus());
}

// Only our own write is carried on: an acknowledgement that comes when no rename runs (a late
// copy of one) must not write the second segment of a name nobody gave.
void PropertiesConversation::onConfirmation(const MessageBuffer& message) {
    const auto confirmation = Responses::confirmation(message);
    if (!writing_ || !confirmation || !confirmation->confirmsWrite(WriteCode::kNameSegment))
        return;
    if (confirmation->segment == uint8_t(NameSegment::First)) {
        send(Requests::writeNameSegment(NameSegment::Second, newName_));
    } else {
        writing_ = false;
        renamed_ = true;
        // The main window reads the new name from the logger again.
        connection().forgetName();
    }
    changed();
}

bool PropertiesConversation::rename(const QString& name) {
    nameRefused_ = DeviceName::hasControlCharacter(name);
    if (nameRefused_) {
        changed();
        return false;
    }
    const DeviceName wanted = DeviceName::fromText(name);
    if (wanted.text().isEmpty())
        return false;
    newName_ = wanted;
    writing_ = true;
    renamed_ = false;
    connection().setNameBeingWritten(true);
    send(Requests::writeNameSegment(NameSegment::First, newName_));
    changed();
    return true;
}

// Texts ---------------------------------------------------------------------------------------

bool PropertiesConversation::knowsModel() const {
    return connection().isIdentified() && connection().modelIndex() >= 0;
}

QString PropertiesConversation::statusText(int lang) const {
    if (nameRefused_)
        return kNameHasControl.get(lang);
    return (loadingFinished_ ? kLoadingFinished : kGettingInformation).get(lang);
}

QString PropertiesConversation::modelLabel(int lang) const {
    return kModel.get(lang) + connection().modelName();
}

QString PropertiesConversation::serialLabel(int lang) const {
    return kSerialNo.get(lang) + connection().serialNumber();
}

QString PropertiesConversation::channelCountLabel(int lang) const {
    const int channels =
        knowsModel() ? ModelTable::instance().row(connection().modelIndex()).channelCount() : 0;
    return kChannels.get(lang) + QString::number(channels);
}

QString PropertiesConversation::channelList(int lang) const {
    if (!knowsModel())
        return {};
    const ModelRow& row = ModelTable::instance().row(connection().modelIndex());
    if (row.channelCount() == 1)
        return row.channelName(0, lang) + u'\n';
    QString list;
    for (int k = 0; k < row.channelCount(); ++k)
        list += QString::number(k + 1) + QStringLiteral(". ") + row.channelName(k, lang) + u'\n';
    return list;
}

QString PropertiesConversation::capacityLabel(int lang) const {
    QString label = kCapacity.get(lang);
    if (knowsModel())
        label += CapacityText::ofRecords(
            ModelTable::instance().row(connection().modelIndex()).totalCapacity());
    return label;
}

QString PropertiesConversation::freeSpaceLabel(int lang) const {
    QString label = kFreeSpace.get(lang);
    if (freeSpace_)
        label += CapacityText::ofHundreds(*freeSpace_);
    return label;
}
