#include "link/worker/ResponseRouter.h"

#include "../LinkTestApplication.h"
#include "link/worker/LinkMessageEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A window's handling of 1124: it keeps what it got and may act on it.
class Receiver : public QObject {
public:
    struct Got {
        bool forwarded;
        MessageBuffer message;
    };

    std::vector<Got> got;
    std::function<void()> onMessage;

protected:
    bool event(QEvent* event) override {
        if (event->type() != LinkMessageEvent::kType)
            return QObject::event(event);
        const auto* message = static_cast<LinkMessageEvent*>(event);
        got.push_back({message->isForwarded(), message->message()});
        if (onMessage)
            onMessage();
        return true;
    }
};

void announce(ResponseRouter& router) {
    QCoreApplication::postEvent(&router, new LinkMessageEvent());
}

MessageBuffer messageOf(std::initializer_list<std::uint8_t> bytes) {
    MessageBuffer buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return buffer;
}

class ResponseRouterTest : public ::testing::Test {
protected:
    void SetUp() override { LinkTestApplication::ensure(); }
    void deliver() { QCoreApplication::processEvents(); }

    Receiver mainWindow;
    ResponseRouter router{&mainWindow};
};

TEST_F(ResponseRouterTest, AnnouncementGoesToTheReceiverOfTheMomentOfDelivery) {
    enum class Dialog { None, Open, ClosedBeforeDelivery, Restored };
    struct Case {
        Dialog dialog;
        bool toDialog;
    };
    const std::vector<Case> cases = {{Dialog::None, false},
                                     {Dialog::Open, true},
                                     {Dialog::ClosedBeforeDelivery, false},
                                     {Dialog::Restored, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dialog));
        mainWindow.got.clear();
        auto dialog = std::make_unique<Receiver>();
        QPointer<Receiver> watched = dialog.get();
        if (c.dialog != Dialog::None)
            router.setReceiver(dialog.get());
        announce(router);
        if (c.dialog == Dialog::ClosedBeforeDelivery)
            dialog.reset();
        if (c.dialog == Dialog::Restored)
            router.setReceiver(nullptr);
        deliver();

        EXPECT_EQ(mainWindow.got.size(), c.toDialog ? 0u : 1u);
        if (watched) {
            EXPECT_EQ(watched->got.size(), c.toDialog ? 1u : 0u);
        }
        EXPECT_EQ(router.receiver(),
                  c.toDialog ? static_cast<QObject*>(dialog.get()) : &mainWindow);
        router.setReceiver(nullptr);
    }
}

TEST_F(ResponseRouterTest, ForwardedCopyReachesTheMainWindowAfterTheDialogHasClosed) {
    auto dialog = std::make_unique<Receiver>();
    router.setReceiver(dialog.get());
    // The dialog takes a message into its own buffer and forwards it; then it closes, before
    // the main window has had the forward.
    auto taken = std::make_unique<MessageBuffer>();
    dialog->onMessage = [&] {
        *taken = messageOf({0x50, 0x07, 0x81});
        router.forward(*taken);
    };
    LinkMessageEvent announcement;
    QCoreApplication::sendEvent(&router, &announcement);
    ASSERT_EQ(dialog->got.size(), 1u);
    dialog.reset();
    taken.reset();
    deliver();

    ASSERT_EQ(mainWindow.got.size(), 1u);
    EXPECT_TRUE(mainWindow.got[0].forwarded);
    EXPECT_EQ(mainWindow.got[0].message, messageOf({0x50, 0x07, 0x81}));
    EXPECT_EQ(router.receiver(), &mainWindow);
}

TEST_F(ResponseRouterTest, ForwardGoesToTheMainWindowEvenWhileTheDialogReceives) {
    Receiver dialog;
    router.setReceiver(&dialog);
    router.forward(messageOf({0x40, 0x02}));
    deliver();
    EXPECT_TRUE(dialog.got.empty());
    ASSERT_EQ(mainWindow.got.size(), 1u);
    EXPECT_EQ(mainWindow.got[0].message, messageOf({0x40, 0x02}));
}

TEST_F(ResponseRouterTest, WithoutAnyReceiverMessagesAreDropped) {
    auto window = std::make_unique<Receiver>();
    ResponseRouter lonely(window.get());
    window.reset();
    EXPECT_EQ(lonely.receiver(), nullptr);
    QCoreApplication::postEvent(&lonely, new LinkMessageEvent());
    lonely.forward(messageOf({0x50, 0x00}));
    deliver();
}

TEST(LinkMessageEventTest, AnnouncementsCountThemselvesWhileOnTheirWay) {
    auto inFlight = std::make_shared<std::atomic<int>>(0);
    {
        LinkMessageEvent first(inFlight);
        LinkMessageEvent second(inFlight);
        EXPECT_EQ(inFlight->load(), 2);
        EXPECT_FALSE(first.isForwarded());
        EXPECT_EQ(first.message(), MessageBuffer{});
    }
    EXPECT_EQ(inFlight->load(), 0);
}

} // namespace
