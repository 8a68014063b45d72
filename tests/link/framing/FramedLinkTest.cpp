/*
 * Drives a link that cuts messages into chunks of twelve bytes, puts received chunks together and
 * answers them, against a clock moved by hand. Most tests use one link: each pass steps it,
 * collects what it writes, ticks its timers and moves the clock on by one millisecond. The
 * collected frames are compared with frames built here byte by byte, not with the link's own
 * builders. The last tests join two links and let frames get lost, repeated or damaged on the way.
 * Time-outs can be pinned down to a few milliseconds because no real time is involved.
 */
#include "link/framing/FramedLink.h"

#include "../LinkPair.h"
#include "link/framing/Clock.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using StartUp = FramedLink::StartUp;

// Takes at most 16 bytes, as a longer list would be copied past the end of the frame. The places
// after the given bytes keep what a new Frame holds.
Frame frameOf(const Bytes& bytes) {
    Frame frame;
    std::copy(bytes.begin(), bytes.end(), frame.bytes.begin());
    return frame;
}

// The data frame of one chunk, built byte by byte the way the logger builds it.
Frame chunkFrame(uint8_t sequence, const Bytes& message, int offset) {
    // The third byte is the length of the whole message, not of the chunk. The last frame of a
    // 25-byte message has length 25 and offset 24 and carries a single byte.
    Bytes bytes = {0xAA, sequence, uint8_t(message.size()), uint8_t(offset)};
    for (int i = offset; i < int(message.size()) && i < offset + 12; ++i)
        bytes.push_back(message[size_t(i)]);
    return frameOf(bytes);
}

// Gives the frames of one complete sending in order: 25 bytes give offsets 0, 12 and 24. A length
// that is a multiple of 12 gets no empty frame at the end.
std::vector<Frame> chunkFrames(uint8_t sequence, const Bytes& message) {
    std::vector<Frame> frames;
    for (int offset = 0; offset < int(message.size()); offset += 12)
        frames.push_back(chunkFrame(sequence, message, offset));
    return frames;
}

// The status goes out low byte first, so 3 becomes 0x03, 0x00.
Frame acknowledgementOf(uint8_t sequence, uint16_t status) {
    return frameOf({0xAB, sequence, uint8_t(status), uint8_t(status >> 8)});
}

// Counts up from `first` so that a lost, swapped or repeated chunk changes the content. Values
// wrap after 255.
Bytes messageOf(int length, uint8_t first = 1) {
    Bytes message;
    for (int i = 0; i < length; ++i)
        message.push_back(uint8_t(first + i));
    return message;
}

std::vector<TimedFrame> dataFramesOf(const std::vector<TimedFrame>& frames) {
    std::vector<TimedFrame> data;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(data),
                 [](const TimedFrame& f) { return f.frame.isData(); });
    return data;
}

// One link driven by hand: frames go in through feed(), what it writes is kept with the time
// of the step that queued it.
class SingleLink : public ::testing::Test {
protected:
    // Replaces the link, which resets its numbering, queues and counters. The clock runs on and
    // `written` keeps its frames, so a test that loops over cases has to clear `written` as well.
    void use(StartUp startUp) { link = std::make_unique<FramedLink>(clock, startUp); }

    // The order matters for the times. Frames are stamped before the clock moves, and tick() sees
    // the same millisecond as the step before it, so a time-out found by tick() is acted on in the
    // next pass.
    void iterate(int iterations = 1) {
        for (int i = 0; i < iterations; ++i) {
            link->step();
            Frame frame;
            while (link->takeOutgoingFrame(frame))
                written.push_back({clock.milliseconds(), frame});
            link->tick();
            clock.advance(1);
        }
    }

    void feed(const Frame& frame) {
        link->putIncomingFrame(frame);
        iterate();
    }

    // Each frame gets a pass of its own, so the frames arrive one millisecond apart.
    void feed(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames)
            feed(frame);
    }

    // A failed ASSERT leaves only this helper. The test is marked as failed but carries on after
    // the call.
    void send(const Bytes& message, int retries) {
        ASSERT_TRUE(link->sendMessage(message, retries));
    }

    // Sends and completes one-byte messages until the next message gets `sequence`.
    void advanceSequenceTo(uint8_t sequence) {
        // The cast makes 0 follow 255. A new ready link numbers its first message 1, so asking for
        // 7 uses up the messages 1 to 6. The acknowledgement can carry number 0 because "complete"
        // ends the wait whatever its number. The link must be idle on entry, or the messages sent
        // here would queue behind others.
        while (uint8_t(link->sequenceNumber() + 1) != sequence) {
            send({0x00}, 0);
            iterate();
            feed(acknowledgementOf(0, Frame::kStatusComplete));
        }
        written.clear();
    }

    std::vector<Frame> acknowledgements() const {
        std::vector<Frame> acks;
        for (const TimedFrame& f : written)
            if (f.frame.isAcknowledgement())
                acks.push_back(f.frame);
        return acks;
    }

    // The clock has to stay above the link: members are initialised in the order of their
    // declaration, and the link is built with the clock.
    ManualClock clock{1000};
    std::unique_ptr<FramedLink> link = std::make_unique<FramedLink>(clock, StartUp::Ready);
    std::vector<TimedFrame> written;
};

