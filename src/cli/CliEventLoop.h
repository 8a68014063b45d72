#pragma once

#include <QCoreApplication>
#include <functional>
#include <memory>

// The event loop of the commands that talk to a logger: posted events need an application
// object, and the tool makes one only for those commands.
namespace CliEventLoop {

// A new application object, or none when one exists already.
std::unique_ptr<QCoreApplication> ensureApplication();

// Runs the event loop for at most seconds; quitWith receives the function that ends it early,
// to hand to whatever decides that the command is done.
void runFor(int seconds, const std::function<void(std::function<void()>)>& quitWith);

} // namespace CliEventLoop
