#pragma once

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

class DeviceNoticePoster;

// How long a socket whose connection ended waits before it is tried again: the first time,
// then twice as long each time it does not answer, up to the longest.
struct SimSocketRetryDelays {
    int firstMs = 1000;
    // A socket that never answers is tried no more often than this.
    int longestMs = 4000;
};

// Follows the simulator directory: a socket that appears is posted as an arrival, one that
// disappears as a removal. A socket made anew at the same path (a simulator that ended, and
// another that took its name) is both: the logger that was there is gone, and the new one is
// tried. A connection that ended, or a socket that did not answer, while the socket stays is
// an unplug: its path is posted as an arrival again later, ever less often up to a bound, so
// that a logger that lets this host go (it serves one host) is found once it answers again.
// Lives on the thread that follows device notices, which must run an event loop.
class SimSocketDirectoryWatcher : public QObject {
public:
    // Connections tell how they went through connectionPoster, from any thread: an arrival is
    // a logger that answered, a removal one that ended or did not answer. Null: a poster of
    // its own.
    SimSocketDirectoryWatcher(const QString& directory, std::shared_ptr<DeviceNoticePoster> poster,
                              std::shared_ptr<DeviceNoticePoster> connectionPoster = nullptr,
                              SimSocketRetryDelays delays = {});
    ~SimSocketDirectoryWatcher() override;
    SimSocketDirectoryWatcher(const SimSocketDirectoryWatcher&) = delete;
    SimSocketDirectoryWatcher& operator=(const SimSocketDirectoryWatcher&) = delete;

    const std::shared_ptr<DeviceNoticePoster>& connectionPoster() const {
        return connectionPoster_;
    }

    // Posts the differences between the sockets there now and those seen last.
    void rescan();

protected:
    bool event(QEvent* event) override;

private:
    struct Socket {
        QString path;
        // The file itself, so that one made anew is told from the one before: a file system may
        // give the new file the number the old one had, but not the time it was made.
        uint64_t inode = 0;
        int64_t madeSeconds = 0;
        int64_t madeNanoseconds = 0;
        bool operator==(const Socket&) const = default;
    };
    struct Retry {
        Socket socket;
        int nextDelayMs = 0;
        // The timer that will try the socket again; 0 while none waits.
        std::uint64_t pendingTimer = 0;
    };
    static QList<Socket> socketsIn(const QString& directory);
    const Socket* seenSocket(const QString& path) const;
    void scheduleRetry(const QString& path);
    void retry(const QString& path, std::uint64_t timer);
    void forgetChangedRetries();

    QString directory_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    std::shared_ptr<DeviceNoticePoster> connectionPoster_;
    SimSocketRetryDelays delays_;
    QFileSystemWatcher watcher_;
    // A handful of sockets at most: a list is all it takes.
    QList<Socket> sockets_;
    // The sockets whose connection ended, by path.
    std::map<QString, Retry> retries_;
    std::uint64_t lastTimer_ = 0;
};