// --- The program's link at start-up ---

TEST(FramedLinkStartUp, FirstMessageGoesOutAsNumberTwoAfterTheTimeout) {
    // Also across the wrap of the 32-bit millisecond clock.
    for (const uint32_t clockStart : {0u, 0xFFFFFFFFu - 1000}) {
        // The second start value is 1001 ms short of the wrap, so the clock passes 0 during the
        // wait of 3000 ms. The unsigned differences below still give the time elapsed: a request
        // at clock value 2000 counts as 3001 ms after the start.
        LinkPair pair(1, clockStart);
        ASSERT_TRUE(pair.client.sendMessage(Bytes{0x30, 0xFE}, 0));
        pair.run(3500);

        ASSERT_EQ(pair.clientFrames().size(), 1u) << clockStart;
        const TimedFrame& request = pair.clientFrames()[0];
        EXPECT_EQ(request.frame, frameOf({0xAA, 0x02, 0x02, 0x00, 0x30, 0xFE}));
        EXPECT_GT(uint32_t(request.time - clockStart), 3000u);
        EXPECT_LT(uint32_t(request.time - clockStart), 3010u);

        ASSERT_EQ(pair.deviceFrames().size(), 1u);
        EXPECT_EQ(pair.deviceFrames()[0].frame, frameOf({0xAB, 0x02, 0x03, 0x00}));
        EXPECT_EQ(LinkPair::takeAll(pair.device), (std::vector<Bytes>{{0x30, 0xFE}}));
        EXPECT_FALSE(pair.client.isAwaiting());
    }
}

// The fixture builds its link with StartUp::Ready, which has no first wait: the message leaves in
// the very first pass.
TEST_F(SingleLink, ALoggerLinkSendsAtOnceAsNumberOne) {
    send({0x50, 0x01}, 0);
    iterate();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].frame, frameOf({0xAA, 0x01, 0x02, 0x00, 0x50, 0x01}));
}

// --- Sending ---

TEST_F(SingleLink, CutsMessagesIntoChunksOfTwelveBytesOneFramePerStep) {
    struct Case {
        int length;
        std::vector<Bytes> headers;
    };
    const std::vector<Case> cases = {
        {12, {{0xAA, 7, 12, 0}}},
        {13, {{0xAA, 7, 13, 0}, {0xAA, 7, 13, 12}}},
        {25, {{0xAA, 0x07, 0x19, 0x00}, {0xAA, 0x07, 0x19, 0x0C}, {0xAA, 0x07, 0x19, 0x18}}},
        {100,
         {{0xAA, 7, 100, 0},
          {0xAA, 7, 100, 12},
          {0xAA, 7, 100, 24},
          {0xAA, 7, 100, 36},
          {0xAA, 7, 100, 48},
          {0xAA, 7, 100, 60},
          {0xAA, 7, 100, 72},
          {0xAA, 7, 100, 84},
          {0xAA, 7, 100, 96}}},
    };
    for (const Case& c : cases) {
        // A new link for each length, as the sequence is moved to 7 again each time.
        use(StartUp::Ready);
        advanceSequenceTo(7);
        const Bytes message = messageOf(c.length, 0x41);
        send(message, 0);
        // Twenty passes are enough for the nine frames of 100 bytes and far too few for a
        // time-out, so the frames counted belong to one sending.
        iterate(20);

        ASSERT_EQ(written.size(), c.headers.size()) << c.length;
        for (size_t i = 0; i < written.size(); ++i) {
            Bytes expected = c.headers[i];
            // The offset in the expected header also selects the message bytes. For 25 bytes and
            // offset 24 the end is min(25, 36) = 25, which leaves one byte.
            const size_t offset = expected[3];
            const size_t end = std::min(message.size(), offset + 12);
            expected.insert(expected.end(), message.begin() + long(offset),
                            message.begin() + long(end));
            EXPECT_EQ(written[i].frame, frameOf(expected)) << c.length << " frame " << i;
            // One pass lasts one millisecond, so frame i written i milliseconds after the first
            // means one frame per step.
            EXPECT_EQ(written[i].time, written[0].time + i) << c.length;
        }
        feed(acknowledgementOf(7, Frame::kStatusComplete));
        EXPECT_FALSE(link->isAwaiting());
    }
}

