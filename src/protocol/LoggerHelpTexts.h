#pragma once

#include <QString>

// What to do in the two common cases where a logger is plugged in and yet not usable, in the
// words the window and the tool both show, English and Chinese.
class LoggerHelpTexts {
public:
    // Where the package installs the udev rule that gives the logged-in user the logger.
    static constexpr char16_t kUdevRulePath[] = u"/usr/lib/udev/rules.d/70-tavrix-logger.rules";

    // The logger's hidraw node at path is there, but this user may not open it: what fixes it.
    static QString accessDenied(const QString& path, int lang);
    // The logger is connected, but no mounted volume is its drive: how to mount it.
    static QString driveNotMounted(int lang);
};
