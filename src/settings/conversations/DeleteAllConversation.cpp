/*
 * Sends the delete and follows the free capacity until it reaches the whole memory. Each status
 * response that finds it short prompts another capacity request, so status responses set the pace
 * of the polling.
 */
#include "settings/conversations/DeleteAllConversation.h"

#include "logdata/model/ModelTable.h"
#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

void DeleteAllConversation::open() {
    send(Requests::readFreeCapacity());
}

bool DeleteAllConversation::handleMessage(const MessageBuffer& message) {
    if (message[0] != MessageClass::kResponse)
        return true;
    if (message[1] == ResponseCode::kFreeCapacity) {
        if (const auto capacity = Responses::freeCapacity(message)) {
            freeCapacity_ = capacity->hundredsOfRecords;
            changed();
        }
    } else if (message[1] == ResponseCode::kStatus && waitingForEmpty_ && !isMemoryEmpty()) {
        // A logger still deleting answers with what is left; the next status asks again.
        send(Requests::readFreeCapacity());
    }
    return true;
}

bool DeleteAllConversation::deleteAll() {
    if (!connection().deleteAllData())
        return false;
    // A capacity read before the delete must not pass for its result.
    freeCapacity_.reset();
    waitingForEmpty_ = true;
    send(Requests::readFreeCapacity());
    return true;
}

bool DeleteAllConversation::isMemoryEmpty() const {
    // The response counts hundreds of records, hence the division. With no capacity read, the
    // memory does not count as empty.
    return freeCapacity_ && *freeCapacity_ >= ModelRow::kTotalCapacity / 100;
}
