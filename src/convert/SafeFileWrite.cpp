// SPDX-License-Identifier: GPL-3.0-or-later
// What a safe write does the same way on every system; each system's steps
// are in SafeFileWritePosix.cpp and SafeFileWriteWindows.cpp.
#include "convert/SafeFileWrite.h"

#include "convert/SafeFileWriteSteps.h"

SafeWriteResult PreparedWrite::Commit()
{
    if (result_ != SafeWriteResult::Written || !state_)
        return result_;
    // A file another program changed meanwhile keeps what it has now.
    result_ =
        safewrite::UnchangedSincePrepared(*state_) ? safewrite::PutInPlace(*state_) : SafeWriteResult::ContentFailed;
    state_.reset();
    return result_;
}

SafeWriteResult WriteFileSafely(const QString& path, const ContentSource& content, const WriteOptions& options)
{
    return PrepareFileWrite(path, content, options).Commit();
}

SafeWriteResult WriteFileSafely(const QString& path, std::string_view bytes, const WriteOptions& options)
{
    return WriteFileSafely(
        path, [bytes](const std::function<bool(std::string_view)>& put) { return put(bytes); }, options);
}

namespace safewrite {

bool Gather(const ContentSource& content, std::string& bytes)
{
    bytes.clear();
    return content([&](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
}

}  // namespace safewrite
