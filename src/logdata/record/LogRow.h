#pragma once

#include <QString>
#include <array>

// One text row of a log as it came from the CSV source: date, time, the values of channels 0
// to 3 and a seventh column (the one after the fourth channel, normally empty).
class LogRow {
public:
    static constexpr int kTextCount = 7;
    static constexpr int kDate = 0;
    static constexpr int kTime = 1;
    static constexpr int kFirstValue = 2;
    static constexpr int kExtra = 6;

    const QString& text(int i) const { return texts_[i]; }
    void setText(int i, const QString& text) { texts_[i] = text; }
    const QString& date() const { return texts_[kDate]; }
    const QString& time() const { return texts_[kTime]; }
    // Value text of channel k (0 .. 3).
    const QString& value(int k) const { return texts_[kFirstValue + k]; }
    void reset();

    bool operator==(const LogRow& other) const = default;

private:
    std::array<QString, kTextCount> texts_;
};
