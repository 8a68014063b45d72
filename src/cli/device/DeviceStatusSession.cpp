/*
 * Passes each notice and message of the logger to the DeviceConnection first and then acts on the
 * state the connection has reached: it prints the identity once, then the statuses, and calls the
 * owner's hooks. Requests of the connection go back through send() to the link worker. The flags
 * for a logger that is gone or replaced are final: once one is set, later notices and messages are
 * dropped.
 */
#include "cli/device/DeviceStatusSession.h"

#include "cli/CliJson.h"
#include "cli/CliOutput.h"
#include "cli/CliTexts.h"
#include "link/LinkStack.h"
#include "logdata/model/ModelTable.h"
#include "protocol/ConnectionTexts.h"
#include "protocol/LoggerHelpTexts.h"
#include "protocol/messages/Responses.h"
#include "settings/conversations/SettingsConversation.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The connection gets this object twice, as its request sink and as its observer; logs_ is
// declared before connection_ so that it exists first and is destroyed last.
DeviceStatusSession::DeviceStatusSession(HidDevice& device, LinkWorker& worker, CliOutput& out,
                                         int lang)
    : LoggerReceiver(worker), device_(device), out_(out), lang_(lang),
      connection_(logs_, *this, *this) {}

void DeviceStatusSession::send(const Request& request) {
    linkWorker().sendMessage(request.message(), request.retries);
}

void DeviceStatusSession::handleNotice(const DeviceChangeEvent& notice) {
    if (loggerGone_ || otherLogger_)
        return;
    // The device turns the event into a notice code and updates its own state, which the isOpen()
    // check below relies on.
    const Notice code = device_.handleDeviceNotice(notice);
    connection_.handleNotice(code);
    if (code == Notice::LoggerOpened)
        loggerAway_ = false;
    // A logger waited for that comes back without the user's rights to it stays away; what
    // fixes that is said once for the arrival.
    if (code == Notice::AccessDenied)
        out_.error(LoggerHelpTexts::accessDenied(CliOutput::escaped(device_.devicePath()), lang_));
    // Another device's coming or going also says "no logger"; only our own going ends the run.
    if (code == Notice::NoLogger && !device_.isOpen()) {
        // While waiting, the gone hook is not called and loggerGone_ stays false, so later notices
        // still get through and LoggerOpened can clear loggerAway_.
        if (waitForReturn_) {
            loggerAway_ = true;
            return;
        }
        // Set before the hook runs, so that whoever the hook wakes already sees the logger as
        // gone.
        loggerGone_ = true;
        if (gone_)
            gone_();
    }
}

void DeviceStatusSession::handleMessage(const MessageBuffer& message) {
    // With stopAtIdentity_, messages that still arrive after the identity was printed are dropped,
    // even if the event loop has not ended yet.
    if (loggerGone_ || otherLogger_ || (stopAtIdentity_ && identityPrinted_))
        return;
    if (conversation_) {
        // The conversation decides by its return value whether the connection sees the message
        // too; on this path no identity or status is printed or counted.
        if (conversation_->handleMessage(message))
            connection_.handleMessage(message);
        if (afterMessage_)
            afterMessage_();
        return;
    }
    // Must come before the checks below: they read the model, names and state that this message
    // may just have completed.
    connection_.handleMessage(message);
    if (afterMessage_)
        afterMessage_();
    checkSameLogger();
    const bool isStatus =
        message[0] == MessageClass::kResponse && message[1] == ResponseCode::kStatus;
    // The message that completes the identity takes the other branch, so it is not counted as a
    // status even if it is one; the next status response makes the count 1.
    if (identityPrinted_ && isStatus) {
        ++statusesSinceIdentity_;
        if (!quiet_)
            printStatus(message);
    } else if (!identityPrinted_ && identityComplete()) {
        printIdentity();
        if (identityDone_)
            identityDone_();
    }
}

