// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file's new content on Windows: the same promises as on Linux,
// in the system's own terms. The read-only attribute refuses the write; a
// file with more than one hard link is rewritten in place; any other file
// is replaced through a temporary file beside it, made with the system's
// own calls (a run's threads make them, and the window's thread puts them
// in place: no Qt object may pass between them), and keeps its hidden and
// system attributes. Windows has no owner or mode bits to keep.
#include "convert/SafeFileWrite.h"
#include "convert/SafeFileWriteSteps.h"

#include "platform/WindowsPath.h"

#include <algorithm>
#include <memory>
#include <string>

#include <windows.h>

namespace {

// How many of size bytes a write may put down before it fails.
qint64 AllowedBytes(qint64 size, qint64 limit)
{
    return limit < 0 ? size : std::min(size, limit);
}

bool WriteAll(HANDLE file, const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD piece = DWORD(std::min<std::size_t>(size, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, data, piece, &put, nullptr) || put == 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

bool ReadAll(HANDLE file, std::string& out)
{
    out.clear();
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, chunk, sizeof chunk, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        out.append(chunk, got);
    }
}

bool WriteFrom(HANDLE file, std::string_view bytes, qint64 allowed)
{
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(file, bytes.data(), std::size_t(allowed)) &&
           allowed == qint64(bytes.size()) && ::SetEndOfFile(file) && ::FlushFileBuffers(file);
}

// The new content over the old bytes of the same file, for hard-linked
// files; the old bytes are written back when that fails.
SafeWriteResult WriteInPlace(const std::wstring& name, std::string_view bytes, qint64 limit)
{
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SafeWriteResult::CannotCreate;
    std::string old;
    if (!ReadAll(file, old)) {
        ::CloseHandle(file);
        return SafeWriteResult::CannotCreate;
    }
    const bool ok = WriteFrom(file, bytes, AllowedBytes(qint64(bytes.size()), limit));
    if (!ok)
        WriteFrom(file, old, qint64(old.size()));
    ::CloseHandle(file);
    return ok ? SafeWriteResult::Written : SafeWriteResult::WriteFailed;
}

// What tells a file that another program changed: its size and the time of
// its last write, and the file itself (its volume and index).
struct Stamp {
    BY_HANDLE_FILE_INFORMATION info{};
    bool operator==(const Stamp& other) const
    {
        return info.dwVolumeSerialNumber == other.info.dwVolumeSerialNumber &&
               info.nFileIndexHigh == other.info.nFileIndexHigh && info.nFileIndexLow == other.info.nFileIndexLow &&
               info.nFileSizeHigh == other.info.nFileSizeHigh && info.nFileSizeLow == other.info.nFileSizeLow &&
               info.ftLastWriteTime.dwLowDateTime == other.info.ftLastWriteTime.dwLowDateTime &&
               info.ftLastWriteTime.dwHighDateTime == other.info.ftLastWriteTime.dwHighDateTime;
    }
};

// The file's stamp, only for a file on a disk (a device name is refused
// without a byte written to it).
bool StampOf(const std::wstring& name, Stamp& stamp)
{
    const HANDLE file = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool onDisk = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &stamp.info);
    ::CloseHandle(file);
    return onDisk;
}

// Where a write to a link lands: the path of the file it leads to.
bool FollowLink(std::wstring& name)
{
    const HANDLE file = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::wstring target(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file, target.data(), DWORD(target.size()), FILE_NAME_NORMALIZED);
    ::CloseHandle(file);
    if (length == 0 || length >= target.size())
        return false;
    target.resize(length);
    name = target;
    return true;
}

}  // namespace

struct PreparedWrite::State {
    std::wstring name;
    bool existed = false;
    Stamp before;
    DWORD keptAttributes = 0;  // hidden and system, which a new file lacks
    qint64 limit = -1;
    std::wstring temp;  // a file replaced: its new content, removed unless committed
    bool inPlace = false;  // a hard-linked file: its new bytes, written at the commit
    std::string bytes;

    ~State()
    {
        if (!temp.empty())
            ::DeleteFileW(temp.c_str());
    }
};

void PreparedWrite::StateDelete::operator()(State* state) const
{
    delete state;
}

namespace {

SafeWriteResult Gather(PreparedWrite::State& state, const ContentSource& content)
{
    state.inPlace = true;
    return safewrite::Gather(content, state.bytes) ? SafeWriteResult::Written : SafeWriteResult::ContentFailed;
}

// The new content in a file beside the one it replaces, its name a dot-name
// like the one Linux gets, written and flushed to the disk.
SafeWriteResult WriteBeside(PreparedWrite::State& state, const ContentSource& content)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        const std::wstring temp = safewrite::TempNameBeside<wchar_t>(state.name, L"\\/");
        file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            state.temp = temp;
        else if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    // A folder we may not write in refuses the write; the file is never cut
    // and rewritten directly.
    if (file == INVALID_HANDLE_VALUE)
        return SafeWriteResult::CannotCreate;
    qint64 written = 0;
    bool writeFailed = false;
    const bool made = content([&](std::string_view piece) {
        const qint64 size = qint64(piece.size());
        const qint64 allowed = AllowedBytes(written + size, state.limit) - written;
        if (allowed < 0 || !WriteAll(file, piece.data(), std::size_t(allowed)) || allowed != size) {
            writeFailed = true;
            return false;
        }
        written += size;
        return true;
    });
    // The content is on the disk before it may take the old one's place.
    const bool flushed = !writeFailed && made && ::FlushFileBuffers(file);
    const bool closed = ::CloseHandle(file);
    if (writeFailed || (made && (!flushed || !closed)))
        return SafeWriteResult::WriteFailed;
    if (!made)
        return SafeWriteResult::ContentFailed;
    return SafeWriteResult::Written;
}

}  // namespace

PreparedWrite PrepareFileWrite(const QString& path, const ContentSource& content, const WriteOptions& options)
{
    PreparedWrite prepared;
    prepared.state_.reset(new PreparedWrite::State());
    PreparedWrite::State& state = *prepared.state_;
    state.limit = options.limit;
    // A path holding a NUL would reach another file than the one named.
    if (path.isEmpty() || path.contains(QChar(0)))
        return prepared;
    state.name = platform::SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(state.name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            prepared.result_ = WriteBeside(state, content);
        return prepared;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return prepared;
    // A symbolic link stays a link: the new content goes to its target.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !FollowLink(state.name))
        return prepared;
    if (!StampOf(state.name, state.before))
        return prepared;
    state.existed = true;
    state.keptAttributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    prepared.result_ = state.before.info.nNumberOfLinks > 1 ? Gather(state, content) : WriteBeside(state, content);
    prepared.heldBytes_ = qint64(state.bytes.size());
    return prepared;
}

namespace safewrite {

bool UnchangedSincePrepared(const PreparedWrite::State& state)
{
    Stamp now;
    const bool exists = StampOf(state.name, now);
    return state.existed ? exists && now == state.before : !exists;
}

SafeWriteResult PutInPlace(PreparedWrite::State& state)
{
    if (state.inPlace)
        return WriteInPlace(state.name, state.bytes, state.limit);
    if (!::MoveFileExW(state.temp.c_str(), state.name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return SafeWriteResult::CannotCreate;
    state.temp.clear();
    // The new file has the attributes of a new file; a hidden or system
    // file stays one.
    if (state.keptAttributes != 0)
        ::SetFileAttributesW(state.name.c_str(), ::GetFileAttributesW(state.name.c_str()) | state.keptAttributes);
    return SafeWriteResult::Written;
}

}  // namespace safewrite
