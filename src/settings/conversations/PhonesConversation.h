#pragma once

#include "logdata/values/TextTables.h"
#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/PhoneNumber.h"
#include "settings/conversations/SettingsConversation.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

// The phone-number dialog's conversation: the five numbers a phone-alarm logger sends its alarm
// text messages to, read in its three segments (numbers 1 and 2, 3 and 4, 5) one after the
// other, and written back segment by segment where the user changed them, each segment after
// the logger has acknowledged the one before.
//
// The numbers the dialog's edits hold live here (edited()), so that the tool sets numbers
// through the same rules: the dialog mirrors the user's input with setEdited().
class PhonesConversation : public SettingsConversation {
public:
    static constexpr uint8_t kOpeningRetries = 100;
    static constexpr uint8_t kRetries = 1;
    static constexpr int kSegments = 3;

    static constexpr TextPair kCaption{u"Set Mobile Number", u"设置短信号码"};
    // Followed by the number, 1 to 5.
    static constexpr TextPair kNumberLabel{u"No.", u"号码"};
    static constexpr TextPair kHint{
        u"PLEASE TYPE YOU COUNTRY CODE BEFORE NUMBER.\t\tEx: 86 (China)",
        u"请在号码前添加国家代码，中国-86"};
    static constexpr TextPair kLoading{u"Loading...", u"正在读取参数..."};
    static constexpr TextPair kLoadedSuccessfully{u"Loaded Successfully!", u"读取参数成功！"};
    static constexpr TextPair kSaving{u"Saving...", u"正在保存消息..."};
    static constexpr TextPair kSavedSuccessfully{u"Saved Successfully! ", u"保存成功！"};
    static constexpr TextPair kInvalidNumber{
        u"Phone number %1 may only hold digits, at most 15 of them: %2",
        u"号码%1只能包含数字，最多 15 位：%2"};

    enum class Status { Loading, Loaded, Saving, Saved };
    enum class SaveResult {
        Started,   // the first changed segment is on its way
        Unchanged, // nothing differs from the numbers as loaded: nothing is sent
        NotLoaded, // the numbers have not been read (again) yet, or a write is still going on
        Invalid,   // invalidNumber() is not a text of at most 15 digits: nothing is sent
    };

    using SettingsConversation::SettingsConversation;

    void open() override;
    bool handleMessage(const MessageBuffer& message) override;

    bool isLoaded() const { return loaded_; }
    // Segments are being written: some are not acknowledged yet.
    bool isWriting() const { return writing_; }
    bool isChanged(PhoneSegment segment) const { return changed_[size_t(segment)]; }
    Status status() const { return status_; }
    QString statusText(int lang) const;
    // The edits and Set work once the numbers are read and while nothing is being written.
    bool canEdit() const { return loaded_ && !writing_; }
    static QString numberLabel(int number, int lang);

    // Number 1 to 5 as the logger gave it.
    const QString& loaded(int number) const { return loadedNumbers_[index(number)]; }
    // Number 1 to 5 as the edit holds it.
    const QString& edited(int number) const { return edited_[index(number)]; }
    void setEdited(int number, const QString& digits);

    // Writes the segments whose numbers differ from those loaded, the lowest first.
    SaveResult save();
    // The number save() found invalid, 1 to 5.
    int invalidNumber() const { return invalidNumber_; }
    static QString invalidNumberText(int number, const QString& digits, int lang);

private:
    static size_t index(int number) { return size_t(std::clamp(number, 1, 5) - 1); }
    void takeSegment(const PhoneNumbers& numbers);
    void takeConfirmation(uint8_t segment);
    void writeLowestChanged();

    bool loaded_ = false;
    bool writing_ = false;
    std::array<bool, kSegments> changed_{};
    Status status_ = Status::Loading;
    std::array<QString, PhoneNumber::kCount> loadedNumbers_;
    std::array<QString, PhoneNumber::kCount> edited_;
    // What save() writes: the edits as they were when it was called.
    std::array<QString, PhoneNumber::kCount> wanted_;
    int invalidNumber_ = 0;
};
