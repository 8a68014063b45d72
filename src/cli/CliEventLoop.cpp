#include "cli/CliEventLoop.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace CliEventLoop {

std::unique_ptr<QCoreApplication> ensureApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "tavrix-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

void runFor(int seconds, const std::function<void(std::function<void()>)>& quitWith) {
    QEventLoop loop;
    quitWith([&loop] { loop.quit(); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(std::chrono::seconds(seconds));
    loop.exec();
    quitWith(nullptr);
}

} // namespace CliEventLoop
