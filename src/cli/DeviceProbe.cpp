#include "DeviceProbe.h"

#include "link/LinkStack.h"
#include "logdata/ModelTable.h"
#include "protocol/Requests.h"
#include "protocol/Responses.h"

#include <variant>

DeviceProbe::DeviceProbe(HidDevice& device, LinkWorker& worker, const Clock& clock)
    : LoggerReceiver(worker), device_(device), clock_(clock) {}

QList<CliTexts::ProbeItem> DeviceProbe::missing() const {
    QList<CliTexts::ProbeItem> items;
    if (findings_.protocolKind == -1)
        items.append(CliTexts::ProbeItem::ProtocolKind);
    if (!findings_.identificationReceived)
        items.append(CliTexts::ProbeItem::Model);
    if (!findings_.nameRead)
        items.append(CliTexts::ProbeItem::DeviceName);
    if (!findings_.serialRead)
        items.append(CliTexts::ProbeItem::SerialNumber);
    return items;
}

QString DeviceProbe::modelText(int lang) const {
    if (findings_.modelIndex >= 0)
        return ModelTable::instance().row(findings_.modelIndex).modelName();
    return findings_.reportedModel + QStringLiteral(" (") + CliTexts::unknownDevice(lang) +
           QLatin1Char(')');
}

void DeviceProbe::handleNotice(const DeviceChangeEvent& notice) {
    if (outcome_ != Outcome::Pending)
        return;
    // No logger is also the answer to another device's coming or going; while ours stays open,
    // what it has told stays true and the probe goes on.
    if (device_.handleDeviceNotice(notice) == Notice::NoLogger && !device_.isOpen())
        finish(Outcome::LoggerRemoved);
}

void DeviceProbe::handleMessage(const MessageBuffer& message) {
    if (outcome_ != Outcome::Pending)
        return;
    const DecodedMessage decoded = Responses::decode(message, findings_.protocolKind);
    if (std::holds_alternative<DeviceStatus>(decoded))
        askNext();
    else if (const auto* kind = std::get_if<ProtocolKind>(&decoded))
        findings_.protocolKind = kind->kind;
    else if (const auto* identification = std::get_if<Identification>(&decoded))
        takeIdentification(*identification);
    else if (const auto* segment = std::get_if<NameSegmentResponse>(&decoded))
        takeNameSegment(*segment);
    else if (const auto* serial = std::get_if<SerialNumber>(&decoded))
        takeSerialNumber(*serial);
    finishIfComplete();
}

// The first request that still applies, one per status response.
void DeviceProbe::askNext() {
    if (findings_.protocolKind == -1) {
        send(Requests::readProtocolKind());
    } else if (!findings_.identificationReceived) {
        send(Requests::readIdentification());
    } else if (!findings_.nameRead) {
        // The second segment is asked for on the answer to the first, never from here.
        if (!findings_.nameRequested || nameAnswerOverdue())
            askForName(NameSegment::First);
    } else if (!findings_.serialRead) {
        send(Requests::readSerialNumber());
    }
}

void DeviceProbe::askForName(NameSegment segment) {
    findings_.nameRequested = true;
    findings_.nameAskedAtMs = clock_.milliseconds();
    send(Requests::readNameSegment(segment));
}

bool DeviceProbe::nameAnswerOverdue() const {
    return clock_.milliseconds() - findings_.nameAskedAtMs > kNameAnswerWaitMs;
}

void DeviceProbe::takeIdentification(const Identification& identification) {
    // A model that was found is not replaced by a later repetition of the answer.
    if (findings_.modelIndex >= 0)
        return;
    findings_.reportedModel = identification.modelName;
    findings_.identificationReceived = true;
    findings_.modelIndex = ModelTable::instance().findModel(identification.modelName);
}

void DeviceProbe::takeNameSegment(const NameSegmentResponse& segment) {
    findings_.deviceName.setSegment(segment.segment, segment.bytes);
    if (segment.segment == NameSegment::First) {
        askForName(NameSegment::Second);
        return;
    }
    findings_.nameRead = true;
    findings_.nameRequested = false;
    send(Requests::readSerialNumber());
}

void DeviceProbe::takeSerialNumber(const SerialNumber& serial) {
    findings_.serialNumber = serial.text;
    findings_.serialRead = true;
    send(Requests::readStatus());
}

void DeviceProbe::send(const Request& request) {
    linkWorker().sendMessage(request.message(), request.retries);
}

void DeviceProbe::finishIfComplete() {
    if (missing().isEmpty())
        finish(Outcome::Complete);
}

void DeviceProbe::finish(Outcome outcome) {
    outcome_ = outcome;
    if (finished_)
        finished_();
}
