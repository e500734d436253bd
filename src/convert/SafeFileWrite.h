// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file's new content so that it is never left half-written: the
// file ends up holding either its old bytes or all of the new ones.
//
// The write comes in two steps, so that a run can make the new content of
// many files at once and still put each in its place in list order: the
// content is made beside the file, on the disk and synced (PrepareFileWrite,
// on any thread), and Commit then puts it in the file's place. A prepared
// write that is never committed leaves the file as it was and nothing
// beside it.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <string_view>

enum class SafeWriteResult {
    Written,
    // Nothing was written: the file is read-only (no owner write bit, or not
    // writable by this user, root included), not a plain file, or its
    // folder does not let the new content be created beside it.
    CannotCreate,
    // Writing the new content failed part-way; the file keeps its old bytes.
    WriteFailed,
    // The content could not be made to the end (see ContentSource), or the
    // file changed between the two steps; the file keeps its old bytes.
    ContentFailed,
};

// Makes the new content of a file and hands it to put piece by piece, in
// order; false when it cannot make all of it, or when put returns false
// (the write failed: the source stops at once).
using ContentSource = std::function<bool(const std::function<bool(std::string_view)>& put)>;

struct WriteOptions {
    // Tests make a write fail as on a full disk: a write of new content
    // stops after this many bytes and fails. Negative: no limit.
    qint64 limit = -1;
};

// The new content of one file, made and not yet in the file's place.
// Move-only; what is not committed is removed when it goes.
class PreparedWrite {
public:
    // Written when the content is ready to be put in place; otherwise why
    // it is not (the file is untouched).
    SafeWriteResult Result() const { return result_; }
    // True while made and not yet committed.
    bool Pending() const { return state_ && result_ == SafeWriteResult::Written; }
    // The bytes held in memory for a rewrite in place (see PrepareFileWrite).
    qint64 HeldBytes() const { return heldBytes_; }
    // Puts the new content in the file's place: Written, or why not. A file
    // that changed since it was prepared (its size, time or identity) is
    // left as it is now, ContentFailed, so that the caller may make its
    // content again.
    SafeWriteResult Commit();

    struct State;  // each system's own
    struct StateDelete {
        void operator()(State* state) const;  // removes what was not committed
    };

private:
    friend PreparedWrite PrepareFileWrite(const QString&, const ContentSource&, const WriteOptions&);
    SafeWriteResult result_ = SafeWriteResult::CannotCreate;
    qint64 heldBytes_ = 0;
    std::unique_ptr<State, StateDelete> state_;
};

// Makes the new content of the file at path (which need not exist yet).
//
// A file with one name gets its new content in a temporary file beside it
// (a dot-name, which no listing shows), synced to the disk; its permission
// bits, owner and group are kept, and a symbolic link is written through to
// its target. The path goes to the system as its own bytes
// (platform/FileName.h), whatever they are. A file with more than one hard
// link is rewritten in place at the commit, so that every name sees the new
// content; its new content is gathered in memory meanwhile, and its old
// bytes are kept in memory and written back if the write fails (a full
// disk, the usual cause, leaves no room for a copy of them on the disk).
PreparedWrite PrepareFileWrite(const QString& path, const ContentSource& content, const WriteOptions& options = {});

// Both steps at once.
SafeWriteResult WriteFileSafely(const QString& path, const ContentSource& content, const WriteOptions& options = {});
SafeWriteResult WriteFileSafely(const QString& path, std::string_view bytes, const WriteOptions& options = {});
