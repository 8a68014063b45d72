#include "../protocol/ConnectionHarness.h"
#include "HeapGauge.h"
#include "RequestRules.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "settings/conversations/AlarmConversation.h"
#include "settings/conversations/ErrorsConversation.h"
#include "settings/conversations/IntervalConversation.h"
#include "settings/conversations/PropertiesConversation.h"
#include "settings/conversations/StopLogConversation.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

// A day of a logger that logs every second, against the client's connection on the manual
// clock, over a wire that loses, doubles and damages frames; the logger is pulled out once at a
// random moment of every hour and comes back, and a settings dialog talks to it now and then.

namespace {

constexpr uint32_t kHourMs = 3'600'000;
constexpr uint32_t kMinuteMs = 60'000;
// What the heap may hold at the end beyond the log: the allocator's caches and the link's and
// logger's queues, which do not grow with time.
constexpr int64_t kHeapSlackBytes = int64_t{256} * 1024;

// The virtual hours of the run: a day, unless TAVRIX_SOAK_HOURS says otherwise (the sanitizer
// build runs a shorter span, see tests/CMakeLists.txt). None when it says something else than a
// whole number of hours above 0.
std::optional<int> soakHours() {
    const char* text = std::getenv("TAVRIX_SOAK_HOURS");
    if (!text)
        return TAVRIX_SOAK_DEFAULT_HOURS;
    const char* end = text + std::strlen(text);
    int hours = 0;
    const auto [stop, error] = std::from_chars(text, end, hours);
    if (error != std::errc{} || stop != end || hours <= 0)
        return std::nullopt;
    return hours;
}

constexpr const char* kBadSoakHours = "TAVRIX_SOAK_HOURS takes a whole number of hours above 0";

// A settings dialog's conversation as the dialog would open it.
using ConversationMaker =
    std::function<std::unique_ptr<SettingsConversation>(RequestSink&, DeviceConnection&)>;

template <class Conversation> ConversationMaker makerOf() {
    return [](RequestSink& requests, DeviceConnection& connection) {
        return std::make_unique<Conversation>(requests, connection);
    };
}

// The dialogs a user opens while the logger logs, in turn; none of them changes a setting.
const std::vector<ConversationMaker>& dialogsInTurn() {
    static const std::vector<ConversationMaker> kMakers = {
        makerOf<ErrorsConversation>(), makerOf<AlarmConversation>(),
        makerOf<PropertiesConversation>(), makerOf<StopLogConversation>(),
        makerOf<IntervalConversation>()};
    return kMakers;
}

// What happens in one hour, in milliseconds from the run's start.
struct HourPlan {
    uint32_t unplugAt = 0;
    uint32_t replugAt = 0;
    uint32_t dialogAt = 0;
    uint32_t dialogClosesAt = 0;
};

std::vector<HourPlan> planHours(int hours, uint64_t seed) {
    std::mt19937_64 random(seed); // the standard fixes its sequence, so a run repeats anywhere
    const auto within = [&random](uint32_t span) { return uint32_t(random() % span); };
    std::vector<HourPlan> plans;
    for (int hour = 0; hour < hours; ++hour) {
        const uint32_t start = uint32_t(hour) * kHourMs;
        HourPlan plan;
        // Out for 1 to 90 s, back within the hour.
        const uint32_t out = 1000 + within(89'000);
        plan.unplugAt = start + within(kHourMs - out);
        plan.replugAt = plan.unplugAt + out;
        // Open for 5 to 60 s.
        const uint32_t open = 5000 + within(55'000);
        plan.dialogAt = start + within(kHourMs - open);
        plan.dialogClosesAt = plan.dialogAt + open;
        plans.push_back(plan);
    }
    return plans;
}

struct SoakFigures {
    uint64_t messagesToLogger = 0;
    uint64_t messagesFromLogger = 0;
    uint64_t resends = 0;
    uint64_t givenUp = 0;
    uint64_t framesOnWire = 0;
    int dataRequests = 0;
    int reRequests = 0; // data requests again within one connection's download
    int resumes = 0;    // downloads after a re-plug that went on from the log's end
    int unplugs = 0;
    int dialogs = 0;
    int dropped = 0;
    int duplicated = 0;
    int damaged = 0;
    int64_t logBytes = 0;
    int logRows = 0;
    std::optional<int64_t> peakHeapGrowth;
    std::optional<int64_t> logFootprint; // what the log took on the heap: raw text and rows
    double wallSeconds = 0;
};

// The run: the connection harness's loop driven hour by hour, with the plan's events at their
// moments, every request and message seen by the rules, the heap sampled every minute.
class SoakRun {
public:
    SoakRun(const SimLoggerConfig& config, const SimFaultRates& faults, uint64_t seed)
        : h_(config), seed_(seed) {
        h_.loop.setFaults(faults, seed);
        h_.loop.wire.setKeepsHistory(false);
        h_.intercept = [this](const MessageBuffer& message) {
            takeRequests();
            rules_.message(message, h_.connection.protocolKind());
            return conversation_ ? conversation_->handleMessage(message) : true;
        };
    }

    void run(int hours) {
        const auto wallStart = std::chrono::steady_clock::now();
        heapStart_ = heapInUse();
        const std::vector<HourPlan> plans = planHours(hours, seed_);
        const uint32_t end = uint32_t(hours) * kHourMs;
        uint32_t nextSample = 0;
        for (const HourPlan& plan : plans) {
            std::vector<std::pair<uint32_t, std::function<void()>>> events = {
                {plan.unplugAt, [this] { unplug(); }},
                {plan.replugAt, [this] { replug(); }},
                {plan.dialogAt, [this] { openDialog(); }},
                {plan.dialogClosesAt, [this] { closeDialog(); }}};
            std::stable_sort(events.begin(), events.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [at, event] : events) {
                runTo(at, nextSample);
                event();
            }
        }
        runTo(end, nextSample);
        closeDialog();
        takeRequests();
        sampleHeap();
        figures_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        collectFigures();
    }

    // Lets the log go and counts what that gave back to the heap: the log's own size there.
    void measureLogFootprint() {
        const std::optional<int64_t> before = heapInUse();
        Log* log = h_.connection.deviceLog();
        if (!before || !log)
            return;
        const QString title = log->title();
        h_.connection.forgetLog(log);
        h_.logs.remove(title);
        figures_.logFootprint = *before - *heapInUse();
    }

    ConnectionHarness& harness() { return h_; }
    const RequestRules& rules() const { return rules_; }
    const SoakFigures& figures() const { return figures_; }
    const std::vector<std::string>& resumeFaults() const { return resumeFaults_; }

private:
    void runTo(uint32_t at, uint32_t& nextSample) {
        while (h_.loop.clock.milliseconds() < at) {
            const uint32_t now = h_.loop.clock.milliseconds();
            const uint32_t until = std::min(at, nextSample);
            if (until > now)
                h_.run(until - now);
            takeRequests();
            if (h_.loop.clock.milliseconds() >= nextSample) {
                sampleHeap();
                nextSample += kMinuteMs;
            }
        }
    }

    void unplug() {
        closeDialog(); // the window closes the open dialog when its logger goes
        h_.loop.wire.setConnected(false);
        h_.connection.handleNotice(Notice::NoLogger);
        ++figures_.unplugs;
    }

    void replug() {
        h_.loop.wire.setConnected(true);
        h_.loop.host.start();
        rules_.connectionStarted();
        firstDataRequestOfConnection_ = true;
        h_.connection.handleNotice(Notice::LoggerOpened);
    }

    void openDialog() {
        if (!h_.connection.isIdentified())
            return;
        const auto& makers = dialogsInTurn();
        takeRequests();
        conversation_ = makers[size_t(figures_.dialogs) % makers.size()](h_, h_.connection);
        rules_.conversationOpened();
        conversation_->open();
        ++figures_.dialogs;
    }

    void closeDialog() {
        takeRequests();
        conversation_.reset();
    }

    // Each request the harness sent since the last look, in order, then forgotten: a day's
    // requests would otherwise pile up in the harness.
    void takeRequests() {
        for (const Request& request : h_.requests) {
            rules_.request(request);
            noteDataRequest(request);
        }
        h_.requests.clear();
        // The test's record of the texts shown, not the client's: a day of them would count as
        // the client's heap.
        h_.observer.states.clear();
    }

    void noteDataRequest(const Request& request) {
        if (request.bytes[0] != MessageClass::kReadRequest || request.bytes[1] != ReadCode::kData)
            return;
        ++figures_.dataRequests;
        const uint32_t offset = uint32_t(request.bytes[2] | request.bytes[3] << 8 |
                                         request.bytes[4] << 16 | request.bytes[5] << 24);
        const Log* log = h_.connection.deviceLog();
        if (log && offset != uint32_t(log->rawSize()))
            resumeFault("data request at " + std::to_string(offset) + " with the log at " +
                        std::to_string(log->rawSize()));
        if (!std::exchange(firstDataRequestOfConnection_, false))
            ++figures_.reRequests;
        else if (offset > 0)
            ++figures_.resumes;
    }

    void resumeFault(const std::string& what) {
        if (resumeFaults_.size() < 20)
            resumeFaults_.push_back(what);
    }

    // The simulated logger's files are in the same heap; they are not the client's.
    int64_t loggerFileBytes() const {
        int64_t bytes = 0;
        for (const SimLogFile& file : h_.loop.logger.memory().files())
            bytes += file.bytes.capacity();
        return bytes;
    }

    void sampleHeap() {
        const std::optional<int64_t> now = heapInUse();
        if (!now || !heapStart_)
            return;
        const int64_t growth = *now - loggerFileBytes() - *heapStart_;
        figures_.peakHeapGrowth = std::max(figures_.peakHeapGrowth.value_or(0), growth);
    }

    void collectFigures() {
        const FramedLink::Counters& link = h_.loop.host.counters();
        figures_.messagesToLogger = link.messagesSent;
        figures_.messagesFromLogger = link.messagesReceived;
        figures_.resends = link.resends;
        figures_.givenUp = link.givenUp;
        figures_.framesOnWire = link.framesOut + link.framesIn;
        figures_.dropped = h_.loop.faults.droppedCount();
        figures_.duplicated = h_.loop.faults.duplicatedCount();
        figures_.damaged = h_.loop.faults.corruptedCount();
        if (const Log* log = h_.connection.deviceLog()) {
            figures_.logBytes = log->rawSize();
            figures_.logRows = log->rowCount();
        }
    }

    ConnectionHarness h_;
    uint64_t seed_;
    RequestRules rules_;
    std::unique_ptr<SettingsConversation> conversation_;
    bool firstDataRequestOfConnection_ = true;
    std::optional<int64_t> heapStart_;
    SoakFigures figures_;
    std::vector<std::string> resumeFaults_;
};

void printFigures(int hours, const SoakFigures& f) {
    std::printf("soak: %d virtual hours in %.1f s of wall time\n", hours, f.wallSeconds);
    std::printf("soak: messages %llu to the logger, %llu from it; %llu resent, %llu given up; "
                "%llu frames on the wire\n",
                static_cast<unsigned long long>(f.messagesToLogger),
                static_cast<unsigned long long>(f.messagesFromLogger),
                static_cast<unsigned long long>(f.resends),
                static_cast<unsigned long long>(f.givenUp),
                static_cast<unsigned long long>(f.framesOnWire));
    std::printf("soak: wire faults: %d frames lost, %d doubled, %d damaged\n", f.dropped,
                f.duplicated, f.damaged);
    std::printf("soak: %d data requests, %d of them again within a download, %d resumes after "
                "%d unplugs; %d dialogs\n",
                f.dataRequests, f.reRequests, f.resumes, f.unplugs, f.dialogs);
    std::printf("soak: log %lld bytes, %d rows\n", static_cast<long long>(f.logBytes), f.logRows);
    if (f.peakHeapGrowth) {
        const double raw = f.logBytes > 0 ? double(f.logBytes) : 1.0;
        std::printf("soak: peak heap growth of the client %lld bytes (%.2f x the log's raw "
                    "text)\n",
                    static_cast<long long>(*f.peakHeapGrowth), double(*f.peakHeapGrowth) / raw);
        if (f.logFootprint)
            std::printf("soak: the log itself on the heap %lld bytes (%.2f x its raw text)\n",
                        static_cast<long long>(*f.logFootprint), double(*f.logFootprint) / raw);
    } else
        std::printf("soak: heap growth not measured in this build\n");
    std::fflush(stdout);
}

// The whole hours the logger logs before its memory is full: 18 from empty.
int loggingHours(int hours) {
    return std::min(hours, SimLogMemory::kCapacity / 3600);
}

SimLoggerConfig loggerLoggingEverySecond() {
    SimLoggerConfig config;
    config.model = QStringLiteral("QM-05");
    config.name = QStringLiteral("Cold store");
    config.serialNumber = QStringLiteral("QM-2412-0007");
    config.intervalSeconds = 1;
    config.speed = 1;
    config.logging = true;
    return config;
}

// The run's file of the logger, once the client has caught up with it. The logger stops by
// itself once its memory is full (64,900 records, 18 h 1 min 40 s at one a second); the client
// then holds the finished file with its closing rows. A shorter span ends while it logs.
const SimLogFile* caughtUpFile(ConnectionHarness& h, int hours) {
    const SimLogMemory& memory = h.loop.logger.memory();
    if (memory.files().empty())
        return nullptr;
    const SimLogFile& file = memory.files().back();
    const bool filled = int64_t(hours) * 3600 >= SimLogMemory::kCapacity;
    EXPECT_EQ(memory.isFull(), filled);
    EXPECT_EQ(file.finished, filled);
    if (filled) {
        EXPECT_EQ(file.records, SimLogMemory::kCapacity);
    }
    EXPECT_EQ(h.loop.logger.isLogging(), !filled);
    // Still logging: the download catches up with what the logger wrote last.
    const bool caughtUp = h.runUntil(
        [&] {
            const Log* log = h.connection.deviceLog();
            return log && log->rawSize() >= file.bytes.size();
        },
        5 * kMinuteMs);
    return caughtUp ? &file : nullptr;
}

// What every day of the soak shows, whatever the wire did: nothing asked for again that a flag
// forbids, and each data request asked from the log's end.
void expectRequestsSound(const SoakRun& run) {
    EXPECT_EQ(run.rules().breaches(), std::vector<std::string>{});
    EXPECT_EQ(run.resumeFaults(), std::vector<std::string>{});
}

// And, once the log has been measured: each rule had its occasion, the downloads went on after
// the unplugs, and the client's heap grew by its log and nothing else.
void expectSoundDay(const SoakRun& run, int hours) {
    // Each rule had its occasion: a rule that never applied proves nothing.
    const RequestRules::Applied& applied = run.rules().applied();
    EXPECT_GE(applied.nameRead, hours);
    EXPECT_GE(applied.serialRead, hours);
    EXPECT_GE(applied.downloadsBegun, loggingHours(hours));
    EXPECT_GE(applied.passwordsRead, hours / 5 - 1);
    const SoakFigures& figures = run.figures();
    EXPECT_GT(figures.resumes, 0);
    EXPECT_GT(figures.resends, 0u);
    if (figures.peakHeapGrowth) {
        // Everything the run left on the heap beyond the log: a leak grows it hour by hour.
        ASSERT_TRUE(figures.logFootprint);
        EXPECT_LE(*figures.peakHeapGrowth - *figures.logFootprint, kHeapSlackBytes);
    }
}

QByteArray heldBytes(const ConnectionHarness& h) {
    const Log* log = h.connection.deviceLog();
    return log ? QByteArray(log->rawData(), log->rawSize()) : QByteArray();
}

// Frames lost and doubled cost time, never a byte: the client holds the logger's file byte for
// byte, with every row.
TEST(Soak, ADayOverAWireThatLosesAndDoublesFramesEndsWithTheLoggersFile) {
    Language::setIndex(Language::kEnglish);
    const std::optional<int> soakSpan = soakHours();
    ASSERT_TRUE(soakSpan) << kBadSoakHours;
    const int hours = *soakSpan;
    SoakRun run(loggerLoggingEverySecond(), {0.05, 0.01, 0}, 20241225);
    run.run(hours);
    expectRequestsSound(run);
    ConnectionHarness& h = run.harness();
    const SimLogFile* file = caughtUpFile(h, hours);
    ASSERT_TRUE(file);
    EXPECT_TRUE(heldBytes(h) == file->bytes)
        << "log " << heldBytes(h).size() << " bytes, logger's file " << file->bytes.size();
    EXPECT_EQ(h.connection.deviceLog()->rowCount(), file->records);
    EXPECT_EQ(h.logs.count(), 1) << "one log went on across the unplugs";
    run.measureLogFootprint();
    printFigures(hours, run.figures());
    expectSoundDay(run, hours);
}

// The link has no checksum: a damaged frame whose flipped bit turns a digit into another digit
// cannot be told from a sound one and reaches the log. Everything else is caught (a damaged
// length or offset, a control byte, a row unlike the log's): the log has the file's length and
// every row, every byte in its place, no byte the logger's CSV never holds, only digits differ,
// and no more of them than frames were damaged.
TEST(Soak, ADayOverAWireThatAlsoDamagesFramesDiffersOnlyWhereAFrameWasDamaged) {
    Language::setIndex(Language::kEnglish);
    const std::optional<int> soakSpan = soakHours();
    ASSERT_TRUE(soakSpan) << kBadSoakHours;
    const int hours = *soakSpan;
    SoakRun run(loggerLoggingEverySecond(), {0.05, 0.01, 0.001}, 20241226);
    run.run(hours);
    expectRequestsSound(run);
    ConnectionHarness& h = run.harness();
    const SimLogFile* file = caughtUpFile(h, hours);
    ASSERT_TRUE(file);
    const QByteArray held = heldBytes(h);
    ASSERT_EQ(held.size(), file->bytes.size());
    int differing = 0;
    int foreign = 0;
    int notDigits = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (qsizetype i = 0; i < held.size(); ++i) {
        const auto byte = uint8_t(held[i]);
        foreign += byte == '\r' || byte == '\n' || (byte >= 0x20 && byte != 0x7F) ? 0 : 1;
        if (held[i] == file->bytes[i])
            continue;
        ++differing;
        notDigits += isDigit(held[i]) && isDigit(file->bytes[i]) ? 0 : 1;
    }
    std::printf("soak: %d bytes of the log differ from the logger's file\n", differing);
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(notDigits, 0);
    const SoakFigures& figures = run.figures();
    EXPECT_GT(figures.damaged, 0);
    EXPECT_LE(differing, figures.damaged);
    EXPECT_EQ(h.connection.deviceLog()->rowCount(), file->records);
    EXPECT_EQ(h.logs.count(), 1) << "one log went on across the unplugs";
    run.measureLogFootprint();
    printFigures(hours, run.figures());
    expectSoundDay(run, hours);
}

} // namespace
