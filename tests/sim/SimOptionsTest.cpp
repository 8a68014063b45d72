#include "sim/SimOptions.h"

#include <gtest/gtest.h>

namespace {

std::optional<SimOptions> parse(const QString& line, QString* error = nullptr) {
    QString ignored;
    return SimOptions::parse(line.split(' ', Qt::SkipEmptyParts), error ? error : &ignored);
}

TEST(SimOptions, EveryOptionTakesItsValue) {
    const auto options =
        parse("--name cellar --dir /tmp/x --model QM-26 --protocol 1 --interval 5 --speed 60 "
              "--rows 100 --history-files 2 --logging on --password 0042 --serial AB-1 "
              "--battery 3 --unit F --drop 0.05 --duplicate=0.01 --corrupt 0.001 --seed 9 "
              "--unplug-after 2.5 --device-name Fridge --one-host on");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->name, "cellar");
    EXPECT_EQ(options->directory, "/tmp/x");
    EXPECT_EQ(options->logger.model, "QM-26");
    EXPECT_EQ(options->logger.protocolKind, 1);
    EXPECT_EQ(options->logger.intervalSeconds, 5u);
    EXPECT_EQ(options->logger.speed, 60);
    EXPECT_EQ(options->logger.rowsLogged, 100);
    EXPECT_EQ(options->logger.historyFiles, 2);
    EXPECT_TRUE(options->logger.logging);
    EXPECT_EQ(options->logger.password, 42);
    EXPECT_EQ(options->logger.serialNumber, "AB-1");
    EXPECT_EQ(options->logger.batteryTens, 3);
    EXPECT_TRUE(options->logger.fahrenheit);
    EXPECT_EQ(options->faults.drop, 0.05);
    EXPECT_EQ(options->faults.duplicate, 0.01);
    EXPECT_EQ(options->faults.corrupt, 0.001);
    EXPECT_EQ(options->seed, 9u);
    EXPECT_EQ(options->unplugAfterSeconds, 2.5);
    EXPECT_EQ(options->logger.name, "Fridge");
    EXPECT_TRUE(options->oneHost);
}

TEST(SimOptions, DefaultsMakeALoggerNamedAfterItsSocket) {
    const auto options = parse("--name bench --clock 2024-03-05T08:00:00");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->logger.name, "bench");
    EXPECT_EQ(options->logger.model, "QM-05");
    EXPECT_FALSE(options->logger.logging);
    EXPECT_EQ(options->logger.clock, (DeviceDateTime{2024, 3, 5, 8, 0, 0}));
    EXPECT_FALSE(options->unplugAfterSeconds);
    EXPECT_FALSE(options->faults.any());
}

TEST(SimOptions, BlocksMayBeCutShorter) {
    const auto options = parse("--block-bytes 64 --block-rows 1");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->logger.blockBytes, 64);
    EXPECT_EQ(options->logger.blockRows, 1);
    const auto defaults = parse("");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->logger.blockBytes, 93);
    EXPECT_EQ(defaults->logger.blockRows, 0);
}

TEST(SimOptions, BadValuesAreNamed) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"--model QM-99", "unknown model"},
        {"--model qm-05", "unknown model"},
        {"--protocol 3", "--protocol"},
        {"--interval 0", "--interval"},
        {"--speed 0", "--speed"},
        {"--rows 64901", "--rows"},
        {"--block-bytes 94", "--block-bytes"},
        {"--block-bytes 0", "--block-bytes"},
        {"--block-rows -1", "--block-rows"},
        {"--history-files 10", "--history-files"},
        {"--logging yes", "--logging"},
        {"--password 12345", "--password"},
        {"--password 12a", "--password"},
        {"--drop 1.5", "--drop"},
        {"--name ../x", "--name"},
        {"--name", "needs a value"},
        {"--clock 2023-02-29T00:00:00", "clock"},
        {"--serial 12345678901234567", "serial"},
        {"--battery 11", "--battery"},
        {"--frobnicate 1", "unknown option"},
    };
    for (const auto& [line, named] : cases) {
        QString error;
        EXPECT_FALSE(parse(line, &error)) << line.toStdString();
        EXPECT_TRUE(error.contains(named)) << line.toStdString() << ": " << error.toStdString();
    }
}

} // namespace
