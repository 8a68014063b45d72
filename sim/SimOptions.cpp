#include "SimOptions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Setter = std::function<QString(SimOptions&, const QString&)>; // the problem, or empty

QString number(const QString& text, double low, double high, double* value) {
    bool ok = false;
    *value = text.toDouble(&ok);
    if (!ok || !std::isfinite(*value) || *value < low || *value > high)
        return u"needs a number from "_s + QString::number(low) + u" to "_s + QString::number(high);
    return {};
}

QString whole(const QString& text, qlonglong low, qlonglong high, qlonglong* value) {
    bool ok = false;
    *value = text.toLongLong(&ok);
    if (!ok || *value < low || *value > high)
        return u"needs a whole number from "_s + QString::number(low) + u" to "_s +
               QString::number(high);
    return {};
}

Setter share(double SimFaultRates::*field) {
    return [field](SimOptions& o, const QString& text) {
        double value = 0;
        const QString problem = number(text, 0, 1, &value);
        o.faults.*field = value;
        return problem;
    };
}

// A number of the logger's configuration, within its range. The field takes the value even when
// it is out of range: the parse fails then anyway.
template <typename Field>
Setter wholeNumber(Field SimLoggerConfig::*field, qlonglong low, qlonglong high) {
    return [field, low, high](SimOptions& o, const QString& text) {
        qlonglong value = 0;
        const QString problem = whole(text, low, high, &value);
        o.logger.*field = Field(value);
        return problem;
    };
}

Setter plainText(QString SimLoggerConfig::*field) {
    return [field](SimOptions& o, const QString& text) {
        o.logger.*field = text;
        return QString();
    };
}

QString setName(SimOptions& o, const QString& text) {
    static const QRegularExpression kAllowed(u"^[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}$"_s);
    if (!kAllowed.match(text).hasMatch())
        return u"needs letters, digits, '_', '.' or '-' (up to 64, not starting with '.')"_s;
    o.name = text;
    return {};
}

QString setOnOff(bool& flag, const QString& text) {
    if (text != u"on"_s && text != u"off"_s)
        return u"needs on or off"_s;
    flag = text == u"on"_s;
    return {};
}

QString setPassword(SimOptions& o, const QString& text) {
    static const QRegularExpression kDigits(u"^[0-9]{1,4}$"_s);
    if (!kDigits.match(text).hasMatch())
        return u"needs up to four digits"_s;
    o.logger.password = uint16_t(text.toUInt());
    return {};
}

QString setClock(SimOptions& o, const QString& text) {
    static const QRegularExpression kForm(
        u"^(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{1,2}):(\\d{1,2})$"_s);
    const QRegularExpressionMatch match = kForm.match(text);
    if (!match.hasMatch())
        return u"needs YYYY-MM-DD HH:MM:SS"_s;
    o.logger.clock = {uint16_t(match.captured(1).toUInt()), uint8_t(match.captured(2).toUInt()),
                      uint8_t(match.captured(3).toUInt()),  uint8_t(match.captured(4).toUInt()),
                      uint8_t(match.captured(5).toUInt()),  uint8_t(match.captured(6).toUInt())};
    return {};
}

DeviceDateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {uint16_t(now.date().year()),  uint8_t(now.date().month()),
            uint8_t(now.date().day()),    uint8_t(now.time().hour()),
            uint8_t(now.time().minute()), uint8_t(now.time().second())};
}

