#pragma once

#include <QJsonDocument>
#include <QString>

class Log;
struct ExcursionResults;

// tavrix-cli stats --json: the statistics, excursions, mean kinetic temperatures and rule
// verdicts of a log as one JSON object (the keys are listed in --help).
class StatsJson {
public:
    static QJsonDocument document(const QString& path, const Log& log,
                                  const ExcursionResults& results, int lang);
};
