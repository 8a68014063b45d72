#pragma once

// What a device notice meant for the logger: the answer of HidDevice's notice handling, on which
// the device connection acts.
enum class Notice {
    // The logger was removed, or another interface came or went, or an arrival was not the
    // logger. The connection takes it as the loss of the logger; when the logger is in fact still
    // open, the next status responses build the connection up again.
    NoLogger,
    // The logger has just been found and opened.
    LoggerOpened,
    // The logger has just been found, but this user has no rights to open it. It stays found
    // (and untouched) until it is removed; a notice about another device changes nothing then.
    AccessDenied,
    // A logger is already present, or the notice is of another kind.
    NothingChanged,
};
