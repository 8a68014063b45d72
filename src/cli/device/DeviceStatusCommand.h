#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device status and device probe: open the first logger found, real or simulated,
// and hold the main window's conversation with it through the device connection. Both print
// protocol kind, model, device name and serial number once they are known; probe ends there,
// status goes on with the connection-state label of every status response until --wait seconds
// have passed since the start or the logger goes.
class DeviceStatusCommand {
public:
    enum class Until { WaitOver, Identity };

    static int run(const CommandLine& line, CliOutput& out, Until until = Until::WaitOver);
};