TEST_F(SingleLink, SendsTheWholeMessageAgainAfterEachTimeoutUnderTheSameNumber) {
    struct Case {
        int length;
        int retries;
    };
    for (const Case c : std::vector<Case>{{2, 0}, {2, 2}, {25, 0}, {25, 2}, {13, 1}}) {
        use(StartUp::Ready);
        written.clear();
        const Bytes message = messageOf(c.length);
        send(message, c.retries);
        // The second message shows when the first is given up, because it cannot start before
        // that.
        send({0x77}, 0);
        // Longer than the worst case: three sendings of the first message and one of the second
        // make four waits, about 12 seconds.
        iterate(20000);

        const std::vector<Frame> chunks = chunkFrames(1, message);
        const size_t sendings = size_t(c.retries) + 1;
        // For 25 bytes and 2 retries this is 3 sendings of 3 chunks plus the frame of the second
        // message, 10 in all.
        ASSERT_EQ(written.size(), sendings * chunks.size() + 1) << c.length << "/" << c.retries;
        for (size_t s = 0; s < sendings; ++s) {
            for (size_t k = 0; k < chunks.size(); ++k)
                EXPECT_EQ(written[s * chunks.size() + k].frame, chunks[k]);
            if (s > 0) {
                // Measured from the last chunk of one sending to the first chunk of the next: the
                // wait starts when the message is out, not when its first chunk leaves. With 3
                // chunks the second sending compares frames 3 and 2.
                const uint32_t gap =
                    written[s * chunks.size()].time - written[s * chunks.size() - 1].time;
                EXPECT_GT(gap, 3000u);
                EXPECT_LT(gap, 3005u);
            }
        }
        // Given up without a report; the next message goes out after the last wait.
        const TimedFrame& next = written.back();
        EXPECT_EQ(next.frame, frameOf({0xAA, 2, 1, 0, 0x77}));
        EXPECT_GT(next.time - written[written.size() - 2].time, 3000u);
        EXPECT_FALSE(link->isAwaiting());
        // What a long run's figures count: each resend once, both messages given up.
        const FramedLink::Counters& counted = link->counters();
        EXPECT_EQ(counted.messagesSent, 2u);
        EXPECT_EQ(counted.resends, uint64_t(c.retries));
        EXPECT_EQ(counted.givenUp, 2u);
        // Frames are counted one by one, whereas a resend counts once however many chunks it has.
        // 25 bytes with 2 retries give 10 frames but 2 resends.
        EXPECT_EQ(counted.framesOut, written.size());
    }
}

TEST_F(SingleLink, CompleteWithAnySequenceNumberEndsTheWait) {
    send({0x30, 0x01}, 5);
    send({0x30, 0x02}, 5);
    iterate();
    // The message on its way has number 1. Were 0x99 rejected, the first message would be sent
    // again and there would be more than seven data frames.
    feed(acknowledgementOf(0x99, Frame::kStatusComplete));
    iterate(20000);
    const std::vector<TimedFrame> data = dataFramesOf(written);
    // The first message goes out once. The second is never acknowledged and goes out once plus its
    // 5 retries, which takes about 18 of the 20 seconds.
    ASSERT_EQ(data.size(), 1u + 6u);
    EXPECT_EQ(data[0].frame, frameOf({0xAA, 1, 2, 0, 0x30, 0x01}));
    EXPECT_EQ(data[1].frame, frameOf({0xAA, 2, 2, 0, 0x30, 0x02}));
    // The acknowledgement is taken in one pass after the first frame, and the next message starts
    // in the pass after that.
    EXPECT_EQ(data[1].time, data[0].time + 2);
}

// A caller that waits for its messages to be gone (a download that must know nothing of its is
// still on the way) sees each one from the queue until it is acknowledged or given up.
TEST_F(SingleLink, AMessageIsInFlightUntilAcknowledgedOrGivenUp) {
    EXPECT_FALSE(link->hasMessageInFlight());
    send(messageOf(30), 1);
    EXPECT_TRUE(link->hasMessageInFlight()) << "queued";
    // 30 bytes are three chunks, one per pass, so after three passes nothing is left to cut but
    // the message is not yet acknowledged.
    iterate(3);
    EXPECT_FALSE(link->isSending());
    EXPECT_TRUE(link->hasMessageInFlight()) << "all chunks out, awaiting";
    feed(acknowledgementOf(1, Frame::kStatusComplete));
    EXPECT_FALSE(link->hasMessageInFlight()) << "acknowledged";
    send(messageOf(5), 1);
    // 3100 passes cover one wait but not two: the first ends in the resend, the second in giving
    // up.
    iterate(3100);
    EXPECT_TRUE(link->hasMessageInFlight()) << "sent again after the first time-out";
    iterate(3100);
    EXPECT_FALSE(link->hasMessageInFlight()) << "given up after its retry";
}

