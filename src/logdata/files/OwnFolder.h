#pragma once

#include <QString>

// A folder of this user's own, where files that others must not read or replace are put: the
// simulated loggers' sockets, the backups of a logger's logs. A folder that another user owns
// (or a symbolic link that leads into one) would let that user read, move or swap what is
// written there, so it is refused rather than used.
class OwnFolder {
public:
    // Whether a symbolic link in the folder's place is followed to the folder it names, or
    // refused as the link it is.
    enum class Links { Followed, Refused };
    enum class State {
        Own,
        Missing,
        NotAFolder,
        SymbolicLink,
        OtherOwner,
        CannotCreate,
        CannotMakePrivate
    };

    // What is at path: Own for a folder that belongs to this user (whatever its mode).
    static State of(const QString& path, Links links);
    // Creates the folder with mode 0700 when it is missing (its parent has to exist), checks it
    // as of() does and takes every right of others away: Own only when all of that holds.
    static State makePrivate(const QString& path, Links links);
};
