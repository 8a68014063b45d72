#pragma once

#include "protocol/DeviceConnection.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/Request.h"
#include "protocol/messages/Responses.h"

#include <string>
#include <vector>

// The rules the connection and the settings conversations keep about requests they must not
// send again, checked on what went to the logger and what came back, in the order of both:
//
// - the name is asked for once per connection, and asked again only after its answer has been
//   missing for DeviceConnection::kNameWaitStatuses statuses;
// - the serial number is not asked for once it has come;
// - the live file is not asked for once a download has begun, until logging ends;
// - the stop-logging conversation does not ask for the password once it has it.
//
// A new connection (the logger plugged in again) starts the connection's flags afresh, a
// conversation opened its own.
class RequestRules {
public:
    struct Applied {
        int nameRead = 0;
        int serialRead = 0;
        int downloadsBegun = 0;
        int passwordsRead = 0;
    };

    void connectionStarted() { connection_ = {}; }
    void conversationOpened() { passwordRead_ = false; }

    void request(const Request& request) {
        if (request.length < 2 || request.bytes[0] != MessageClass::kReadRequest)
            return;
        switch (request.bytes[1]) {
        case ReadCode::kNameSegment:
            if (request.bytes[2] == uint8_t(NameSegment::First))
                nameAsked();
            break;
        case ReadCode::kSerialNumber:
            if (connection_.serialRead)
                breach("serial number asked for again after it came");
            break;
        case ReadCode::kLiveFile:
            if (connection_.downloading)
                breach("live file asked for again while its download runs");
            break;
        case ReadCode::kPassword:
            if (passwordRead_)
                breach("password asked for again after it came");
            break;
        default:
            break;
        }
    }

    void message(const MessageBuffer& message, int protocolKind) {
        if (message[0] != MessageClass::kResponse)
            return;
        if (Responses::status(message, protocolKind)) {
            ++connection_.statusesSinceNameAsked;
        } else if (const auto segment = Responses::nameSegment(message)) {
            connection_.statusesSinceNameAsked = 0;
            if (segment->segment == NameSegment::Second && !connection_.nameRead) {
                connection_.nameRead = true;
                ++applied_.nameRead;
            }
        } else if (Responses::serialNumber(message) && !connection_.serialRead) {
            connection_.serialRead = true;
            ++applied_.serialRead;
        } else if (const auto file = Responses::liveFile(message)) {
            if (file->hasFile() && file->nameFits && !file->name.isEmpty() &&
                !connection_.downloading) {
                connection_.downloading = true;
                ++applied_.downloadsBegun;
            }
        } else if (Responses::loggingEnded(message)) {
            connection_.downloading = false;
        } else if (Responses::password(message) && !passwordRead_) {
            passwordRead_ = true;
            ++applied_.passwordsRead;
        }
    }

    const std::vector<std::string>& breaches() const { return breaches_; }
    const Applied& applied() const { return applied_; }

private:
    struct ConnectionFlags {
        bool nameAsked = false;
        bool nameRead = false;
        int statusesSinceNameAsked = 0;
        bool serialRead = false;
        bool downloading = false;
    };

    void nameAsked() {
        if (connection_.nameRead)
            breach("name asked for again after it came");
        else if (connection_.nameAsked &&
                 connection_.statusesSinceNameAsked < DeviceConnection::kNameWaitStatuses)
            breach("name asked for again after " +
                   std::to_string(connection_.statusesSinceNameAsked) + " statuses");
        connection_.nameAsked = true;
        connection_.statusesSinceNameAsked = 0;
    }

    void breach(const std::string& what) {
        // A handful tell what went wrong; thousands would only bury it.
        if (breaches_.size() < 20)
            breaches_.push_back(what);
    }

    ConnectionFlags connection_;
    bool passwordRead_ = false;
    Applied applied_;
    std::vector<std::string> breaches_;
};
