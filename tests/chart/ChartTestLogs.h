#pragma once

#include "../logdata/CsvTestLog.h"
#include "chart/ChartFonts.h"
#include "chart/ChartView.h"
#include "chart/axes/LogRowLabeller.h"
#include "logdata/record/LogList.h"

#include <QFont>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ChartTestLogs {

// A logger CSV of a model's channel columns, rows five minutes apart; value(k, row) gives
// channel k's text.
inline std::string csvOf(const std::vector<std::string>& channelTitles, const std::string& model,
                         int rows, const std::function<std::string(int, int)>& value,
                         const std::string& properties = "") {
    std::string text = "Date,Time";
    for (const std::string& title : channelTitles)
        text += "," + title;
    text += "\r\n";
    for (int row = 0; row < rows; ++row) {
        const int minutes = 5 * row;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2024-03-%02d,%02d:%02d:00", 5 + minutes / 1440,
                      minutes / 60 % 24, minutes % 60);
        text += stamp;
        for (int k = 0; k < int(channelTitles.size()); ++k)
            text += "," + value(k, row);
        text += "\r\n";
    }
    return text + "Model," + model + "\r\n" + properties;
}

// Four channels of a QM-21, or two of a QM-05.
inline std::string csv(int rows, int channels, const std::function<std::string(int, int)>& value,
                       const std::string& properties = "") {
    if (channels == 4)
        return csvOf({"T1.(C)", "H1.(%)", "T2.(C)", "H2.(%)"}, "QM-21", rows, value, properties);
    return csvOf({"T.(C)", "H.(%)"}, "QM-05", rows, value, properties);
}

// Fonts of fixed faces and sizes, so that pixel positions do not follow the machine's fonts.
inline ChartFonts pinnedFonts() {
    auto font = [](int pixels) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(pixels);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    };
    return {font(13), font(21), font(21), font(25)};
}

// A chart of one log, with the log's own row labels, laid out at a size.
struct Fixture {
    LogList logs;
    LogRowLabeller rowLabels{logs};
    std::unique_ptr<ChartView> chart;

    explicit Fixture(std::unique_ptr<Log> log, QSize size = {800, 500}, int mode = 0,
                     int lang = 0) {
        log->computeStatistics();
        Log* held = log.get();
        logs.append(std::move(log));
        logs.setCurrent(held);
        chart = std::make_unique<ChartView>(logs, &rowLabels);
        chart->setFonts(pinnedFonts());
        chart->setLanguage(lang);
        chart->setCombineMode(mode);
        chart->resize(size);
        chart->buildGraphs(true);
    }

    Log& log() { return *logs.current(); }
    const ChartState& state() const { return chart->state(); }
    ChartGraph& graph(int i) { return chart->state().graphs[i]; }
};

} // namespace ChartTestLogs
