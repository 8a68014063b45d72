#pragma once

#include "protocol/messages/DecodedResponses.h"

#include <QString>

class ModelRow;

// The connection-state label while a known logger is connected: its channels with their values
// and units, its clock, an error mark and its battery level, from one status response.
class LiveReadingsText {
public:
    // Empty when the status has no layout of a known protocol kind.
    static QString build(const DeviceStatus& status, const ModelRow& model, int lang);
    // The channels the label shows: the model's, as far as the status carries them.
    static int channelCount(const DeviceStatus& status, const ModelRow& model);
    // The unit of a channel's value as the status gives it ("℃", "°F", "％", "klx").
    static QString unitText(const DeviceStatus& status, const ModelRow& model, int channel);

private:
    static QString channelText(const DeviceStatus& status, const ModelRow& model, int channel,
                               int lang);
    static QString clockText(const DeviceDateTime& clock);
    static QString errorText(const DeviceStatus& status);
};
