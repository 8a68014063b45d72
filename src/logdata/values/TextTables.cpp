/*
 * Keeps the program's English and Chinese texts in constant tables and finds them by enum value,
 * table index, English title or message number. The one changeable state is the atomic language
 * index: overloads without a language argument read it, while those with one pass it through
 * normalised(). The global pairs are copied into TextPairList objects on first use; column titles
 * and numbered messages are read straight from their tables.
 */
#include "logdata/values/TextTables.h"

#include <QLocale>
#include <array>
#include <atomic>
#include <vector>

namespace {

// Written by the UI thread (start-up, Language menu) and the command line; read everywhere.
std::atomic<int> g_languageIndex{Language::kEnglish};

// The result serves both as an element index into a pair and as the amount added to an even
// message number, so it must be 0 or 1. A language of 2 added to message 102 would otherwise reach
// 104, the next message's English text.
int normalised(int lang) {
    return lang == Language::kChinese ? Language::kChinese : Language::kEnglish;
}

// The global pairs in the order they are filled at start-up; the order is that of enum Text.
constexpr std::array<TextPair, kGlobalPairCount> kGlobalPairs = {{
    {u"Loading from device...", u"正在读取参数……"},
    {u"Setting device...", u"正在设置参数……"},
    {u"Set device successfully.", u"设置参数成功！"},
    {u"Loaded successfully.", u"读取参数成功。"},
    {u"Logging", u"正在记录"},
    {u"Set", u"设置"},
    {u"Close", u"关闭"},
    {u"Open", u"打开"},
    {u"Max", u"最大值"},
    {u"Min", u"最小值"},
    {u" Errors", u"错误"},
    {u"Note", u"注释"},
    {u"day", u"天"},
    {u"days", u"天"},
    {u"No", u"序号"},
    {u"Name", u"名称"},
    {u"Serial No.", u"编号"},
    {u"Model", u"型号"},
    {u"Log Start", u"记录开始"},
    {u"Log Stop", u"记录停止"},
    {u"Log Count", u"记录总数"},
    {u"Log Valid.", u"记录有效"},
    {u"Log Invalid", u"记录无效"},
    {u"Log Interval", u"记录间隔"},
    {u"log Duration", u"记录时长"},
    {u"Start Time", u"开始时间"},
    {u"Stop Time", u"结束时间"},
    {u"Log Duration", u"记录时长"},
    {u"Log Count", u"记录总数"},
    {u"Log Valid.", u"记录有效"},
    {u"Log Invalid", u"记录无效"},
    {u"Alarm Max.", u"报警最大值"},
    {u"Alarm Min.", u"报警最小值"},
    {u"Log Max.", u"记录最大值"},
    {u"Log Min.", u"记录最小值"},
    {u"Log Avr.", u"记录平均值"},
    {u"Std Dev", u"标准方差"},
    {u"N/A", u"不可用"},
    {u"OFF", u"未设置"},
    {u"A", u"触发"},
    {u"NA", u"未触发"},
    {u"Not Show Graph", u"不能显示图形"},
}};

// The row labels of the log information lists refer to the first pair of each text.
constexpr std::array<Text, kInfoLabelCount> kInfoLabels = {
    Text::Model,    Text::SerialNo, Text::Name,         Text::AlarmMax, Text::AlarmMin,
    Text::LogStart, Text::LogStop,  Text::LogCount,     Text::LogMax,   Text::LogMin,
    Text::LogAvr,   Text::StdDev,   Text::NotAvailable, Text::LogValid,
};

// The CSV column titles; the Chinese forms use full-width brackets.
constexpr std::array<TextPair, kColumnTitleCount> kColumnTitles = {{
    {u"T.(C)", u"温度（℃）"},
    {u"T.(F)", u"温度（°F）"},
    {u"H.(%)", u"湿度（%）"},
    {u"Date", u"日期"},
    {u"Time", u"时间"},
    {u"Note", u"备注"},
    {u"T1.(C)", u"温度1（℃）"},
    {u"T1.(F)", u"温度1（°F）"},
    {u"T2.(C)", u"温度2（℃）"},
    {u"T2.(F)", u"温度2（°F）"},
    {u"L.(klx)", u"照度（klx）"},
    {u"T3.(C)", u"温度3（℃）"},
    {u"T4.(C)", u"温度4（℃）"},
    {u"H1.(%)", u"湿度1（%）"},
    {u"H2.(%)", u"湿度2（%）"},
}};

// The numbers in the table go up in steps of 2, which leaves number + 1 free for the Chinese text.
// An entry with an odd number would collide with its neighbour.
struct NumberedMessage {
    int number; // English under number, Chinese under number + 1
    TextPair texts;
};

constexpr std::array<NumberedMessage, 12> kStringTable = {{
    {102, {u"Loading file, please wait...", u"正在装读文件，请稍后。"}},
    {104, {u"Removing data...", u"正在清理数据。"}},
    {106, {u"Scaning data, please wait...", u"正在分析数据，请稍后。"}},
    {108, {u"Scan data finished!", u"分析数据完成。"}},
    {110, {u"Creating wave...", u"正在创建曲线"}},
    {112, {u"Create wave finished!", u"创建曲线完成"}},
    {114, {u"Device is logging.", u"正在记录数据。"}},
    {116, {u" logging", u" 记录中"}},
    {118,
     {u"Loading file eror, please reconnect the device and try again.",
      u"读取文件出错，请重新连接设备重试。"}},
    {120, {u"Current log Data:", u"当前记录数据："}},
    {122, {u"Out PDF Start", u"输出 PDF 开始"}},
    {124, {u"Out PDF End", u"输出 PDF 结束"}},
}};

// Filled once, on the first call; C++ makes other threads wait until a static local is
// initialised. The list is not changed afterwards, so references to its elements stay valid while
// the program runs.
const std::vector<TextPairList>& globalPairs() {
    static const std::vector<TextPairList> kPairs = [] {
        std::vector<TextPairList> filled;
        filled.reserve(kGlobalPairs.size());
        for (const TextPair& p : kGlobalPairs)
            filled.emplace_back(p.english.toString(), p.chinese.toString());
        return filled;
    }();
    return kPairs;
}

bool equalsLatin1(QStringView text, std::string_view bytes) {
    if (text.size() != qsizetype(bytes.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The cast keeps a byte from 128 up from turning negative where char is signed: byte 0xB0
        // is compared as 176, the character of the same value.
        if (text[i].unicode() != static_cast<unsigned char>(bytes[size_t(i)]))
            return false;
    }
    return true;
}

} // namespace

namespace Language {

int index() {
    // Relaxed order is enough because the index is a single number and no other data is published
    // along with it.
    return g_languageIndex.load(std::memory_order_relaxed);
}

void setIndex(int lang) {
    g_languageIndex.store(normalised(lang), std::memory_order_relaxed);
}

int forSystemLanguageId(int languageId) {
    return languageId == kChinesePrcLanguageId ? kChinese : kEnglish;
}

// Reduces the locale to the one identifier that matters, so the choice of language stays in
// forSystemLanguageId(). The 0 merely stands for any identifier other than 2052.
int forLocale(const QLocale& locale) {
    const bool chinesePrc =
        locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
    return forSystemLanguageId(chinesePrc ? kChinesePrcLanguageId : 0);
}

// Only reports the language; the index in use changes through setIndex() alone.
int systemDefault() {
    return forLocale(QLocale::system());
}

} // namespace Language

// An id outside the enum gets a static empty list, so the returned reference stays valid and get()
// on it gives a null text.
const TextPairList& pair(Text id) {
    static const TextPairList kNone;
    const int i = int(id);
    if (i < 0 || i >= kGlobalPairCount)
        return kNone;
    return globalPairs()[size_t(i)];
}

QString text(Text id, int lang) {
    return pair(id).get(normalised(lang));
}

QString text(Text id) {
    return text(id, Language::index());
}

Text infoLabel(int i) {
    if (i < 0 || i >= kInfoLabelCount)
        return Text::NotAvailable;
    return kInfoLabels[size_t(i)];
}

// The result is a position in kInfoLabels, not a Text value: "Model" gives 0, although Text::Model
// is 17. It is the index that infoLabel() takes.
int findInfoLabel(QStringView english) {
    for (int i = 0; i < kInfoLabelCount; ++i) {
        if (kGlobalPairs[size_t(kInfoLabels[size_t(i)])].english == english)
            return i;
    }
    return -1;
}

QString columnTitle(int i, int lang) {
    // The check comes before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (i < 0 || i >= kColumnTitleCount)
        return QString();
    return kColumnTitles[size_t(i)].get(normalised(lang));
}

// The lookup goes by the English form only, so a title that is already Chinese is not found and
// comes back unchanged, whichever language is asked for.
QString columnTitleIn(const QString& title, int lang) {
    const int known = findColumnTitle(title);
    return known >= 0 ? columnTitle(known, lang) : title;
}

int findColumnTitle(QStringView title) {
    for (int i = 0; i < kColumnTitleCount; ++i) {
        if (kColumnTitles[size_t(i)].english == title)
            return i;
    }
    return -1;
}

// Gives the same indexes as findColumnTitle() without building a QString from the bytes. The
// English titles are plain ASCII, so a title with a byte above 127 matches none.
int findColumnTitleLatin1(std::string_view title) {
    for (int i = 0; i < kColumnTitleCount; ++i) {
        if (equalsLatin1(kColumnTitles[size_t(i)].english, title))
            return i;
    }
    return -1;
}

// Each entry answers to two numbers: 105 fails both tests of entry 102, then matches 104 + 1 and
// gives that entry's Chinese text.
QString loadString(int number) {
    for (const NumberedMessage& m : kStringTable) {
        if (number == m.number)
            return m.texts.get(Language::kEnglish);
        if (number == m.number + 1)
            return m.texts.get(Language::kChinese);
    }
    return QString();
}

QString stringTable(int message, int lang) {
    // An odd number already names a Chinese text, and adding the language to 103 would give 104,
    // another message. Comparing with 0 also catches negative odd numbers, whose remainder is -1.
    if (message % 2 != 0)
        return QString();
    return loadString(message + normalised(lang));
}

QString stringTable(int message) {
    return stringTable(message, Language::index());
}
