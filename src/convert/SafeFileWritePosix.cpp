// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/SafeFileWrite.h"
#include "convert/SafeFileWriteSteps.h"

#include "platform/FileName.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How many of size bytes a write may put down before it fails.
qint64 AllowedBytes(qint64 size, qint64 limit)
{
    return limit < 0 ? size : std::min(size, limit);
}

// Writes all of data at offset; false on any failure.
bool WriteAt(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, size, offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0)
            return false;
        data += put;
        size -= size_t(put);
        offset += put;
    }
    return true;
}

bool ReadAll(int fd, std::string& out)
{
    out.clear();
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        out.append(chunk, size_t(got));
        offset += got;
    }
}

// The new content over the old bytes of the same file, for hard-linked files.
// The old content is not cut away first, so its blocks stay the file's and
// writing it back cannot run out of room.
SafeWriteResult WriteInPlace(const QByteArray& name, std::string_view bytes, mode_t mode, qint64 limit)
{
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return SafeWriteResult::CannotCreate;
    std::string old;
    if (!ReadAll(fd, old)) {
        ::close(fd);
        return SafeWriteResult::CannotCreate;
    }
    const qint64 allowed = AllowedBytes(qint64(bytes.size()), limit);
    bool ok = WriteAt(fd, bytes.data(), size_t(allowed), 0) && allowed == qint64(bytes.size());
    ok = ok && ::ftruncate(fd, off_t(bytes.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    // A write clears the set-user-ID bits; the file keeps the mode it had.
    if (ok)
        (void)::fchmod(fd, mode);
    if (!ok) {
        // Put the old bytes back; if even that fails there is nothing better to do.
        WriteAt(fd, old.data(), old.size(), 0);
        (void)::ftruncate(fd, off_t(old.size()));
        (void)::fsync(fd);
    }
    if (::close(fd) != 0)
        ok = false;
    return ok ? SafeWriteResult::Written : SafeWriteResult::WriteFailed;
}

// Where a write to name lands: the end of its chain of symbolic links, or
// name itself when it is no link. False when the chain does not end.
bool FollowLinks(QByteArray& name)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        QByteArray target(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 256, Qt::Uninitialized);
        ssize_t got = 0;
        while ((got = ::readlink(name.constData(), target.data(), size_t(target.size()))) == ssize_t(target.size()))
            target.resize(target.size() * 2);
        if (got < 0)
            return false;
        target.truncate(qsizetype(got));
        // A relative target is read from the link's own folder.
        const qsizetype slash = name.lastIndexOf('/');
        if (!target.startsWith('/') && slash >= 0)
            target.prepend(name.left(slash + 1));
        name = target;
    }
    return false;
}

