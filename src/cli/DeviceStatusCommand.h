#pragma once

class CliOutput;
class CommandLine;

// tavrix-cli device status: opens the first logger found, real or simulated, and holds the main
// window's conversation with it through the device connection: protocol kind, model, device
// name and serial number once it is known, then the connection-state label of every status
// response until --wait seconds have passed since the start.
class DeviceStatusCommand {
public:
    static int run(const CommandLine& line, CliOutput& out);
};