TEST_F(SingleLink, RestartSendsAMessageStillBeingCutFromItsFirstChunk) {
    const Bytes message = messageOf(100);
    send(message, 0);
    iterate(3);
    // Number 0 does not match the message, which has number 1, and no retry is left. While chunks
    // remain neither matters: cutting goes back to offset 0 and the whole message follows, giving
    // 3 + 9 = 12 frames.
    feed(acknowledgementOf(0, Frame::kStatusRestart));
    iterate(20);
    const std::vector<Frame> chunks = chunkFrames(1, message);
    std::vector<Frame> expected = {chunks[0], chunks[1], chunks[2]};
    expected.insert(expected.end(), chunks.begin(), chunks.end());
    std::vector<Frame> sent;
    for (const TimedFrame& f : written)
        sent.push_back(f.frame);
    EXPECT_EQ(sent, expected);
}

// After its last chunk a message is sent again at once on "start again" for its own number, as
// one of its retries, and given up at once without one; for another number it waits for its
// time-out.
TEST_F(SingleLink, RestartAfterTheLastChunkSendsAgainAtOnceAsARetry) {
    struct Case {
        const char* what;
        int retries;
        uint8_t restartNumber;
        size_t sendingsWithin100Ms;
        size_t sendingsInAll;
        bool givenUpAtOnce;
    };
    const std::vector<Case> cases = {
        {"its own number, a retry left", 1, 1, 2, 2, false},
        {"its own number, no retry left", 0, 1, 1, 1, true},
        {"another message's number", 1, 0xEE, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use(StartUp::Ready);
        written.clear();
        const Bytes message = messageOf(25);
        send(message, c.retries);
        // 25 bytes are three chunks, so all of them are out when the restart comes in.
        iterate(3);
        feed(acknowledgementOf(c.restartNumber, Frame::kStatusRestart));
        // 100 ms is far below the time-out, so a second sending seen by now can only come from the
        // restart.
        iterate(100);
        // Counts sendings rather than frames, by looking for the chunk with offset 0 that each
        // sending begins with.
        const auto firstChunks = [&] {
            size_t count = 0;
            for (const TimedFrame& f : dataFramesOf(written))
                count += f.frame == chunkFrames(1, message)[0] ? 1 : 0;
            return count;
        };
        EXPECT_EQ(firstChunks(), c.sendingsWithin100Ms);
        EXPECT_EQ(!link->hasMessageInFlight(), c.givenUpAtOnce);
        iterate(10000);
        EXPECT_EQ(firstChunks(), c.sendingsInAll);
        EXPECT_FALSE(link->hasMessageInFlight());
    }
}

TEST_F(SingleLink, OtherStatusValuesAreIgnored) {
    // 0x0103 and 0x0300 contain the 3 of "complete" in one of their bytes. They must not count as
    // it, so all 16 bits have to be compared.
    for (const uint16_t status : {0, 1, 4, 0x0103, 0x0300}) {
        use(StartUp::Ready);
        written.clear();
        send({0x30, 0x05}, 1);
        iterate();
        feed(acknowledgementOf(1, status));
        iterate(7000);
        // The message and its one retry: the wait was not cut short by the status, and the retry
        // was not lost to it.
        EXPECT_EQ(dataFramesOf(written).size(), 2u) << status;
    }
}

// A repeated "complete" of the previous message can come in while the next one is being cut;
// the next message must still go out whole and wait for its own acknowledgement.
TEST_F(SingleLink, CompleteWhileChunksRemainDoesNotEndTheMessage) {
    // 40 bytes are four chunks. The acknowledgement even carries the message's own number, but it
    // comes after the first chunk, when the other side cannot have the whole message.
    const Bytes message = messageOf(40);
    send(message, 1);
    iterate();
    feed(acknowledgementOf(1, Frame::kStatusComplete));
    iterate(2);
    // One pass before the acknowledgement, one with it and two after it give four chunks, so the
    // pass that takes it in sends a chunk too.
    EXPECT_EQ(dataFramesOf(written).size(), 4u);
    EXPECT_TRUE(link->isAwaiting());
    iterate(3100);
    EXPECT_EQ(dataFramesOf(written).size(), 8u) << "retried after its own time-out";
}

TEST_F(SingleLink, RepeatedCompleteBeforeTheNextMessageStartsIsIgnored) {
    send({0x30, 0x01}, 0);
    send({0x30, 0x02}, 0);
    iterate();
    // Both are queued before the next pass. The first ends the wait of message 1, and the second
    // must not be held over and end the wait of message 2, which the isAwaiting() check below
    // would show.
    link->putIncomingFrame(acknowledgementOf(1, Frame::kStatusComplete));
    link->putIncomingFrame(acknowledgementOf(1, Frame::kStatusComplete));
    iterate(2);
    const std::vector<TimedFrame> data = dataFramesOf(written);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[1].frame, frameOf({0xAA, 2, 2, 0, 0x30, 0x02}));
    EXPECT_TRUE(link->isAwaiting());
}

