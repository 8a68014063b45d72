/*
 * Puts two fake platforms behind one CompositePlatform and checks that listing, searching, opening
 * and watching treat them as one. A HidDevice runs its usual search over the composite, and the
 * calls each fake has recorded show which side was asked about which path.
 */
#include "link/backends/CompositePlatform.h"

#include "../FakeHidPlatform.h"
#include "link/hid/HidDevice.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CompositePlatform, RealAndSimulatedInterfacesAreSearchedAlike) {
    auto real = std::make_unique<FakeHidPlatform>();
    auto simulated = std::make_unique<FakeHidPlatform>();
    real->interfaces = {{u"/dev/hidraw0"_s, HidAttributes{0x046D, 0xC31C}}};
    // The second entry carries the logger's identifiers on a path that the first platform already
    // lists. If it counted, the search would settle on /dev/hidraw0 instead of a.sock.
    simulated->interfaces = {{u"/run/sims/a.sock"_s, HidAttributes{0x0471, 0xFFF0}},
                             {u"/dev/hidraw0"_s, HidAttributes{0x0471, 0xFFF0}}};
    // Moving a unique_ptr leaves its object where it is, so these references still reach the fakes
    // once the composite owns them, for as long as it lives.
    FakeHidPlatform& realSide = *real;
    FakeHidPlatform& simulatedSide = *simulated;
    std::vector<std::unique_ptr<HidPlatform>> platforms;
    platforms.push_back(std::move(real));
    platforms.push_back(std::move(simulated));
    CompositePlatform platform(std::move(platforms));

    // A path is one interface, of the platform that listed it first.
    EXPECT_EQ(platform.listInterfaces(), QStringList({u"/dev/hidraw0"_s, u"/run/sims/a.sock"_s}));
    HidDevice device(platform);
    ASSERT_TRUE(device.findLogger());
    EXPECT_EQ(device.devicePath(), u"/run/sims/a.sock"_s);
    device.openLogger();
    EXPECT_EQ(realSide.takeCalls(),
              std::vector<QString>({u"query /dev/hidraw0"_s, u"close query /dev/hidraw0"_s}));
    EXPECT_EQ(simulatedSide.takeCalls(),
              std::vector<QString>({u"query /run/sims/a.sock"_s, u"read /run/sims/a.sock"_s,
                                    u"write /run/sims/a.sock"_s}));

    // A path not listed yet goes to the first platform that opens it.
    simulatedSide.interfaces.push_back({u"/run/sims/b.sock"_s, HidAttributes{0x0471, 0xFFF0}});
    EXPECT_NE(platform.openForQuery(u"/run/sims/b.sock"_s), nullptr);
    EXPECT_EQ(platform.openForQuery(u"/nowhere"_s), nullptr);

    QObject receiver;
    platform.watchDevices(&receiver);
    EXPECT_EQ(realSide.receiver, &receiver);
    EXPECT_EQ(simulatedSide.receiver, &receiver);
}

} // namespace