// The serial number is read before the live file is asked for, so a logger that is not ours is
// found out before any of its bytes could join the log of the first one.
void DeviceStatusSession::checkSameLogger() {
    // Model and serial number are compared together, so nothing is decided until both have been
    // read.
    if (!connection_.isSerialRead() || !connection_.identificationReceived())
        return;
    const LoggerIdentity now = connection_.identity();
    // The first full identity becomes the reference for the whole session. If it has serial number
    // 100 and a later one has 101, otherLogger_ is set, even when the model is the same.
    if (!firstIdentity_) {
        firstIdentity_ = now;
        return;
    }
    if (now.serialNumber != firstIdentity_->serialNumber ||
        now.modelName != firstIdentity_->modelName)
        otherLogger_ = true;
}

bool DeviceStatusSession::identityComplete() const {
    // A protocol kind of -1 means that it is not known yet.
    return connection_.protocolKind() != -1 && connection_.identificationReceived() &&
           connection_.isNameRead() && connection_.isSerialRead();
}

// Tests the same four conditions as identityComplete(), so the list is empty exactly when the
// identity is complete; a change to one must be made in the other.
QList<CliTexts::ProbeItem> DeviceStatusSession::missing() const {
    using Item = CliTexts::ProbeItem;
    QList<Item> items;
    if (connection_.protocolKind() == -1)
        items.append(Item::ProtocolKind);
    if (!connection_.identificationReceived())
        items.append(Item::Model);
    if (!connection_.isNameRead())
        items.append(Item::DeviceName);
    if (!connection_.isSerialRead())
        items.append(Item::SerialNumber);
    return items;
}

void DeviceStatusSession::printIdentity() {
    using Item = CliTexts::ProbeItem;
    // Set even when quiet, since hasIdentity() and the counting of statuses depend on it and not
    // on any output.
    identityPrinted_ = true;
    if (quiet_)
        return;
    if (output_ == Output::JsonDocument) {
        out_.json(CliJson::identity(connection_));
        return;
    }
    if (output_ == Output::JsonLines) {
        QJsonObject line = CliJson::identity(connection_);
        // The type key lets a reader tell this line from the status lines that follow.
        line.insert(u"type"_s, u"identity"_s);
        out_.jsonLine(line);
        return;
    }
    out_.line(CliTexts::probeLabel(Item::ProtocolKind, lang_) +
              QString::number(connection_.protocolKind()));
    out_.line(CliTexts::probeLabel(Item::Model, lang_) + modelText());
    out_.line(CliTexts::probeLabel(Item::DeviceName, lang_) +
              CliOutput::escaped(connection_.deviceName().text()));
    out_.line(CliTexts::probeLabel(Item::SerialNumber, lang_) +
              CliOutput::escaped(connection_.serialNumber()));
}

void DeviceStatusSession::printStatus(const MessageBuffer& message) {
    if (output_ == Output::Text) {
        // The state can name the logger's live file, as the logger names it.
        out_.line(CliOutput::escaped(connection_.connectionState()));
        return;
    }
    // A message that does not parse as a status for this protocol kind prints nothing, though
    // handleMessage() has already counted it.
    const std::optional<DeviceStatus> status =
        Responses::status(message, connection_.protocolKind());
    if (!status)
        return;
    QJsonObject line =
        CliJson::status(*status, ModelTable::instance().row(connection_.modelIndex()),
                        QDateTime::currentSecsSinceEpoch(), lang_);
    line.insert(u"type"_s, u"status"_s);
    out_.jsonLine(line);
}

QString DeviceStatusSession::modelText() const {
    const QString model = CliOutput::escaped(connection_.modelName());
    // A model that is not identified keeps the name the connection gives, with the unknown-device
    // text after it in brackets.
    if (connection_.isIdentified())
        return model;
    return model + QStringLiteral(" (") + ConnectionTexts::kUnknownDevice.get(lang_) +
           QStringLiteral(")");
}