// The new content on its way: a file beside the one it replaces, created
// with the mode a new file gets, and removed again unless it took the
// other's place. Its name begins with a dot, so that one a crash left
// behind is never listed.
class TempFile {
public:
    TempFile(const QByteArray& beside, mode_t mode)
    {
        const std::string path = beside.toStdString();
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = QByteArray::fromStdString(safewrite::TempNameBeside<char>(path, "/"));
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { Discard(); }

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Closes the file, which stays on the disk under its name; false when
    // the close fails.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
    // Hands the file's name over: it is no longer removed with this object.
    QByteArray Release() { return std::exchange(name_, QByteArray()); }

    void Discard()
    {
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        name_.clear();
    }

private:
    QByteArray name_;
    int fd_ = -1;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

struct PreparedWrite::State {
    QByteArray name;  // the path's bytes
    bool existed = false;
    struct stat before {};  // the file when it was prepared
    qint64 limit = -1;
    // A file replaced: the temporary file, and where it goes.
    QByteArray temp;
    QByteArray target;
    // A file rewritten in place: its new bytes and its mode.
    bool inPlace = false;
    std::string bytes;
    mode_t mode = 0;

    ~State()
    {
        if (!temp.isEmpty())
            ::unlink(temp.constData());
    }
};

void PreparedWrite::StateDelete::operator()(State* state) const
{
    delete state;
}

namespace {

// The new content gathered in memory, for a rewrite in place at the commit.
SafeWriteResult GatherForInPlace(PreparedWrite::State& state, const ContentSource& content, mode_t mode)
{
    state.inPlace = true;
    state.mode = mode;
    return safewrite::Gather(content, state.bytes) ? SafeWriteResult::Written : SafeWriteResult::ContentFailed;
}

// The process's file-creation mask, read once before any thread runs (it can
// only be read by setting it).
const mode_t kCreationMask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

// The owner, group and mode of a file just made, where they follow from
// the user and the mask: no request to the file system (on a share, a
// round trip saved). A folder that gives its group to new files, or a file
// of another user or group, is asked.
bool MadeLike(int fd, const struct stat& existing, mode_t createdWith, struct stat& made)
{
    if (existing.st_uid == ::geteuid() && existing.st_gid == ::getegid()) {
        made.st_uid = existing.st_uid;
        made.st_gid = existing.st_gid;
        made.st_mode = createdWith & ~kCreationMask;
        return true;
    }
    return ::fstat(fd, &made) == 0;
}

SafeWriteResult WriteBeside(PreparedWrite::State& state, const ContentSource& content, bool link)
{
    const struct stat* existing = state.existed ? &state.before : nullptr;
    // A symbolic link stays a link: the new content goes to its target.
    state.target = state.name;
    if (link && !FollowLinks(state.target))
        return SafeWriteResult::CannotCreate;
    // A folder we may not write in refuses the write; the file is never cut
    // and rewritten directly. Made with the file's own mode, the new file
    // needs no change of mode afterwards where the user's mask allows it.
    const mode_t createdWith = existing ? existing->st_mode & 0777 : 0666;
    TempFile file(state.target, createdWith);
    if (!file.IsOpen())
        return SafeWriteResult::CannotCreate;
    const int fd = file.Fd();
    struct stat made {};
    bool ownerChanged = false;
    if (existing) {
        if (!MadeLike(fd, *existing, createdWith, made))
            return SafeWriteResult::CannotCreate;
        ownerChanged = made.st_uid != existing->st_uid || made.st_gid != existing->st_gid;
        if (ownerChanged) {
            // A file of another owner (converted by root, say) stays theirs;
            // where the owner cannot be kept, the file is rewritten in place.
            if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
                file.Discard();
                return GatherForInPlace(state, content, existing->st_mode & 07777);
            }
        }
    }
    qint64 written = 0;
    bool writeFailed = false;
    const bool complete = content([&](std::string_view piece) {
        const qint64 size = qint64(piece.size());
        const qint64 allowed = AllowedBytes(written + size, state.limit) - written;
        if (allowed < 0 || !WriteAt(fd, piece.data(), size_t(allowed), off_t(written)) || allowed != size) {
            writeFailed = true;
            return false;
        }
        written += size;
        return true;
    });
    // The content is on the disk before it may take the old one's place.
    if (writeFailed || (complete && ::fsync(fd) != 0 && errno != EINVAL))
        return SafeWriteResult::WriteFailed;
    if (!complete)
        return SafeWriteResult::ContentFailed;
    // Exactly the old mode bits, set-user-ID included, which the system
    // clears on a change of owner; a new file made with them needs nothing.
    if (existing && (ownerChanged || (made.st_mode & 07777) != (existing->st_mode & 07777)) &&
        ::fchmod(fd, existing->st_mode & 07777) != 0)
        return SafeWriteResult::CannotCreate;
    if (!file.Close())
        return SafeWriteResult::WriteFailed;
    state.temp = file.Release();
    return SafeWriteResult::Written;
}

}  // namespace

PreparedWrite PrepareFileWrite(const QString& path, const ContentSource& content, const WriteOptions& options)
{
    PreparedWrite prepared;
    prepared.state_.reset(new PreparedWrite::State());
    PreparedWrite::State& state = *prepared.state_;
    state.limit = options.limit;
    // The path's own bytes, never a lossy re-encoding of its text.
    state.name = platform::NativePath(path);
    if (state.name.isEmpty())
        return prepared;
    // One look at the name tells a link; only a link is followed apart.
    if (::lstat(state.name.constData(), &state.before) != 0) {
        if (errno == ENOENT)
            prepared.result_ = WriteBeside(state, content, false);
        return prepared;
    }
    const bool link = S_ISLNK(state.before.st_mode);
    if (link && ::stat(state.name.constData(), &state.before) != 0) {
        if (errno == ENOENT)
            prepared.result_ = WriteBeside(state, content, true);
        return prepared;
    }
    state.existed = true;
    const struct stat& st = state.before;
    if (!S_ISREG(st.st_mode))
        return prepared;
    // Root passes access() for any file, so the owner write bit is looked at
    // too: a file the user made read-only stays as it is.
    if ((st.st_mode & S_IWUSR) == 0 || ::access(state.name.constData(), W_OK) != 0)
        return prepared;
    prepared.result_ =
        st.st_nlink > 1 ? GatherForInPlace(state, content, st.st_mode & 07777) : WriteBeside(state, content, link);
    prepared.heldBytes_ = qint64(state.bytes.size());
    return prepared;
}

namespace safewrite {

bool UnchangedSincePrepared(const PreparedWrite::State& state)
{
    struct stat now {};
    const bool exists = ::stat(state.name.constData(), &now) == 0;
    return state.existed ? exists && SameFile(now, state.before) : !exists;
}

SafeWriteResult PutInPlace(PreparedWrite::State& state)
{
    if (state.inPlace)
        return WriteInPlace(state.name, state.bytes, state.mode, state.limit);
    if (::rename(state.temp.constData(), state.target.constData()) != 0)
        return SafeWriteResult::CannotCreate;
    state.temp.clear();
    return SafeWriteResult::Written;
}

}  // namespace safewrite
