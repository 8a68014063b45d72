#pragma once

#include "settings/conversations/SettingsConversation.h"

#include <cstdint>
#include <optional>

// Deleting every record in the logger, seen through its free capacity: the logger does not
// answer the delete itself, but once it has deleted, its free capacity is its whole memory.
class DeleteAllConversation : public SettingsConversation {
public:
    using SettingsConversation::SettingsConversation;

    // Reads the free capacity.
    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // Sends delete all records and reads the free capacity until it is full; false, and nothing
    // sent, while the logger logs (it does not delete the log it is writing).
    bool deleteAll();

    bool hasFreeCapacity() const { return freeCapacity_.has_value(); }
    // The free capacity read last is the whole memory: the logger holds no records.
    bool isMemoryEmpty() const;

private:
    std::optional<uint16_t> freeCapacity_;
    bool waitingForEmpty_ = false;
};
