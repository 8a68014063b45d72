/*
 * Joins two sources, each with one volume, and checks that the combined one reports both volumes
 * in the order they were added and passes a folder on to the source that can list it.
 */
#include "protocol/drive/CombinedVolumeSource.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A source with one volume whose folder it lists in a way of its own.
class OneVolume : public VolumeSource {
public:
    OneVolume(const QString& root, const QString& file) : root_(root), file_(file) {}
    // Both sources give the same label and serial number, so only the root folder tells their
    // volumes apart.
    std::vector<Volume> volumes() override { return {{root_, u"ZELKO"_s, 0x20710988}}; }
    std::optional<std::vector<Entry>> entries(const QString& folder) override {
        // No value means the folder is not this source's; an empty vector would instead mean a
        // folder without files.
        if (folder != root_)
            return std::nullopt;
        return std::vector<Entry>{{file_, 1}};
    }

private:
    QString root_;
    QString file_;
};

TEST(CombinedVolumeSource, VolumesOfAllSourcesEachListedByItsOwnSource) {
    CombinedVolumeSource combined;
    combined.add(std::make_unique<OneVolume>(u"/media/a/"_s, u"A.CSV"_s));
    combined.add(std::make_unique<OneVolume>(u"/sim/b.drive/"_s, u"B.CSV"_s));
    const std::vector<VolumeSource::Volume> volumes = combined.volumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].rootFolder, u"/media/a/"_s);
    EXPECT_EQ(volumes[1].rootFolder, u"/sim/b.drive/"_s);

    const auto a = combined.entries(u"/media/a/"_s);
    const auto b = combined.entries(u"/sim/b.drive/"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->front().name, u"A.CSV"_s);
    EXPECT_EQ(b->front().name, u"B.CSV"_s);
    // With no source answering for the folder, the combined result has no value either.
    EXPECT_FALSE(combined.entries(u"/no/such/folder/"_s).has_value());
}

} // namespace
