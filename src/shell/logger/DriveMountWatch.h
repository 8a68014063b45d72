#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class VolumeSource;

// While the connected logger's drive is not mounted, looks once a second whether one of the
// volumes is its drive now: a desktop may mount it only after the logger has been identified,
// or the user mounts it by hand. The first time it is there, mounted() runs and the looks end.
class DriveMountWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;

    DriveMountWatch(VolumeSource& volumes, std::function<void()> mounted,
                    QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }

private:
    void check();

    VolumeSource& volumes_;
    std::function<void()> mounted_;
    QTimer timer_;
};
