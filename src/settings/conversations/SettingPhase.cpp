#include "settings/conversations/SettingPhase.h"

#include "logdata/values/TextTables.h"

QString SettingPhase::statusText(int lang) const {
    switch (phase_) {
    case Phase::Reading:
        return text(Text::LoadingFromDevice, lang);
    case Phase::Loaded:
        return text(Text::LoadedSuccessfully, lang);
    case Phase::Setting:
        return text(Text::SettingDevice, lang);
    case Phase::Set:
        return text(Text::SetDeviceSuccessfully, lang);
    }
    return {};
}
