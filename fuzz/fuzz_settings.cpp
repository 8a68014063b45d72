// Plays arbitrary messages and user actions to each settings conversation, the way its dialog
// takes them while it is the receiver: every message goes first to the conversation and, when it
// says so, on to the main window's connection; after every change the dialog reads all it shows
// in both languages. Nothing may crash, and every request sent must be a well-formed message.
//
// The first byte chooses the conversation; then a list of operations, each one byte followed by
// its arguments:
//   0  a message to the open dialog: length (0 to 100), bytes (the dialog opens first if it
//      has not)
//   1  a message to the main window alone, as before the dialog opens: length, bytes
//   2  a user action: one byte choosing it, then its arguments
//   3  a tick of the dialog's timer
#include "FuzzInput.h"
#include "logdata/record/LogList.h"
#include "protocol/ConnectionObserver.h"
#include "protocol/DeviceConnection.h"
#include "protocol/RequestSink.h"
#include "protocol/messages/Request.h"
#include "protocol/messages/Responses.h"
#include "settings/conversations/AlarmConversation.h"
#include "settings/conversations/ClockConversation.h"
#include "settings/conversations/DeleteAllConversation.h"
#include "settings/conversations/ErrorsConversation.h"
#include "settings/conversations/IntervalConversation.h"
#include "settings/conversations/PasswordConversation.h"
#include "settings/conversations/PhonesConversation.h"
#include "settings/conversations/PropertiesConversation.h"
#include "settings/conversations/StartLogConversation.h"
#include "settings/conversations/StartTimerConversation.h"
#include "settings/conversations/StopLogConversation.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

class Input : public FuzzInput {
public:
    using FuzzInput::FuzzInput;
    MessageBuffer message() { return Responses::toBuffer(run(100)); }
    // A short text as typed into an edit: up to 16 Latin-1 characters.
    QString text() {
        const std::span<const uint8_t> typed = run(16);
        return QString::fromLatin1(reinterpret_cast<const char*>(typed.data()),
                                   qsizetype(typed.size()));
    }
};

// Each request as the link would take it: 1 to 100 bytes, zeros after them.
class CheckedSink : public RequestSink {
public:
    void send(const Request& request) override {
        check(request.length >= 1 && request.length <= request.bytes.size());
        check(std::all_of(request.bytes.begin() + request.length, request.bytes.end(),
                          [](uint8_t b) { return b == 0; }));
    }
};

// What one dialog does with its conversation besides passing messages: its buttons and edits,
// its timer and all it shows.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual SettingsConversation& conversation() = 0;
    virtual void act(Input& input) = 0;
    virtual void tick() {}
    virtual void show(int lang) const = 0;
};

template <class Conversation> class DialogOf : public Dialog {
public:
    template <class... Args>
    DialogOf(RequestSink& sink, DeviceConnection& connection, Args&&... args)
        : conversation_(sink, connection, std::forward<Args>(args)...) {}
    SettingsConversation& conversation() override { return conversation_; }

protected:
    Conversation conversation_;
};

class AlarmDialog : public DialogOf<AlarmConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override {
        const uint8_t choice = input.byte();
        const int row = input.byte() % (AlarmConversation::kMaxRows + 1);
        const auto limit =
            choice & 8 ? AlarmConversation::Limit::Lower : AlarmConversation::Limit::Upper;
        switch (choice % 5) {
        case 0:
            conversation_.setOn(row, limit, choice & 16);
            break;
        case 1:
            conversation_.setText(row, limit, input.text());
            break;
        case 2:
            for (int lang = 0; lang < 2; ++lang)
                (void)conversation_.problemText(conversation_.apply(), lang);
            break;
        case 3:
            conversation_.switchUnit();
            break;
        case 4:
            conversation_.readAgain();
            break;
        }
    }
    void show(int lang) const override {
        (void)conversation_.statusText(lang);
        (void)conversation_.canApply();
        for (int row = 0; row < conversation_.rowCount(); ++row) {
            (void)conversation_.channelName(row, lang);
            (void)conversation_.unitName(row);
            for (auto limit : {AlarmConversation::Limit::Upper, AlarmConversation::Limit::Lower}) {
                (void)conversation_.entry(row, limit);
                (void)conversation_.editText(row, limit, lang);
            }
        }
    }
};

// A fixed local clock, so that a run depends on its input alone.
DeviceDateTime fixedLocalTime() {
    return {2024, 3, 5, 14, 7, 9};
}

class ClockDialog : public DialogOf<ClockConversation> {
public:
    ClockDialog(RequestSink& sink, DeviceConnection& connection)
        : DialogOf(sink, connection, fixedLocalTime) {}
    void act(Input&) override { conversation_.sync(); }
    void tick() override { conversation_.tick(); }
    void show(int lang) const override {
        (void)conversation_.localTimeText();
        (void)conversation_.deviceTimeText(lang);
        (void)conversation_.statusText(lang);
        (void)conversation_.canSync();
    }
};

class DeleteAllDialog : public DialogOf<DeleteAllConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input&) override { conversation_.deleteAll(); }
    void show(int) const override { (void)conversation_.isMemoryEmpty(); }
};

class ErrorsDialog : public DialogOf<ErrorsConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input&) override { conversation_.reset(); }
    void show(int lang) const override {
        (void)conversation_.header(lang);
        (void)conversation_.list(lang);
    }
};