// An acknowledgement that comes in the very pass in which the send timer runs out, or just after
// the time-out decided to send again, finishes the message: it is not sent again.
TEST_F(SingleLink, CompleteAtTheTimeoutIsNotFollowedByAResend) {
    // Moves the acknowledgement through the time-out one millisecond at a time, since the exact
    // pass in which the timer runs out is not assumed.
    for (int delay = 2995; delay <= 3005; ++delay) {
        use(StartUp::Ready);
        written.clear();
        send({0x30, 0x06}, 3);
        iterate();
        iterate(delay);
        // The resend went out before the acknowledgement was fed, so this delay and the longer
        // ones are too late to test.
        if (written.size() > 1)
            break;
        feed(acknowledgementOf(1, Frame::kStatusComplete));
        iterate(10000);
        EXPECT_EQ(written.size(), 1u) << delay;
        EXPECT_FALSE(link->isAwaiting());
    }
}

// --- Receiving ---

struct ReceiveCase {
    std::string name;
    std::vector<Frame> frames;
    std::vector<Bytes> delivered;
    std::vector<Frame> acknowledgements;
};

std::vector<ReceiveCase> receiveCases() {
    const Bytes two = {0x30, 0xFE};
    const Bytes m13 = messageOf(13);
    const Bytes m25 = messageOf(25, 0x80);
    const Bytes m37 = messageOf(37, 0x10);
    const Bytes m100 = messageOf(100);
    const auto frames = [](uint8_t s, const Bytes& m) { return chunkFrames(s, m); };
    // Takes frames by index, so that a frame can be left out or repeated: {0, 2} loses the middle
    // chunk and {0, 1, 1} repeats the last one.
    const auto pick = [](const std::vector<Frame>& all, const std::vector<int>& order) {
        std::vector<Frame> picked;
        picked.reserve(order.size());
        for (int i : order)
            picked.push_back(all[size_t(i)]);
        return picked;
    };
    const auto join = [](std::vector<Frame> a, const std::vector<Frame>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The frames with the length byte of one of them changed, as a damaged wire changes it.
    const auto withLength = [](std::vector<Frame> all, int index, uint8_t length) {
        // Byte 2 is the message length. Setting it to 36 in the chunk at offset 24 makes that
        // chunk look like the last one, as 24 + 12 = 36, although the first chunk announced 100.
        all[size_t(index)].bytes[2] = length;
        return all;
    };
    const Frame complete5 = acknowledgementOf(5, Frame::kStatusComplete);
    const Frame restart5 = acknowledgementOf(5, Frame::kStatusRestart);
    // A message sent again in full is delivered again, since a repeated number is not filtered
    // out. A repeated middle chunk is passed over without an answer. After a gap only the first
    // unexpected chunk is answered: with chunk 2 of the hundred bytes missing, chunk 3 brings the
    // restart and chunks 4 to 8 bring nothing. A chunk whose length differs from that of the first
    // also brings a restart, while a header that cannot be valid, such as length 0 or 101 or an
    // offset not below the length, brings no answer at all.
    return {
        {"one frame", frames(5, two), {two}, {complete5}},
        {"thirteen bytes in two frames", frames(5, m13), {m13}, {complete5}},
        {"hundred bytes in nine frames", frames(5, m100), {m100}, {complete5}},
        {"sent again after a lost acknowledgement",
         join(frames(5, m25), frames(5, m25)),
         {m25, m25},
         {complete5, complete5}},
        {"started again from the first chunk",
         join(pick(frames(5, m25), {0, 1}), frames(5, m25)),
         {m25},
         {complete5}},
        {"repeated last chunk after delivery",
         pick(frames(5, m13), {0, 1, 1}),
         {m13},
         {complete5, restart5}},
        {"repeated middle chunk", pick(frames(5, m37), {0, 1, 1, 2, 3}), {m37}, {complete5}},
        {"lost first chunk", pick(frames(5, m25), {1, 2}), {}, {restart5}},
        {"lost middle chunk", pick(frames(5, m25), {0, 2}), {}, {restart5}},
        {"lost middle chunk of a long message: one restart, not one per later chunk",
         pick(frames(5, m100), {0, 1, 3, 4, 5, 6, 7, 8}),
         {},
         {restart5}},
        {"sent again in full after a lost middle chunk",
         join(pick(frames(5, m100), {0, 1, 3, 4, 5, 6, 7, 8}), frames(5, m100)),
         {m100},
         {restart5, complete5}},
        {"a middle chunk shortened to end the message early",
         withLength(frames(5, m100), 2, 36),
         {},
         {restart5}},
        {"a middle chunk announcing a longer message",
         withLength(frames(5, m37), 1, 90),
         {},
         {restart5}},
        {"a last chunk announcing a longer message",
         withLength(frames(5, m37), 3, 40),
         {},
         {restart5}},
        {"a changed length does not spoil the message sent again",
         join(withLength(frames(5, m100), 2, 36), frames(5, m100)),
         {m100},
         {restart5, complete5}},
        {"a new number starts a new message",
         join(pick(frames(5, m25), {0}), join(frames(6, two), pick(frames(5, m25), {1}))),
         {two},
         {acknowledgementOf(6, Frame::kStatusComplete), restart5}},
        {"damaged headers are dropped",
         {frameOf({0xAA, 5, 0, 0, 1}),
          frameOf({0xAA, 5, 101, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
          frameOf({0xAA, 5, 101, 96, 1, 2, 3, 4, 5}), frameOf({0xAA, 5, 20, 20, 1}),
          frameOf({0xAA, 5, 2, 200, 1}), frameOf({0x00, 5, 2, 0, 1, 2}),
          frameOf({0xAC, 5, 2, 0, 1, 2})},
         {},
         {}},
    };
}

TEST_F(SingleLink, PutsChunksTogetherAndAcknowledges) {
    for (const ReceiveCase& c : receiveCases()) {
        use(StartUp::Ready);
        written.clear();
        feed(c.frames);
        EXPECT_EQ(LinkPair::takeAll(*link), c.delivered) << c.name;
        EXPECT_EQ(acknowledgements(), c.acknowledgements) << c.name;
        EXPECT_FALSE(link->isAwaiting()) << c.name;
        EXPECT_EQ(link->counters().messagesReceived, c.delivered.size()) << c.name;
        // Dropped frames count as well: the case with damaged headers feeds seven frames and
        // delivers no message.
        EXPECT_EQ(link->counters().framesIn, c.frames.size()) << c.name;
    }
}

TEST_F(SingleLink, DeliveredBufferHoldsZerosAfterTheMessage) {
    feed(chunkFrames(5, messageOf(100, 0x20)));
    feed(chunkFrames(6, messageOf(25, 0x90)));
    MessageBuffer buffer;
    // The filling shows which bytes takeMessage() writes. The 100-byte message is taken first into
    // the same buffer, so without zeroing its bytes would show behind the 25 bytes of the second.
    buffer.fill(0xEE);
    int length = 0;
    ASSERT_TRUE(link->takeMessage(buffer, &length));
    EXPECT_EQ(length, 100);
    ASSERT_TRUE(link->takeMessage(buffer, &length));
    EXPECT_EQ(length, 25);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 25), messageOf(25, 0x90));
    EXPECT_EQ(Bytes(buffer.begin() + 25, buffer.end()), Bytes(75, 0));
    EXPECT_FALSE(link->takeMessage(buffer));
    EXPECT_FALSE(link->hasMessage());
}

TEST_F(SingleLink, ChunkAfterTheReceiveTimeoutIsAnsweredWithRestartAndTheLastNumber) {
    struct Case {
        int gap;
        bool delivered;
    };
    // The 30 bytes are three chunks, and the second one comes a millisecond more than the gap
    // after the first. After the longer gap the beginning is forgotten, so the chunk at offset 12
    // brings a restart and the last chunk no second one.
    for (const Case c : std::vector<Case>{{2990, true}, {3010, false}}) {
        use(StartUp::Ready);
        written.clear();
        const std::vector<Frame> frames = chunkFrames(9, messageOf(30));
        feed(frames[0]);
        iterate(c.gap);
        feed(frames[1]);
        feed(frames[2]);
        EXPECT_EQ(link->hasMessage(), c.delivered) << c.gap;
        const Frame expected = c.delivered ? acknowledgementOf(9, Frame::kStatusComplete)
                                           : acknowledgementOf(9, Frame::kStatusRestart);
        EXPECT_EQ(acknowledgements(), std::vector<Frame>{expected}) << c.gap;
    }
}

// --- Message queues and lifecycle ---

TEST_F(SingleLink, RejectsMessagesThatCannotExistOnTheLink) {
    const Bytes message = messageOf(101);
    // Lengths from 1 to 100 and retries from 0 to 255 are accepted. Each call here breaks one
    // rule, and none of them may leave anything in the queue.
    EXPECT_FALSE(link->sendMessage(message.data(), 0, 0));
    EXPECT_FALSE(link->sendMessage(message.data(), 101, 0));
    EXPECT_FALSE(link->sendMessage(message, 0));
    EXPECT_FALSE(link->sendMessage(message.data(), 2, -1));
    EXPECT_FALSE(link->sendMessage(message.data(), 2, 256));
    EXPECT_FALSE(link->sendMessage(nullptr, 2, 0));
    EXPECT_FALSE(link->hasPendingWork());
    EXPECT_TRUE(link->sendMessage(message.data(), 100, 255));
    EXPECT_TRUE(link->hasPendingWork());
}

TEST_F(SingleLink, StartAndStopEmptyTheQueues) {
    int queued = 0;
    link->setMessageQueuedNotifier([&queued] { ++queued; });
    send({0x30, 0x01}, 0);
    send({0x30, 0x02}, 0);
    link->putIncomingFrame(chunkFrame(4, {0x50, 0x01}, 0));
    // A bare step(), without iterate(), leaves the frames it queued in the link. It also takes the
    // first message, which uses up number 1, while the frame put in next stays unread.
    link->step();
    link->putIncomingFrame(chunkFrame(5, {0x50, 0x02}, 0));
    EXPECT_EQ(queued, 2);
    ASSERT_TRUE(link->hasMessage());
    ASSERT_TRUE(link->hasOutgoingFrame());

    // Everything is occupied at this point: a received message, outgoing frames, an unread
    // incoming frame and a message not yet begun.
    link->start();
    EXPECT_FALSE(link->hasMessage());
    EXPECT_FALSE(link->hasOutgoingFrame());
    iterate(5000);
    EXPECT_FALSE(link->hasMessage()) << "the incoming frame was emptied";
    EXPECT_TRUE(written.empty()) << "both messages were emptied";

    send({0x30, 0x03}, 0);
    send({0x30, 0x04}, 0);
    // The pass in feed() also starts the first of the two messages, so stop() finds only the
    // second still queued.
    feed(chunkFrames(6, {0x50, 0x03}));
    link->stop();
    EXPECT_FALSE(link->hasMessage());
    iterate(5000);
    const std::vector<TimedFrame> data = dataFramesOf(written);
    ASSERT_EQ(data.size(), 1u) << "only the message already taken";
    EXPECT_EQ(data[0].frame.sequence(), 2) << "numbering goes on after a restart";
}

TEST_F(SingleLink, FlushEmptiesBothFrameQueues) {
    send({0x30, 0x01}, 0);
    // Leaves the data frame in the outgoing queue, and the frame put in afterwards stays in the
    // incoming one. Flushing must lose both.
    link->step();
    link->putIncomingFrame(chunkFrame(3, {0x50, 0x01}, 0));
    link->flushFrames();
    EXPECT_FALSE(link->hasOutgoingFrame());
    iterate();
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(link->hasMessage());
}

// A link worker that sleeps until the next timer falls due, rather than waking every
// millisecond, still resends and gives up on time.
TEST_F(SingleLink, SleepingUntilTheNextTimeoutKeepsTheTimeouts) {
    EXPECT_FALSE(link->millisecondsUntilTimeout());
    send({0x30, 0x01}, 1);
    for (int sending = 0; sending < 2; ++sending) {
        while (link->hasPendingWork())
            iterate();
        EXPECT_EQ(dataFramesOf(written).size(), size_t(sending) + 1);
        const std::optional<uint32_t> wait = link->millisecondsUntilTimeout();
        ASSERT_TRUE(wait);
        // iterate() moved the clock on after its last tick, so the wait counts from one
        // millisecond ago. With the clock at 1005 and a wait of 3000 the timer is due at 4004, and
        // the clock is set to 4003: the first tick must do nothing, the one after the advance must
        // fire.
        clock.set(clock.milliseconds() - 1 + *wait - 1);
        link->tick();
        EXPECT_FALSE(link->hasPendingWork());
        clock.advance(1);
        link->tick();
        EXPECT_TRUE(link->hasPendingWork());
    }
    // The second time-out leaves no retry, so this work gives the message up without writing a
    // frame, and no timer is left running.
    while (link->hasPendingWork())
        iterate();
    EXPECT_EQ(dataFramesOf(written).size(), 2u);
    EXPECT_FALSE(link->isAwaiting());
    EXPECT_FALSE(link->millisecondsUntilTimeout());
}

// --- Two links back to back ---

TEST(FramedLinkPair, SequenceNumberWrapsFrom255To0) {
    LinkPair pair;
    for (int i = 0; i < 260; ++i)
        ASSERT_TRUE(pair.client.sendMessage(Bytes{0x30, uint8_t(i)}, 0));
    // The first wait of the client's link, then four passes for each message and its
    // acknowledgement.
    pair.run(3000 + 260 * 4);

    std::vector<int> numbers;
    for (const TimedFrame& f : pair.clientFrames())
        numbers.push_back(f.frame.sequence());
    ASSERT_EQ(numbers.size(), 260u);
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], int((i + 2) % 256)) << i;
    EXPECT_EQ(LinkPair::takeAll(pair.device).size(), 260u);
}

