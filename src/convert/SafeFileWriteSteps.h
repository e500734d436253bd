// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of a safe write that each system takes in its own terms
// (SafeFileWritePosix.cpp, SafeFileWriteWindows.cpp); SafeFileWrite.cpp
// puts them together the same way on every system. Internal to convert/.
#include "convert/SafeFileWrite.h"

#include <QRandomGenerator>

#include <string>
#include <string_view>

namespace safewrite {

// Whether the file is as it was when its new content was made (or still
// does not exist, when it did not).
bool UnchangedSincePrepared(const PreparedWrite::State& state);
// Puts the new content in the file's place: the file beside it renamed over
// it, or a hard-linked file's new bytes written over its old ones.
SafeWriteResult PutInPlace(PreparedWrite::State& state);

// The whole content gathered in memory; false when it could not be made.
bool Gather(const ContentSource& content, std::string& bytes);

// A name for the new content beside the file at path, another each time:
// a dot, the file's name (its first 200 characters, leaving room for the
// rest), a dot and six random letters. A dot-name, so that one a crash
// leaves behind is never listed. separators: what ends a folder's name.
template <typename Char>
std::basic_string<Char> TempNameBeside(const std::basic_string<Char>& path, std::basic_string_view<Char> separators)
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t slash = path.find_last_of(separators);
    const std::size_t start = slash == std::basic_string<Char>::npos ? 0 : slash + 1;
    std::basic_string<Char> name = path.substr(0, start) + Char('.') + path.substr(start, 200) + Char('.');
    for (int i = 0; i < 6; ++i)
        name += Char(kLetters[std::size_t(QRandomGenerator::global()->bounded(int(kLetters.size())))]);
    return name;
}

}  // namespace safewrite
