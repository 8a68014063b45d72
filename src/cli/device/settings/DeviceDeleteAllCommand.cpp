/*
 * Deletes all records of a logger after a fixed row of gates: not logging, serial number and free
 * capacity read, two answers of yes unless --yes is given, and a finished backup of its drive.
 * Each gate that fails returns before DeleteAllConversation::deleteAll is called, so the records
 * are untouched up to that point. After the delete is sent, a failure can only mean that the empty
 * memory was not seen, and the message says so.
 */
#include "cli/device/settings/DeviceDeleteAllCommand.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"
#include "cli/device/LoggerDriveVolumes.h"
#include "cli/device/settings/SettingsArguments.h"
#include "cli/device/settings/SettingsCommand.h"
#include "cli/device/settings/SettingsSession.h"
#include "settings/DeleteTexts.h"
#include "settings/DeviceLogBackup.h"
#include "settings/conversations/DeleteAllConversation.h"

#include <QDateTime>
#include <array>

namespace {
constexpr TextPair kAnswer{u"[y/N]", u"[y/N]"};
constexpr TextPair kNothingDeleted{u"Nothing was deleted.", u"没有删除任何数据。"};
constexpr TextPair kLogging{
    u"The logger is logging: it does not delete the log it is writing. "
    u"Stop logging first; nothing was deleted.",
    u"记录仪正在记录：它不会删除正在写入的记录。请先停止记录；没有删除任何数据。"};
constexpr TextPair kDeleted{u"Every record in the logger was deleted.",
                            u"记录仪中的全部记录已删除。"};
constexpr TextPair kUnconfirmed{u"The delete was sent, but the logger has not shown an empty "
                                u"memory: the delete is not confirmed.",
                                u"删除命令已发送，但记录仪尚未显示存储为空：删除未得到确认。"};
constexpr TextPair kWaitingForLogger{u"the logger's serial number and free capacity",
                                     u"记录仪的编号和剩余容量"};
constexpr TextPair kWaitingForEmpty{u"a free capacity of the whole memory",
                                    u"剩余容量恢复为全部容量"};

// One line from in: only "y" or "yes" (in any case) agrees; an empty line or the end of the
// input does not.
bool agrees(std::FILE* in) {
    std::array<char, 256> buffer{};
    // fgets gives null at the end of the input and on a read error, and both count as a no.
    // trimmed() drops the line end, so "Yes\n" becomes "yes" and agrees.
    if (!std::fgets(buffer.data(), int(buffer.size()), in))
        return false;
    const QString answer = QString::fromUtf8(buffer.data()).trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}

bool confirmedTwice(CliOutput& out, std::FILE* in, int lang) {
    using namespace DeleteTexts;
    // The second question is asked only after a yes to the first. The flush puts the question on
    // the terminal before fgets blocks for the answer.
    for (const TextPair* question : {&kAllFirst, &kAllSecond}) {
        out.line(question->get(lang) + u' ' + kAnswer.get(lang));
        out.flush();
        if (!agrees(in))
            return false;
    }
    return true;
}

// The drive of the logger the session holds open: listing the loggers again would take the first
// one found, which may be another, and a logger that serves one host at a time is not found at
// all while it is held.
bool backUp(SettingsSession& session, DeviceLogBackup& backup) {
    const std::unique_ptr<VolumeSource> volumes = LoggerDriveVolumes::of(session.devicePath());
    const DeviceConnection& known = session.connection();
    return backup.run(*volumes, known.serialNumber(), known.deviceLog(),
                      QDateTime::currentDateTime());
}

int deleteAll(SettingsSession& session, std::FILE* in, bool askFirst) {
    const int lang = session.lang();
    CliOutput& out = session.out();
    // Checked first, so that nobody is asked to confirm a delete that would be refused anyway.
    if (session.connection().isLogging())
        return session.refused(kLogging);
    DeleteAllConversation records(session.requests(), session.connection());
    records.open();
    const DeviceConnection& known = session.connection();
    // Both values are needed later: the serial number goes to the backup, and the free capacity
    // shows whether the memory is empty. A nonzero result is the exit code of the failed wait.
    if (const int failed = session.runUntil(
            records, [&] { return records.hasFreeCapacity() && known.isSerialRead(); },
            kWaitingForLogger.get(lang)))
        return failed;
    if (askFirst && !confirmedTwice(out, in, lang)) {
        out.error(kNothingDeleted.get(lang));
        return ExitDeviceFailed;
    }
    // The copy has to be complete before the delete, since the records cannot be read from the
    // logger afterwards. A failed backup therefore ends the command here.
    DeviceLogBackup backup;
    if (!backUp(session, backup)) {
        // One line each: a drive's file names and the folder are outside texts.
        out.error(CliOutput::escaped(backup.failureText(lang)));
        return ExitDeviceFailed;
    }
    out.line(CliOutput::escaped(backup.doneText(lang)));
    // Can still be refused although logging was checked above, because the questions and the
    // backup take time in which the logger's state may change.
    if (!records.deleteAll())
        return session.refused(kLogging);
    // The wait's own exit code is replaced by ExitDeviceFailed with a message of its own, because
    // by now the delete is on its way and "nothing was deleted" would be untrue.
    if (session.runUntil(
            records, [&records] { return records.isMemoryEmpty(); }, kWaitingForEmpty.get(lang))) {
        out.error(kUnconfirmed.get(lang));
        return ExitDeviceFailed;
    }
    out.line(kDeleted.get(lang));
    return ExitSuccess;
}
} // namespace

int DeviceDeleteAllCommand::run(const CommandLine& line, CliOutput& out, std::FILE* in) {
    return SettingsCommand::runWithFlag(line, out, QStringLiteral("--yes"),
                                        [in](SettingsSession& session, bool yes) {
                                            // The flag is turned round: --yes means not asking.
                                            // The result is kept so that the session is closed on
                                            // every outcome, refusals included.
                                            const int result = deleteAll(session, in, !yes);
                                            session.close();
                                            return result;
                                        });
}
