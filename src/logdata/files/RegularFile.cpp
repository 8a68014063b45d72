/*
 * Opens a regular file, reads it in bounded pieces through a raw descriptor and can tell
 * afterwards whether it stayed the same meanwhile. open() records size and identity; the read
 * calls advance position_, from which later calls work out what is left. checkUnchanged() belongs
 * after the last read and before close(), as it needs the descriptor. Failures go through the
 * three fail helpers into failure_, which only open() clears.
 */
#include "logdata/files/RegularFile.h"

#include "logdata/files/FilesLoggingCategory.h"
#include "logdata/values/TextTables.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr TextPair kNotRegular = {u"not a regular file", u"不是普通文件"};
constexpr TextPair kChanged = {
    u"The file changed while it was being read. Open it again once it is no longer written to.",
    u"读取过程中文件被修改。请在文件写入完成后重新打开。"};
constexpr int64_t kReadPiece = 1 << 20;
constexpr int64_t kGrowthPiece = 1 << 16;

} // namespace

RegularFile::~RegularFile() {
    close();
}

// Setting fd_ to -1 makes a second call, or the destructor after it, close nothing. path_ and
// failure_ stay, so reason() still answers after closing.
void RegularFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    position_ = 0;
}

// Takes the number as an argument, so that logging cannot alter it through errno, and returns
// false so that callers can end with it.
bool RegularFile::fail(int error) {
    failure_.error = error;
    qCWarning(lcFiles).nospace() << "cannot read " << path_ << ": "
                                 << std::generic_category().message(error).c_str();
    return false;
}

bool RegularFile::failNotRegular() {
    failure_.notRegular = true;
    qCWarning(lcFiles).nospace() << "not read: " << path_ << " is no regular file";
    return false;
}

bool RegularFile::failChanged() {
    failure_.changed = true;
    qCWarning(lcFiles).nospace() << "not read: " << path_ << " changed while it was read";
    return false;
}

RegularFile::Identity RegularFile::identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool RegularFile::open(const QString& path) {
    close();
    failure_ = {};
    path_ = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // Looked at before it is opened: opening a device may do something of its own.
    if (::stat(name.constData(), &info) != 0)
        return fail(errno);
    // A folder gets the system's own message for EISDIR instead of the general text for other
    // kinds.
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(info.st_mode))
        return failNotRegular();
    // Without waiting, should the path have become a pipe since it was looked at.
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return fail(errno);
    // Asks the descriptor, not the path: another file may have taken the name since the first
    // look, and the kind, size and identity must be those of the file being read.
    if (::fstat(fd_, &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return failNotRegular();
    if (info.st_size > kMaxSize)
        return fail(EFBIG);
    size_ = info.st_size;
    opened_ = identityOf(info);
    return true;
}

bool RegularFile::checkUnchanged() {
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) != 0)
        return fail(errno);
    // A path that names no file any more, or another one, was removed or replaced meanwhile.
    if (::stat(QFile::encodeName(path_).constData(), &named) != 0 || identityOf(named) != opened_ ||
        identityOf(held) != opened_)
        return failChanged();
    return true;
}

bool RegularFile::read(QByteArray& bytes, int64_t n) {
    while (n > 0) {
        const int64_t piece = std::min(n, kReadPiece);
        const qsizetype at = bytes.size();
        // Grown for a full piece, then trimmed to what came: if 300 bytes arrive, the array ends
        // at at + 300; after an error it ends at at.
        bytes.resize(at + qsizetype(piece));
        const ssize_t got = ::read(fd_, bytes.data() + at, size_t(piece));
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        bytes.resize(at + std::max<qsizetype>(got, 0));
        if (got < 0)
            return fail(errno);
        if (got == 0)
            return true;
        position_ += got;
        n -= got;
    }
    return true;
}

bool RegularFile::readRest(QByteArray& bytes) {
    // The size it had, in one piece of memory; then whatever it has grown by since.
    bytes.reserve(bytes.size() + qsizetype(std::max<int64_t>(size_ - position_, 0)));
    // When position_ is already past size_ the count is negative, and read() succeeds without
    // reading.
    if (!read(bytes, size_ - position_))
        return false;
    for (;;) {
        const int64_t before = position_;
        if (!read(bytes, kGrowthPiece))
            return false;
        if (position_ > kMaxSize)
            return fail(EFBIG);
        // A short round means the end was reached: growth of 100000 bytes takes two rounds, 65536
        // and then 34464.
        if (position_ - before < kGrowthPiece)
            return true;
    }
}

bool RegularFile::readTo(char* at, int64_t n, int64_t* got) {
    *got = 0;
    while (*got < n) {
        const ssize_t piece = ::read(fd_, at + *got, size_t(std::min(n - *got, kReadPiece)));
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece < 0)
            return fail(errno);
        if (piece == 0)
            return true;
        position_ += piece;
        *got += piece;
    }
    return true;
}

bool RegularFile::readRestWhole(std::unique_ptr<char[]>& bytes, int64_t* length) {
    *length = 0;
    // With a size of 1000 and 200 bytes already read, 800 are allocated here; if 50 were appended
    // since, they arrive through more and *length ends at 850.
    const int64_t rest = std::max<int64_t>(size_ - position_, 0);
    try {
        // The memory is not zeroed: if the file was cut short, only the first *length bytes hold
        // data.
        bytes = std::make_unique_for_overwrite<char[]>(size_t(rest));
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    }
    if (!readTo(bytes.get(), rest, length))
        return false;
    // A file that has grown since it was opened, or one whose size the system does not tell
    // (a file of /proc): the rest as readRest() takes it, put after the bytes read.
    QByteArray more;
    if (!readRest(more))
        return false;
    if (more.isEmpty())
        return true;
    try {
        auto whole = std::make_unique_for_overwrite<char[]>(size_t(*length + more.size()));
        std::memcpy(whole.get(), bytes.get(), size_t(*length));
        std::memcpy(whole.get() + *length, more.constData(), size_t(more.size()));
        bytes = std::move(whole);
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    }
    *length += more.size();
    return true;
}

QString RegularFile::Failure::text(int lang) const {
    // Tested first because an earlier error number may still be kept beside it.
    if (changed)
        return kChanged.get(lang);
    if (notRegular)
        return kNotRegular.get(lang);
    if (error == 0)
        return {};
    return QString::fromLocal8Bit(std::generic_category().message(error).c_str());
}
