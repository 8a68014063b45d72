#include "settings/conversations/SettingsConversation.h"

#include "protocol/RequestSink.h"

SettingsConversation::SettingsConversation(RequestSink& requests, DeviceConnection& connection)
    : requests_(requests), connection_(connection) {}

void SettingsConversation::send(const Request& request) {
    requests_.send(request);
}

void SettingsConversation::changed() {
    if (changed_)
        changed_();
}
