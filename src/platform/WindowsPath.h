// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A path as the system's wide calls take it on Windows. A path of the
// classic length goes as it stands. A longer one (a site with node_modules,
// a deep archive) goes in the system's long form, "\\?\c:\..." or
// "\\?\UNC\server\share\...", which the calls take up to 32,767
// characters; that form takes no "/" for "\", so those are turned. Only
// the platform layer sees the long form: the file list and the report show
// the path as the user knows it. Windows only.
#include <QString>
#include <string>

namespace platform {

// The classic limit of a path, the terminating NUL included.
inline constexpr int kClassicPathLimit = 260;

inline std::wstring SystemPath(const QString& path)
{
    // A folder's enumeration pattern adds "\*": a margin for it.
    if (path.size() < kClassicPathLimit - 12 || path.startsWith(QLatin1String("\\\\?\\")) ||
        path.startsWith(QLatin1String("\\\\.\\")))
        return path.toStdWString();
    QString full = path;
    full.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (full.startsWith(QLatin1String("\\\\")))
        return (QStringLiteral("\\\\?\\UNC\\") + full.mid(2)).toStdWString();
    if (full.size() >= 3 && full[1] == QLatin1Char(':') && full[2] == QLatin1Char('\\'))
        return (QStringLiteral("\\\\?\\") + full).toStdWString();
    // A relative path has no long form.
    return path.toStdWString();
}

}  // namespace platform
