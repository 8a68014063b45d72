#pragma once

#include <QString>

// Where a dialog that reads a setting and writes it back stands with the logger, and the status
// text that tells the user so: reading it, read, writing it, written.
class SettingPhase {
public:
    enum class Phase { Reading, Loaded, Setting, Set };

    Phase phase() const { return phase_; }
    void loaded() { phase_ = Phase::Loaded; }
    void setting() { phase_ = Phase::Setting; }
    void set() { phase_ = Phase::Set; }

    bool isLoaded() const { return phase_ != Phase::Reading; }
    bool isSet() const { return phase_ == Phase::Set; }
    // "Loading from device...", "Loaded successfully.", "Setting device...", "Set device
    // successfully." in the language given.
    QString statusText(int lang) const;

private:
    Phase phase_ = Phase::Reading;
};