// Requests of the lengths the program builds, answers up to 100 bytes (a full data block),
// everything with enough retries: every request reaches the logger whole, every answer comes
// back whole, and nothing damaged is ever delivered.
TEST(FramedLinkPair, EveryRequestGetsItsAnswerDespiteLostAndRepeatedFrames) {
    const std::vector<int> requestLengths = {2, 6, 12, 13, 23};
    const std::vector<int> answerLengths = {100, 2, 25, 13, 12, 40, 7};
    // Built from the index alone, so that the receiving side can rebuild it from byte 1 and
    // compare every byte. Request 7 has 12 bytes: 0x30, 7, then 23 to 32. The lengths must be at
    // least 2 for the two bytes set here.
    const auto request = [&](int i) {
        Bytes r = messageOf(requestLengths[size_t(i) % requestLengths.size()], uint8_t(i * 3));
        r[0] = 0x30;
        r[1] = uint8_t(i);
        return r;
    };
    const auto answer = [&](int i) {
        Bytes a = messageOf(answerLengths[size_t(i) % answerLengths.size()], uint8_t(i * 7));
        a[0] = 0x50;
        a[1] = uint8_t(i);
        return a;
    };
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        LinkPair pair(seed);
        pair.setFaults({0.05, 0.01, 0});
        const int count = 80;
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(pair.client.sendMessage(request(i), 10));

        // Sets, because a request whose acknowledgement is lost is sent and delivered again, and
        // is then answered again. What counts is that each index turns up at least once.
        std::set<int> requested;
        std::set<int> answered;
        // Ends as soon as all answers are in. The limit only keeps a stuck link from running for
        // ever.
        for (int iteration = 0; iteration < 2'000'000 && int(answered.size()) < count;
             ++iteration) {
            pair.iterate();
            for (const Bytes& r : LinkPair::takeAll(pair.device)) {
                ASSERT_LT(r[1], count);
                ASSERT_EQ(r, request(r[1])) << "seed " << seed;
                requested.insert(r[1]);
                ASSERT_TRUE(pair.device.sendMessage(answer(r[1]), 10));
            }
            for (const Bytes& a : LinkPair::takeAll(pair.client)) {
                ASSERT_LT(a[1], count);
                ASSERT_EQ(a, answer(a[1])) << "seed " << seed;
                answered.insert(a[1]);
            }
        }
        EXPECT_EQ(requested.size(), size_t(count)) << "seed " << seed;
        EXPECT_EQ(answered.size(), size_t(count)) << "seed " << seed;
    }
}

