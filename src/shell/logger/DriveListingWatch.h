#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class DriveScan;
class VolumeSource;

// After a command that changes what the logger's drive holds (its data deleted, a reconnect),
// the files of the last listing are compared with the drive once a second for a while: the
// logger takes its time (up to some 40 seconds to delete everything) and says nothing when it is
// done. The first difference in the file names has the drive listed again; a drive that is not
// listed (the logger has gone, or not come back yet) is left to the connection.
class DriveListingWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;
    static constexpr int kChecks = 60;

    DriveListingWatch(VolumeSource& volumes, const DriveScan& scan, std::function<void()> relist,
                      QObject* parent = nullptr);

    // Starts the checks again from the first.
    void start();
    bool isActive() const { return timer_.isActive(); }

private:
    void check();
    bool listingDiffers() const;

    VolumeSource& volumes_;
    const DriveScan& scan_;
    std::function<void()> relist_;
    QTimer timer_;
    int checksLeft_ = 0;
};
