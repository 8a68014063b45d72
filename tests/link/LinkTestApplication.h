#pragma once

// The application object that posted events need, shared by the tests of the link's threads,
// and a wait for what another thread brings about.

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace LinkTestApplication {

// Created once; it stays for the rest of the test program.
inline void ensure() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tavrix_link_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// Handles posted events until done() holds, or gives up after a deadline far beyond what any
// of the waits takes. True when done() holds.
template <typename Done>
bool processEventsUntil(Done done, std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace LinkTestApplication