// Flipped bits can make any frame out of any other; the links stay within their buffers and,
// once the wire is clean again, carry messages as before.
TEST(FramedLinkPair, RecoversAfterDamagedFrames) {
    LinkPair pair(7);
    pair.setFaults({0.02, 0.02, 0.2});
    for (int i = 0; i < 40; ++i) {
        // The remainder is taken before the addition, so both lengths stay within 1 to 100: for i
        // = 3 they are 12 and 89.
        pair.client.sendMessage(messageOf(1 + i * 37 % 100, uint8_t(i)), 1);
        pair.device.sendMessage(messageOf(100 - i * 37 % 100, uint8_t(i)), 1);
    }
    // Long enough to empty the queues even if nothing gets through: 40 messages with two sendings
    // of about 3 seconds each take about 240 seconds.
    pair.run(300'000);
    MessageBuffer buffer;
    int length = 0;
    // Only the lengths are checked. The 4 header and 12 message bytes fill the frame and leave no
    // room for a checksum, so a changed message byte can be delivered unnoticed.
    for (FramedLink* link : {&pair.client, &pair.device})
        while (link->takeMessage(buffer, &length))
            ASSERT_TRUE(length >= 1 && length <= 100);

    pair.setFaults({});
    // Lets the waits and half-received messages from the damaged phase run out before the final
    // exchange.
    pair.run(300'000);
    ASSERT_TRUE(pair.client.sendMessage(messageOf(23), 0));
    ASSERT_TRUE(pair.device.sendMessage(messageOf(100), 0));
    // With no retries and far less time than a time-out, both messages must arrive at the first
    // sending. The comparisons also fail if anything is left over from before.
    pair.run(100);
    EXPECT_EQ(LinkPair::takeAll(pair.device), std::vector<Bytes>{messageOf(23)});
    EXPECT_EQ(LinkPair::takeAll(pair.client), std::vector<Bytes>{messageOf(100)});
}

} // namespace
