#include "protocol/LoggerHelpTexts.h"

#include "logdata/values/TextTables.h"

namespace {

// %1 is the logger's node, %2 the rule's installed path.
constexpr TextPair kAccessDenied{
    u"The logger %1 is plugged in, but you have no permission to open it. Install the Tavrix "
    u"package, or copy its udev rule from packaging/ in the Tavrix sources to %2; then unplug "
    u"the logger and plug it in again.",
    u"记录仪 %1 已插入，但您没有打开它的权限。请安装 Tavrix 软件包，或将 Tavrix 源代码 packaging/ "
    u"目录中的 udev 规则复制为 %2，然后拔下记录仪并重新插入。"};

constexpr TextPair kDriveNotMounted{
    u"The logger's drive is not mounted, so its files cannot be listed. Most desktops mount it "
    u"when the logger is plugged in; otherwise mount it in the file manager, or with "
    u"udisksctl mount -b /dev/sdX1 (the partition labelled ZELKO in lsblk -f).",
    u"记录仪的 U 盘没有挂载，无法列出其中的文件。大多数桌面会在插入记录仪时自动挂载；否则请在文件"
    u"管理器中挂载，或运行 udisksctl mount -b /dev/sdX1（lsblk -f 中卷标为 ZELKO 的分区）。"};

} // namespace

QString LoggerHelpTexts::accessDenied(const QString& path, int lang) {
    return kAccessDenied.get(lang).arg(path, QString::fromUtf16(kUdevRulePath));
}

QString LoggerHelpTexts::driveNotMounted(int lang) {
    return kDriveNotMounted.get(lang);
}
