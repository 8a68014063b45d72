/*
 * Classifies what stands at a path with stat() or lstat(), and can create a folder there and
 * narrow it to mode 0700. makePrivate() keeps a fixed order: create, judge with of(), then change
 * the mode, so a folder found to be another user's is reported before chmod() is tried on it.
 * Ownership is measured against the effective user ID.
 */
#include "logdata/files/OwnFolder.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateMode = 0700;

int statOf(const QByteArray& path, OwnFolder::Links links, struct stat& info) {
    return links == OwnFolder::Links::Followed ? ::stat(path.constData(), &info)
                                               : ::lstat(path.constData(), &info);
}

} // namespace

OwnFolder::State OwnFolder::of(const QString& path, Links links) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (path.isEmpty() || statOf(encoded, links, info) != 0)
        return State::Missing;
    if (S_ISLNK(info.st_mode))
        return State::SymbolicLink;
    if (!S_ISDIR(info.st_mode))
        return State::NotAFolder;
    return info.st_uid == ::geteuid() ? State::Own : State::OtherOwner;
}

OwnFolder::State OwnFolder::makePrivate(const QString& path, Links links) {
    const QByteArray encoded = QFile::encodeName(path);
    // Made with its final mode, so that it is never open to others for a moment.
    if (!path.isEmpty() && ::mkdir(encoded.constData(), kPrivateMode) != 0 && errno != EEXIST)
        return State::CannotCreate;
    const State state = of(path, links);
    if (state == State::Missing)
        return State::CannotCreate;
    if (state != State::Own)
        return state;
    struct stat info {};
    if (statOf(encoded, links, info) != 0)
        return State::CannotCreate;
    // The mask takes in the set-ID and sticky bits as well, so a folder at 02700 is also brought
    // to 0700.
    if ((info.st_mode & 07777) != kPrivateMode && ::chmod(encoded.constData(), kPrivateMode) != 0)
        return State::CannotMakePrivate;
    return State::Own;
}
