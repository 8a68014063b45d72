#include "sim/SimSocketServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// The logger's socket as hosts see it: the greeting, 17-byte reports both ways, one host at a
// time, and the socket gone when unplugged.

namespace {

using Bytes = std::vector<uint8_t>;

int connectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Serves while reading from the host's end until count bytes came or the end of the stream.
Bytes readFrom(SimSocketServer& server, int fd, size_t count) {
    Bytes bytes;
    for (int turn = 0; turn < 500 && bytes.size() < count; ++turn) {
        server.service(2);
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 2) <= 0)
            continue;
        uint8_t buffer[256];
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, count - bytes.size()), 0);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool serveUntil(SimSocketServer& server, const std::function<bool()>& done) {
    for (int turn = 0; turn < 500; ++turn) {
        server.service(2);
        if (done())
            return true;
    }
    return false;
}

class SimSocketServerTest : public ::testing::Test {
protected:
    QTemporaryDir directory;
    QString folder = directory.filePath("sim");
    SimSocketServer server{folder, "bench", std::chrono::milliseconds(5)};

    void SetUp() override {
        QString error;
        ASSERT_TRUE(server.listen(&error)) << error.toStdString();
    }
};

TEST_F(SimSocketServerTest, GreetsAndCarriesFramesBothWays) {
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const int host = connectTo(folder + "/bench.sock");
    ASSERT_GE(host, 0);
    EXPECT_EQ(readFrom(server, host, 8), (Bytes{'H', 'S', 'I', 'M', 0x71, 0x04, 0xF0, 0xFF}));
    EXPECT_TRUE(server.isConnected());

    // A report with another id than 0 is not the logger's; the next one is.
    Bytes reports(17, 0);
    reports[0] = 1;
    reports[1] = 0xAA;
    Bytes good(17, 0);
    good[1] = 0xAA;
    good[2] = 7;
    good[5] = 0x30;
    reports.insert(reports.end(), good.begin(), good.end());
    ASSERT_EQ(::send(host, reports.data(), 20, 0), 20); // in two pieces
    ASSERT_EQ(::send(host, reports.data() + 20, reports.size() - 20, 0),
              ssize_t(reports.size() - 20));
    Frame frame;
    ASSERT_TRUE(serveUntil(server, [&] { return server.receiveFrame(frame); }));
    EXPECT_EQ(frame.bytes[0], 0xAA);
    EXPECT_EQ(frame.bytes[1], 7);
    EXPECT_EQ(frame.bytes[4], 0x30);
    EXPECT_FALSE(server.receiveFrame(frame));

    server.sendFrame(Frame::acknowledgement(7, 3));
    const Bytes sent = readFrom(server, host, 17);
    ASSERT_EQ(sent.size(), 17u);
    EXPECT_EQ(sent[0], 0);
    EXPECT_EQ(Bytes(sent.begin() + 1, sent.begin() + 5), (Bytes{0xAB, 7, 3, 0}));

    ::close(host);
    EXPECT_TRUE(serveUntil(server, [&] { return !server.isConnected(); }));
}

TEST_F(SimSocketServerTest, ASecondHostIsGreetedAndLetGo) {
    const int first = connectTo(folder + "/bench.sock");
    ASSERT_EQ(readFrom(server, first, 8).size(), 8u);
    const int second = connectTo(folder + "/bench.sock");
    ASSERT_GE(second, 0);
    EXPECT_EQ(readFrom(server, second, 100).size(), 8u); // the greeting, then the end
    EXPECT_TRUE(server.isConnected());
    ::close(second);
    ::close(first);
}

// One run of the tool after another: the next host connects before the logger has served again
// since the last one left. The end of the last one is seen first, so the next one is the host
// and not a second one.
TEST_F(SimSocketServerTest, AHostRightAfterTheLastOneLeftIsServed) {
    const int first = connectTo(folder + "/bench.sock");
    ASSERT_EQ(readFrom(server, first, 8).size(), 8u);
    ::close(first);
    const int next = connectTo(folder + "/bench.sock");
    ASSERT_GE(next, 0);
    // One turn without a host, so that the logger starts afresh with the next one.
    server.service(2);
    EXPECT_FALSE(server.isConnected());
    ASSERT_EQ(readFrom(server, next, 8).size(), 8u);
    server.sendFrame(Frame::acknowledgement(7, 3));
    EXPECT_EQ(readFrom(server, next, 17).size(), 17u) << "the greeting only: let go";
    EXPECT_TRUE(server.isConnected());
    ::close(next);
}

TEST_F(SimSocketServerTest, UnplugRemovesTheSocketAndReplugBringsItBack) {
    const QString path = folder + "/bench.sock";
    const int host = connectTo(path);
    ASSERT_EQ(readFrom(server, host, 8).size(), 8u);
    server.replug();
    EXPECT_FALSE(server.isConnected());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(readFrom(server, host, 1).empty()) << "the host's connection ended";
    ::close(host);
    EXPECT_TRUE(serveUntil(server, [&] { return QFile::exists(path); }));

    server.close();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SimSocketServerTest, OneLoggerOfANameAtATimeAndStaleSocketsReplaced) {
    SimSocketServer twin(folder, "bench");
    QString error;
    EXPECT_FALSE(twin.listen(&error));
    EXPECT_TRUE(error.contains("running")) << error.toStdString();

    // A socket left behind by a simulator that did not unplug: nobody answers there.
    const QString stalePath = folder + "/stale.sock";
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(stalePath);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    SimSocketServer replacement(folder, "stale");
    EXPECT_TRUE(replacement.listen(&error)) << error.toStdString();

    QFile plain(folder + "/plain.sock");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SimSocketServer blocked(folder, "plain");
    EXPECT_FALSE(blocked.listen(&error));
    EXPECT_TRUE(QFile::exists(folder + "/plain.sock")) << "a file that is no socket stays";
}

} // namespace