const std::map<QString, Setter>& setters() {
    static const std::map<QString, Setter> kTable = {
        {u"--name"_s, setName},
        {u"--dir"_s,
         [](SimOptions& o, const QString& t) {
             o.directory = t;
             return QString();
         }},
        {u"--model"_s, plainText(&SimLoggerConfig::model)},
        {u"--protocol"_s, wholeNumber(&SimLoggerConfig::protocolKind, 1, 2)},
        {u"--interval"_s, wholeNumber(&SimLoggerConfig::intervalSeconds, 1, 0xFFFFFFFFLL)},
        {u"--speed"_s,
         [](SimOptions& o, const QString& t) { return number(t, 1e-6, 1e9, &o.logger.speed); }},
        {u"--rows"_s, wholeNumber(&SimLoggerConfig::rowsLogged, 0, 64900)},
        {u"--history-files"_s,
         wholeNumber(&SimLoggerConfig::historyFiles, 0, SimLoggerConfig::kMaxHistoryFiles)},
        {u"--block-bytes"_s, wholeNumber(&SimLoggerConfig::blockBytes, 1, 93)},
        {u"--block-rows"_s, wholeNumber(&SimLoggerConfig::blockRows, 0, 93)},
        {u"--logging"_s,
         [](SimOptions& o, const QString& t) { return setOnOff(o.logger.logging, t); }},
        {u"--password"_s, setPassword},
        {u"--device-name"_s, plainText(&SimLoggerConfig::name)},
        {u"--serial"_s, plainText(&SimLoggerConfig::serialNumber)},
        {u"--battery"_s, wholeNumber(&SimLoggerConfig::batteryTens, 0, 10)},
        {u"--unit"_s,
         [](SimOptions& o, const QString& t) {
             if (t != u"C"_s && t != u"F"_s)
                 return u"needs C or F"_s;
             o.logger.fahrenheit = t == u"F"_s;
             return QString();
         }},
        {u"--clock"_s, setClock},
        {u"--drop"_s, share(&SimFaultRates::drop)},
        {u"--duplicate"_s, share(&SimFaultRates::duplicate)},
        {u"--corrupt"_s, share(&SimFaultRates::corrupt)},
        {u"--seed"_s,
         [](SimOptions& o, const QString& t) {
             bool ok = false;
             o.seed = t.toULongLong(&ok);
             return ok ? QString() : u"needs a whole number"_s;
         }},
        {u"--one-host"_s, [](SimOptions& o, const QString& t) { return setOnOff(o.oneHost, t); }},
        {u"--unplug-after"_s,
         [](SimOptions& o, const QString& t) {
             double v = 0;
             const QString problem = number(t, 0, 1e9, &v);
             o.unplugAfterSeconds = v;
             return problem;
         }},
    };
    return kTable;
}

} // namespace

std::optional<SimOptions> SimOptions::parse(const QStringList& arguments, QString* error) {
    SimOptions options;
    options.logger.clock = localNow();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype equals = option.indexOf(u'=');
        const bool inlineValue = option.startsWith(u"--"_s) && equals > 0;
        if (inlineValue) {
            value = option.mid(equals + 1);
            option = option.left(equals);
        }
        if (option == u"--help"_s || option == u"-h"_s) {
            options.help = true;
            continue;
        }
        const auto setter = setters().find(option);
        if (setter == setters().end()) {
            *error = u"unknown option "_s + option;
            return std::nullopt;
        }
        if (!inlineValue) {
            if (++i >= arguments.size()) {
                *error = option + u" needs a value"_s;
                return std::nullopt;
            }
            value = arguments[i];
        }
        const QString problem = setter->second(options, value);
        if (!problem.isEmpty()) {
            *error = option + u' ' + problem;
            return std::nullopt;
        }
    }
    if (options.logger.name.isEmpty())
        options.logger.name = options.name.left(32);
    const QString problem = options.logger.problem();
    if (!problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    return options;
}

QString SimOptions::usage() {
    return uR"(Usage: tavrix-logger-sim [options]
A simulated temperature and humidity logger on a Unix socket, for Tavrix without hardware.

  --name NAME            socket NAME.sock, drive NAME.drive, volume NAME.volume (logger)
  --dir DIR              where they are made (TAVRIX_SIM_DIR, else XDG_RUNTIME_DIR/tavrix-sim,
                         else /tmp/tavrix-sim-UID)
  --model MODEL          a model of the model table, QM-01 to QM-35 (QM-05)
  --protocol 1|2         the protocol kind (the model's own: 1 for QM-01 to QM-14)
  --interval SECONDS     the log interval (60)
  --speed FACTOR         device seconds per real second (1)
  --rows N               records already in the log, at most 64900 (0)
  --history-files N      older, finished logs of a few hundred records each, on the drive
                         before that log, 0 to 9 (0)
  --block-bytes N        data blocks of at most N bytes, 1 to 93 (93)
  --block-rows N         a data block ends after N row ends, 0 for none (0)
  --logging on|off       logging at start (off)
  --password NNNN        the stop password (0000)
  --device-name TEXT     the logger's own name (NAME)
  --serial TEXT          the serial number, up to 16 characters (made from model and name)
  --battery N            battery level in tens of percent, 0 to 10 (9)
  --unit C|F             temperature unit (C)
  --clock "YYYY-MM-DD HH:MM:SS"  the logger's clock at start (the local time)
  --drop F --duplicate F --corrupt F
                         share of frames lost, doubled, damaged, 0 to 1 (0)
  --seed S               seed of the faults (1)
  --unplug-after SECONDS unplug and end after this long
  --one-host on|off      a second host is let go without the greeting, so that it does not
                         see the logger while another is served (off)
  --help                 this text
SIGINT or SIGTERM unplug the logger and end the program.
)"_s;
}
