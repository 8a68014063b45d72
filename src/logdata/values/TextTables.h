#pragma once

#include "logdata/values/TextPairList.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <string_view>

// The bilingual texts shared by the whole program: the language index, the global pairs in the
// order they are filled at start-up, the information label table, the column title table and
// the numbered string table.

namespace Language {
constexpr int kEnglish = 0;
constexpr int kChinese = 1;
constexpr int kChinesePrcLanguageId = 2052;
int index();             // the process-wide language index, 0 or 1
void setIndex(int lang); // anything but 1 selects English
// The interface language for a system default language identifier: 2052 (Chinese, PRC) gives
// Chinese, anything else English.
int forSystemLanguageId(int languageId);
// The language of a locale, mapped the same way (zh_CN is 2052; zh_TW is not).
int forLocale(const QLocale& locale);
// The language of this machine's locale.
int systemDefault();
} // namespace Language

// A pair of constant texts for one window or message: English element 0, Chinese element 1.
struct TextPair {
    QStringView english;
    QStringView chinese;
    QString get(int lang) const {
        return (lang == Language::kChinese ? chinese : english).toString();
    }
    QString get() const { return get(Language::index()); }
};

// The global pairs, in their fill order. The second "Log Count", "Log Valid." and "Log Invalid"
// pairs carry the same texts as the first ones.
enum class Text {
    LoadingFromDevice,
    SettingDevice,
    SetDeviceSuccessfully,
    LoadedSuccessfully,
    Logging,
    Set,
    Close,
    Open,
    Max,
    Min,
    Errors,
    Note,
    Day,
    Days,
    No,
    Name,
    SerialNo,
    Model,
    LogStart,
    LogStop,
    LogCount,
    LogValid,
    LogInvalid,
    LogInterval,
    LogDurationSetup, // "log Duration", the label of the log setup page
    StartTime,
    StopTime,
    LogDuration,
    LogCountSecond,
    LogValidSecond,
    LogInvalidSecond,
    AlarmMax,
    AlarmMin,
    LogMax,
    LogMin,
    LogAvr,
    StdDev,
    NotAvailable, // "N/A"
    Off,
    AlarmTriggered,    // "A"
    AlarmNotTriggered, // "NA"
    NotShowGraph,
};
constexpr int kGlobalPairCount = int(Text::NotShowGraph) + 1;

const TextPairList& pair(Text id);
// The pair's text in the given language (the current one by default).
QString text(Text id, int lang);
QString text(Text id);

// The information label table: 14 references to global pairs, the row labels of the log
// information lists.
constexpr int kInfoLabelCount = 14;
// The pair of label i (0 .. 13); outside the table the "N/A" pair, so a label is never blank.
Text infoLabel(int i);
// The index of the information label whose English text equals english exactly, or -1.
int findInfoLabel(QStringView english);

// The column title table: 15 English CSV column titles and their Chinese forms.
constexpr int kColumnTitleCount = 15;
// Title i (0 .. 14) in the given language, or a null text outside the table.
QString columnTitle(int i, int lang);
// A CSV column title as the given language shows it: a title of the table in that language,
// any other title as it is.
QString columnTitleIn(const QString& title, int lang);
// The index of the English title that equals title exactly, or -1.
int findColumnTitle(QStringView title);
// The same for the 8-bit header bytes of a CSV file, each byte taken as the character of the
// same value.
int findColumnTitleLatin1(std::string_view title);

// The numbered string table: message n (an even number, 102 .. 124) holds its English text under
// n and its Chinese text under n + 1.
// Message n in the given language (the text under n + lang), or in the current one. An odd
// number or one that is not in the table gives a null text.
QString stringTable(int message, int lang);
QString stringTable(int message);
// The text stored under exactly this number (103 is the Chinese text of message 102), or a null
// text.
QString loadString(int number);
