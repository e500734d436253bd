// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Shell.h"

#include "platform/WindowsPath.h"

#include <windows.h>
#include <shellapi.h>
#include <vector>

namespace desktop {

// No owner window and no verb, so the shell takes the default action for
// the file's type; a relative name is taken from the current folder. What
// the shell answers is not looked at: a type with no application opens
// nothing, without a message. The shell takes no path of more than the
// classic length: such a file is handed over by its short form where the
// volume keeps short names, and otherwise opens nothing.
void OpenWithSystemShell(const QString& path)
{
    std::wstring file = path.toStdWString();
    if (path.size() >= platform::kClassicPathLimit) {
        const std::wstring full = platform::SystemPath(path);
        std::vector<wchar_t> shortForm(full.size() + 1);
        const DWORD length = ::GetShortPathNameW(full.c_str(), shortForm.data(), DWORD(shortForm.size()));
        if (length == 0 || length >= shortForm.size())
            return;
        file.assign(shortForm.data(), length);
        if (file.starts_with(L"\\\\?\\UNC\\"))
            file = L"\\\\" + file.substr(8);
        else if (file.starts_with(L"\\\\?\\"))
            file = file.substr(4);
        if (file.size() >= std::size_t(platform::kClassicPathLimit))
            return;
    }
    ::ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace desktop
