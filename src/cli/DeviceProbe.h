#pragma once

#include "CliTexts.h"
#include "LoggerReceiver.h"
#include "protocol/DecodedResponses.h"
#include "protocol/DeviceName.h"
#include "protocol/MessageCodes.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class Clock;
class DeviceChangeEvent;
class HidDevice;
class LinkWorker;
struct Request;

// The tool's receiver of the logger's messages (1124, through the ResponseRouter) and of device
// notices while device probe runs. It holds the conversation the main window holds with a
// logger that has just been opened, as far as the logger's identity goes: on each status
// response it asks for the first thing still missing (protocol kind, identification, device
// name, serial number), so a request whose frames or answer were lost is asked again on a
// later status response, and the name is read in its two segments, the second asked for on
// the answer to the first.
//
// The name is asked for once rather than on every status response, and the link gives a
// request up without a word once its retries have run out: a name request left unanswered
// for longer than the link can take to deliver it is asked again, so that one lost answer
// does not hold the probe at the name for good.
class DeviceProbe : public LoggerReceiver {
public:
    enum class Outcome { Pending, Complete, LoggerRemoved };

    // Three sendings of the second segment's request 3 s apart, and what may wait in the send
    // queue before it.
    static constexpr uint32_t kNameAnswerWaitMs = 12000;

    // What has been read of the logger so far.
    struct Findings {
        int protocolKind = -1;
        bool identificationReceived = false;
        QString reportedModel; // as the logger names itself, at most 14 characters
        int modelIndex = -1;   // its row in the model table, -1 when it has none
        DeviceName deviceName;
        bool nameRequested = false;
        uint32_t nameAskedAtMs = 0; // when the last segment was asked for
        bool nameRead = false;
        QString serialNumber;
        bool serialRead = false;
    };

    // The clock tells how long a name request has gone unanswered.
    DeviceProbe(HidDevice& device, LinkWorker& worker, const Clock& clock);

    // Called once, when the outcome is no longer Pending.
    void setFinishedHook(std::function<void()> hook) { finished_ = std::move(hook); }
    Outcome outcome() const { return outcome_; }
    const Findings& findings() const { return findings_; }
    // The items not read yet, in the order they are asked for.
    QList<CliTexts::ProbeItem> missing() const;
    // The model as the model table names it, or the logger's own name for a model the table
    // does not know, followed by the main window's text for that.
    QString modelText(int lang) const;

private:
    void handleNotice(const DeviceChangeEvent& notice) override;
    void handleMessage(const MessageBuffer& message) override;
    void askNext();
    void askForName(NameSegment segment);
    bool nameAnswerOverdue() const;
    void takeIdentification(const Identification& identification);
    void takeNameSegment(const NameSegmentResponse& segment);
    void takeSerialNumber(const SerialNumber& serial);
    void send(const Request& request);
    void finishIfComplete();
    void finish(Outcome outcome);

    HidDevice& device_;
    const Clock& clock_;
    Findings findings_;
    Outcome outcome_ = Outcome::Pending;
    std::function<void()> finished_;
};
