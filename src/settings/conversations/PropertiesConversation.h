#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DeviceName.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <cstdint>
#include <optional>

// The properties dialog's conversation: the logger's free space, and its name and serial number
// when the main window has not read them yet (both are kept in the connection, which the dialog
// keeps up to date); and the logger's renaming, one 32-byte segment of the name after the other.
class PropertiesConversation : public SettingsConversation {
public:
    static constexpr TextPair kCaption{u"Device Properties", u"设备信息"};
    static constexpr TextPair kApply{u"Apply", u"应用"};
    static constexpr TextPair kClose{u"Close", u"关闭"};
    static constexpr TextPair kModel{u"Model: ", u"型号："};
    static constexpr TextPair kName{u"Name: ", u"名称："};
    static constexpr TextPair kSerialNo{u"Serial No: ", u"编号："};
    static constexpr TextPair kChannels{u"Chanel: ", u"通道："};
    static constexpr TextPair kCapacity{u"Capacity: ", u"容量："};
    static constexpr TextPair kFreeSpace{u"Free space: ", u"剩余容量："};
    static constexpr TextPair kGettingInformation{u"Getting information...", u"正在读取设备信息……"};
    static constexpr TextPair kLoadingFinished{u"Loading Finished!", u"读取参数成功！"};
    static constexpr TextPair kNameHasControl{
        u"The new name holds a control character (such as a tab or a line break), which a "
        u"logger's name cannot hold: the name was not changed.",
        u"新名称包含控制字符（如制表符或换行符），记录仪名称不能包含控制字符：名称没有修改。"};

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // Writes the first 32 characters of name into the logger, segment 0 first; the second
    // follows on the logger's acknowledgement. False, and nothing sent, for an empty name or
    // one with a control character; the status text then says why for the latter.
    bool rename(const QString& name);

    bool isFreeSpaceRead() const { return freeSpace_.has_value(); }
    // Both segments of the last rename acknowledged.
    bool isRenamed() const { return renamed_; }
    bool isRenaming() const { return writing_; }

    // The model is known: model, capacity and channels can be shown.
    bool knowsModel() const;
    QString statusText(int lang) const;
    QString modelLabel(int lang) const;
    QString nameLabel(int lang) const { return kName.get(lang); }
    QString serialLabel(int lang) const;
    QString channelCountLabel(int lang) const;
    // "1. Temp\n2. Humid\n"; a single channel's name alone: "Temp\n".
    QString channelList(int lang) const;
    QString capacityLabel(int lang) const;
    QString freeSpaceLabel(int lang) const;

private:
    void onStatus();
    void onNameSegment(const MessageBuffer& message);
    void onSerialNumber(const MessageBuffer& message);
    void onConfirmation(const MessageBuffer& message);

    std::optional<uint16_t> freeSpace_;
    bool loadingFinished_ = false;
    DeviceName newName_;
    bool writing_ = false;
    bool renamed_ = false;
    bool nameRefused_ = false;
};
