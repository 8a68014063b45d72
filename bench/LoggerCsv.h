#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

// CSV text as a logger writes it: the header, one row per interval with the logger's clock
// date and time, a value with one decimal per channel (temperature and humidity drift slowly;
// now and then the sensor gives "N/A"), rows ended by CR LF and the property rows at the end.
// The same options always give the same bytes.
class LoggerCsv {
public:
    struct Options {
        int rows = 64900;
        int channels = 2; // 2 (one sensor) or 4 (two sensors)
        int intervalSeconds = 60;
        uint64_t seed = 0x5EED2014;
        int notAvailableEvery = 4000; // on average one "N/A" in this many values
    };

    static std::string generate(const Options& options) { return LoggerCsv(options).text(); }

    static const char* modelName(int channels) { return channels == 4 ? "QM-21" : "QM-05"; }

private:
    explicit LoggerCsv(const Options& options) : options_(options), random_(options.seed) {}

    std::string text() {
        std::string out;
        out.reserve(size_t(options_.rows) * size_t(14 + 6 * options_.channels) + 256);
        out += options_.channels == 4 ? "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)\r\n"
                                      : "Date,Time,T.(C),H.(%)\r\n";
        // The logger starts at 2014-03-05 09:07:02 and keeps its clock's local time.
        int64_t day = daysFromCivil(2014, 3, 5);
        int secondOfDay = 9 * 3600 + 7 * 60 + 2;
        for (int row = 0; row < options_.rows; ++row) {
            appendRow(out, day, secondOfDay);
            secondOfDay += options_.intervalSeconds;
            day += secondOfDay / 86400;
            secondOfDay %= 86400;
        }
        appendProperties(out);
        return out;
    }

    void appendRow(std::string& out, int64_t day, int secondOfDay) {
        int year, month, dayOfMonth;
        civilFromDays(day, &year, &month, &dayOfMonth);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d,%02d:%02d:%02d", year, month,
                      dayOfMonth, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
        out += buffer;
        for (int k = 0; k < options_.channels; ++k) {
            drift(k);
            out += ',';
            if (next() % uint64_t(options_.notAvailableEvery) == 0)
                out += "N/A";
            else
                appendTenths(out, tenths_[k]);
        }
        out += "\r\n";
    }

    // A small step towards a value that itself wanders, within the sensor's range.
    void drift(int k) {
        const bool humidity = k % 2 == 1;
        const int low = humidity ? 150 : -50, high = humidity ? 950 : 400;
        const uint64_t r = next();
        int step = int(r % 7) - 3; // -0.3 .. +0.3
        if (r % 5 != 0)
            step = 0; // mostly steady, as in a room
        tenths_[k] = std::clamp(tenths_[k] + step, low, high);
    }

    static void appendTenths(std::string& out, int tenths) {
        char buffer[16];
        const int magnitude = tenths < 0 ? -tenths : tenths;
        std::snprintf(buffer, sizeof buffer, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10,
                      magnitude % 10);
        out += buffer;
    }

    void appendProperties(std::string& out) const {
        const bool two = options_.channels == 4;
        out += "Model,";
        out += modelName(options_.channels);
        out += "\r\n";
        out += two ? "Serial No.,QM21-1403-0042\r\n" : "Serial No.,QM05-1403-0117\r\n";
        out += "Name,Cold Room 2\r\n";
        out += two ? "Alarm Max.,,30,80,30,80\r\n" : "Alarm Max.,,30,80\r\n";
        out += two ? "Alarm Min.,,10,20,10,20\r\n" : "Alarm Min.,,10,20\r\n";
    }

    // splitmix64: fixed sequence on every platform, unlike the standard distributions.
    uint64_t next() {
        uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Days since 1970-01-01 of a proleptic Gregorian date and back, in 400-year eras.
    static int64_t daysFromCivil(int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return int64_t(era) * 146097 + doe - 719468;
    }

    static void civilFromDays(int64_t z, int* year, int* month, int* day) {
        z += 719468;
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int doe = int(z - era * 146097);
        const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int mp = (5 * doy + 2) / 153;
        *day = doy - (153 * mp + 2) / 5 + 1;
        *month = mp < 10 ? mp + 3 : mp - 9;
        *year = int(yoe + era * 400) + (*month <= 2);
    }

    Options options_;
    uint64_t random_;
    // Each sensor's temperature and humidity: 23.5 C, 65.2 %, then 21.5 C, 57.2 %.
    int tenths_[4] = {235, 652, 215, 572};
};