class IntervalDialog : public DialogOf<IntervalConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override {
        const uint8_t choice = input.byte();
        switch (choice % 3) {
        case 0:
            conversation_.choose(IntervalConversation::List(input.byte() % 3),
                                 input.byte() % 64 - 2);
            break;
        case 1:
            conversation_.set();
            break;
        case 2:
            conversation_.set(uint32_t(input.byte()) << (choice % 24));
            break;
        }
    }
    void show(int lang) const override {
        (void)conversation_.statusText(lang);
        (void)conversation_.canSet();
        (void)conversation_.chosenInterval();
        for (auto list : {IntervalConversation::List::Hours, IntervalConversation::List::Minutes,
                          IntervalConversation::List::Seconds})
            (void)conversation_.selected(list);
    }
};

class PasswordDialog : public DialogOf<PasswordConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override {
        const QString old = input.text(), typed = input.text(), confirmation = input.text();
        for (int lang = 0; lang < 2; ++lang)
            (void)PasswordConversation::refusalText(conversation_.set(old, typed, confirmation),
                                                    lang);
    }
    void show(int lang) const override { (void)conversation_.statusText(lang); }
};

class PhonesDialog : public DialogOf<PhonesConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override {
        const uint8_t choice = input.byte();
        if (choice % 2 == 0) {
            conversation_.setEdited(input.byte() % 7, input.text());
            return;
        }
        if (conversation_.save() == PhonesConversation::SaveResult::Invalid) {
            const int number = conversation_.invalidNumber();
            (void)PhonesConversation::invalidNumberText(number, conversation_.edited(number),
                                                        choice & 2);
        }
    }
    void show(int lang) const override {
        (void)conversation_.statusText(lang);
        (void)conversation_.canEdit();
        for (int number = 1; number <= PhoneNumber::kCount; ++number) {
            (void)conversation_.loaded(number);
            (void)conversation_.edited(number);
        }
    }
};

class PropertiesDialog : public DialogOf<PropertiesConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override { conversation_.rename(input.text()); }
    void show(int lang) const override {
        (void)conversation_.statusText(lang);
        if (conversation_.knowsModel()) {
            (void)conversation_.modelLabel(lang);
            (void)conversation_.capacityLabel(lang);
            (void)conversation_.channelCountLabel(lang);
            (void)conversation_.channelList(lang);
        }
        (void)conversation_.serialLabel(lang);
        if (conversation_.isFreeSpaceRead())
            (void)conversation_.freeSpaceLabel(lang);
    }
};

class StartLogDialog : public DialogOf<StartLogConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input&) override { conversation_.startNow(); }
    void show(int lang) const override {
        (void)conversation_.modelLabel(lang);
        (void)conversation_.alarmSummary(lang);
        (void)conversation_.freeCapacityLabel(lang);
        (void)conversation_.intervalLabel(lang);
        (void)conversation_.canLogTimeLabel(lang);
        (void)conversation_.timerLabel(lang);
    }
};

class StartTimerDialog : public DialogOf<StartTimerConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override {
        const uint8_t choice = input.byte();
        if (choice % 2 == 0) {
            conversation_.readBack();
            return;
        }
        // Any day the date edit offers, from today up to the latest the logger takes.
        const QDate date = QDate(2024, 1, 1).addDays(input.byte() * 256 + input.byte());
        const QTime time(input.byte() % 24, input.byte() % 60, input.byte() % 60);
        conversation_.arm(date, time);
    }
    void show(int) const override { (void)conversation_.readBackValue(); }
};

class StopLogDialog : public DialogOf<StopLogConversation> {
public:
    using DialogOf::DialogOf;
    void act(Input& input) override { conversation_.stop(input.text()); }
    void show(int) const override { (void)conversation_.isStopConfirmed(); }
};

std::unique_ptr<Dialog> dialogOf(uint8_t choice, RequestSink& sink, DeviceConnection& connection) {
    switch (choice % 11) {
    case 0:
        return std::make_unique<AlarmDialog>(sink, connection);
    case 1:
        return std::make_unique<ClockDialog>(sink, connection);
    case 2:
        return std::make_unique<DeleteAllDialog>(sink, connection);
    case 3:
        return std::make_unique<ErrorsDialog>(sink, connection);
    case 4:
        return std::make_unique<IntervalDialog>(sink, connection);
    case 5:
        return std::make_unique<PasswordDialog>(sink, connection);
    case 6:
        return std::make_unique<PhonesDialog>(sink, connection);
    case 7:
        return std::make_unique<PropertiesDialog>(sink, connection);
    case 8:
        return std::make_unique<StartLogDialog>(sink, connection);
    case 9:
        return std::make_unique<StartTimerDialog>(sink, connection);
    default:
        return std::make_unique<StopLogDialog>(sink, connection);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    LogList logs;
    CheckedSink sink;
    ConnectionObserver window;
    DeviceConnection connection(logs, sink, window);
    const std::unique_ptr<Dialog> dialog = dialogOf(input.byte(), sink, connection);
    const auto showAll = [&dialog] {
        for (int lang = 0; lang < 2; ++lang)
            dialog->show(lang);
    };
    dialog->conversation().setChangedHook(showAll);
    bool open = false;
    const auto openOnce = [&] {
        if (!open)
            dialog->conversation().open();
        open = true;
    };
    while (!input.empty()) {
        switch (input.byte() % 4) {
        case 0: {
            openOnce();
            const MessageBuffer message = input.message();
            if (dialog->conversation().handleMessage(message))
                connection.handleMessage(message);
            break;
        }
        case 1:
            connection.handleMessage(input.message());
            break;
        case 2:
            openOnce();
            dialog->act(input);
            break;
        case 3:
            openOnce();
            dialog->tick();
            break;
        }
        showAll();
    }
    return 0;
}
