#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/AlarmRange.h"
#include "protocol/messages/DecodedResponses.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <array>
#include <cstdint>

// The alarm dialog's conversation: the alarm limits of each channel, an upper and a lower one,
// each switched on or off, read from the logger, changed by the user and written back, and the
// switch of the temperature unit.
//
// A limit that is off is no flag on the wire: it is a value just outside the channel's
// measuring range (one tenth beyond it), and a value outside the range reads as off. Values are
// tenths of the channel's current unit. A logger of protocol kind 2 keeps each channel's limits
// in its current unit; one of kind 1 keeps channels 1 and 2 in both units, and the limits the
// user sets in the current unit are written with the other unit's converted to agree.
//
// What the dialog's edits and check boxes hold lives here (entry()), so that the tool sets
// limits through the same rules: the dialog mirrors the user's input with setOn() and setText().
class AlarmConversation : public SettingsConversation {
public:
    static constexpr uint8_t kOpeningRetries = 100;
    static constexpr uint8_t kRetries = 10;
    static constexpr int kMaxRows = 4;

    static constexpr TextPair kCaption{u"Alarm Settings", u"报警设置"};
    static constexpr TextPair kApply{u"Apply", u"应用"};
    static constexpr TextPair kUnit{u"Unit", u"单位"};
    // The edit of a limit that is off.
    static constexpr TextPair kOff{u"OFF", u"未设置"};
    // The status label's text before the limits are read, the same in both languages.
    static constexpr TextPair kGettingParameters{u"正在获取设备参数……", u"正在获取设备参数……"};
    static constexpr TextPair kLoadingSuccessfully{u"Loading successfully!", u"读取参数成功！"};
    static constexpr TextPair kSetSuccessfully{u"Set device successfully!", u"设置参数成功！"};
    static constexpr TextPair kValuesError{u"Alarm values set ERROR!!!", u"报警值设置错误！！"};
    static constexpr TextPair kErrorCaption{u"Error", u"错误"};
    static constexpr TextPair kNotANumber{u"The alarm value \"%1\" of %2 is not a decimal number.",
                                          u"%2的报警值“%1”不是十进制数。"};
    static constexpr TextPair kBeyondWire{
        u"The alarm value of %1 is beyond what the logger can keep (-3276.8 to 3276.7).",
        u"%1的报警值超出记录仪可保存的范围（-3276.8 到 3276.7）。"};
    static constexpr TextPair kWhileLogging{
        u"The logger is logging: its alarm limits can be shown but not changed.",
        u"记录仪正在记录：报警值只能查看，不能修改。"};
    static constexpr TextPair kNotRead{u"The alarm limits have not been read from the logger yet.",
                                       u"尚未从记录仪读取报警值。"};

    enum class Limit { Upper, Lower };
    enum class Status { GettingParameters, Loaded, Setting, Set };

    // One limit as its check box and edit hold it. The text is what the edit shows while the
    // limit is on; an edit that is off shows kOff.
    struct Entry {
        bool on = false;
        QString text;
    };

    enum class Outcome {
        Sent,
        NotLoaded,       // the limits have not been read (again) yet: nothing to apply
        Logging,         // the logger logs: its limits are only shown
        NotANumber,      // an edit of a limit that is on holds no decimal number
        BeyondWire,      // a value that does not fit the logger's 16 bits
        UpperBelowLower, // a row's upper limit lies below its lower one
    };
    struct ApplyResult {
        ApplyResult(Outcome outcome, int row = -1, Limit limit = Limit::Upper, QString text = {})
            : outcome(outcome), row(row), limit(limit), text(std::move(text)) {}
        Outcome outcome;
        int row;      // the row at fault, from 0
        Limit limit;  // the limit at fault
        QString text; // the edit's text for NotANumber
    };

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    // Rows of the connected model: one per channel for protocol kind 2 (at most four); for
    // kind 1 channel 1, and channel 2 when the model has exactly two channels.
    int rowCount() const;
    QString channelName(int row, int lang) const;
    // The unit label of the row's current unit.
    QString unitName(int row) const;

    bool isLoaded() const { return loaded_; }
    // The acknowledgement of the last limits sent has come.
    bool isSetConfirmed() const { return setConfirmed_; }
    Status status() const { return status_; }
    QString statusText(int lang) const;
    // The check boxes, the edits and Unit work while the logger does not log; Apply also needs
    // the limits read, so that it never writes what it has not shown.
    bool canChange() const;
    bool canApply() const { return loaded_ && canChange(); }

    const Entry& entry(int row, Limit limit) const;
    // What the limit's edit shows: its text while on, kOff while off.
    QString editText(int row, Limit limit, int lang) const;
    // The check box clicked: on shows the limit as last read, off shows kOff.
    void setOn(int row, Limit limit, bool on);
    // The edit's text as the user typed it.
    void setText(int row, Limit limit, const QString& text);

    // True for the text of a limit that is on: a decimal number with at least one digit.
    static bool isLimitText(const QString& text);
    // Builds the limits from the entries and sends them, unless an entry or a row is wrong.
    ApplyResult apply();
    // The message of a result other than Sent (the error box's text).
    QString problemText(const ApplyResult& result, int lang) const;
    // Switches the logger's temperature unit; the limits are read again in the new unit.
    void switchUnit();
    // The limits are read again on the next status response.
    void readAgain();

private:
    using Range = AlarmRange;
    struct BuiltRow {
        int upper = 0;
        int lower = 0;
    };

    void takeLimits(const AlarmLimits& limits);
    void takeStatus(const DeviceStatus& status);
    bool unitsChanged(const DeviceStatus& status) const;
    void display();
    int unitOf(int row) const; // kind 2: the unit index; kind 1: the unit flag
    Range rangeOf(int row, int unit) const;
    Range rangeOf(int row) const { return rangeOf(row, unitOf(row)); }
    int storedLimit(int row, Limit limit) const;
    static bool isOn(int tenths, Limit limit, const Range& range);
    static int buildUpper(int row, const Entry& entry, int typedTenths, const Range& range);
    static int buildLower(int row, const Entry& entry, int typedTenths, const Range& range);
    std::array<bool, 2> statusUnitFlags(const DeviceStatus& status) const;
    void sendKind1(const std::array<BuiltRow, kMaxRows>& rows);
    void sendKind2(const std::array<BuiltRow, kMaxRows>& rows);
    int otherUnitLimit(int row, Limit limit, int tenths) const;
    Entry& entryOf(int row, Limit limit);

    bool loaded_ = false;
    bool awaitingAck_ = false;
    bool setConfirmed_ = false;
    Status status_ = Status::GettingParameters;
    AlarmLimitsKind1 kind1_;
    AlarmLimitsKind2 kind2_;
    std::array<bool, 2> unitFlags_{}; // kind 1: channels 1 and 2 as last displayed
    std::array<std::array<Entry, 2>, kMaxRows> entries_{};
};
