// SPDX-License-Identifier: GPL-3.0-or-later
// Both steps of a safe write at once, on every system.
#include "convert/SafeFileWrite.h"

SafeWriteResult WriteFileSafely(const QString& path, const ContentSource& content, const WriteOptions& options)
{
    return PrepareFileWrite(path, content, options).Commit();
}

SafeWriteResult WriteFileSafely(const QString& path, std::string_view bytes, const WriteOptions& options)
{
    return WriteFileSafely(
        path, [bytes](const std::function<bool(std::string_view)>& put) { return put(bytes); }, options);
}
