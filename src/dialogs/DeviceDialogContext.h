#pragma once

#include <functional>

class DeviceConnection;
class DeviceDialogLink;

// What the main window lends a device dialog while it is open: the link, the connection state
// it reads (and, for a few fields, keeps up to date), and the main window's Delete Data command
// for the start page.
struct DeviceDialogContext {
    DeviceDialogLink& link;
    DeviceConnection& connection;
    std::function<void()> deleteAllData;
};
