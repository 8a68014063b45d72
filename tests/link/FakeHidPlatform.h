#pragma once

// A platform of made-up HID interfaces for the logger search and notice tests: it logs every
// call in order and plays back scripted reads.

#include "link/hid/HidPlatform.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

struct FakeInterface {
    QString path;
    std::optional<HidAttributes> attributes; // none: the attributes cannot be read
    bool openable = true;
    bool outOfMemory = false;  // the query throws std::bad_alloc
    bool accessDenied = false; // opens for reading and writing fail for lack of rights
};

struct FakeRead {
    HidReadResult result = HidReadResult::TimedOut;
    HidReport report{};
};

class FakeHidPlatform : public HidPlatform {
public:
    std::vector<FakeInterface> interfaces;
    HidCapabilities capabilities{17, 17};
    bool readWriteOpenable = true;
    std::deque<FakeRead> reads;     // played back by read handles, then TimedOut
    std::vector<HidReport> written; // what write handles took
    std::vector<QString> calls;     // "query P", "read P", "cancel read P", "close query P", ...
    std::function<void(const QString& call)> onCall; // runs as each call is logged
    QObject* receiver = nullptr;
    int listings = 0;

    QStringList listInterfaces() override {
        ++listings;
        QStringList paths;
        for (const FakeInterface& fake : interfaces)
            paths.append(fake.path);
        return paths;
    }

    std::shared_ptr<HidHandle> openForQuery(const QString& path) override {
        log(QStringLiteral("query ") + path);
        const FakeInterface* fake = find(path);
        if (fake && fake->outOfMemory)
            throw std::bad_alloc();
        if (!fake || !fake->openable)
            return nullptr;
        return std::make_shared<Handle>(*this, QStringLiteral("query"), path, fake->attributes);
    }
    std::shared_ptr<HidHandle> openForRead(const QString& path) override {
        return openIo(QStringLiteral("read"), path);
    }
    std::shared_ptr<HidHandle> openForWrite(const QString& path) override {
        return openIo(QStringLiteral("write"), path);
    }
    HidAccess accessOf(const QString& path) override {
        log(QStringLiteral("access ") + path);
        const FakeInterface* fake = find(path);
        return fake && fake->accessDenied ? HidAccess::Denied : HidAccess::Granted;
    }
    void watchDevices(QObject* target) override { receiver = target; }

    void log(const QString& call) {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    // The calls logged since the last take.
    std::vector<QString> takeCalls() { return std::exchange(calls, {}); }

private:
    class Handle : public HidHandle {
    public:
        Handle(FakeHidPlatform& platform, const QString& kind, const QString& path,
               std::optional<HidAttributes> attributes)
            : platform_(platform), kind_(kind), path_(path), attributes_(attributes) {}
        QString path() const override { return path_; }
        std::optional<HidAttributes> attributes() override { return attributes_; }
        std::optional<HidCapabilities> capabilities() override { return platform_.capabilities; }
        HidReadResult read(HidReport& report, int) override {
            if (closed_ || platform_.reads.empty())
                return closed_ ? HidReadResult::Gone : HidReadResult::TimedOut;
            const FakeRead next = platform_.reads.front();
            platform_.reads.pop_front();
            report = next.report;
            return next.result;
        }
        HidWriteResult write(const HidReport& report, int) override {
            if (closed_)
                return HidWriteResult::Gone;
            platform_.written.push_back(report);
            return HidWriteResult::Written;
        }
        void cancel() override { platform_.log(QStringLiteral("cancel ") + name()); }
        void clearCancel() override { platform_.log(QStringLiteral("clear ") + name()); }
        void close() override {
            closed_ = true;
            platform_.log(QStringLiteral("close ") + name());
        }

    private:
        QString name() const { return kind_ + u' ' + path_; }

        FakeHidPlatform& platform_;
        QString kind_;
        QString path_;
        std::optional<HidAttributes> attributes_;
        bool closed_ = false;
    };

    const FakeInterface* find(const QString& path) const {
        for (const FakeInterface& fake : interfaces) {
            if (fake.path == path)
                return &fake;
        }
        return nullptr;
    }

    std::shared_ptr<HidHandle> openIo(const QString& kind, const QString& path) {
        log(kind + u' ' + path);
        const FakeInterface* fake = find(path);
        if (!readWriteOpenable || !fake || fake->accessDenied)
            return nullptr;
        return std::make_shared<Handle>(*this, kind, path, std::nullopt);
    }
};
