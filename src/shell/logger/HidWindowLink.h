#pragma once

#include "link/LinkStack.h"
#include "shell/loading/FileReaderThread.h"
#include "shell/logger/WindowLink.h"

#include <memory>
#include <utility>

// The program's link to the logger: the window's view of a LinkStack, and the window's file
// reader, which the stack starts and stops beside its link worker.
class HidWindowLink : public WindowLink {
public:
    // The machine's loggers, real and simulated.
    HidWindowLink() : stack_(&fileReader_) {}
    explicit HidWindowLink(std::unique_ptr<HidPlatform> platform)
        : stack_(std::move(platform), &fileReader_) {}

    FileReaderThread& fileReader() { return fileReader_; }

    void send(const Request& request) override;
    void registerForNotices(QObject* window) override { stack_.setReceiver(window); }
    Notice searchAndOpen() override;
    bool isOpen() const override { return stack_.device().isOpen(); }
    QString devicePath() const override { return stack_.device().devicePath(); }
    Notice handleNotice(const DeviceChangeEvent& notice) override;
    bool takeMessage(const LinkMessageEvent& event, MessageBuffer& message) override;
    void setReceiver(QObject* dialog) override { stack_.router().setReceiver(dialog); }
    void forward(const MessageBuffer& message) override { stack_.router().forward(message); }
    void startWorkers(QObject* window) override { stack_.startWorkers(window); }
    void stopWorkers() override { stack_.stopWorkers(); }

private:
    // Made before the stack and destroyed after it, which stops it.
    FileReaderThread fileReader_;
    LinkStack stack_;
};
