// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search of one listed file as a run's threads do it: open, read and
// scan it, its hit lines written as the report holds them.
#include "search/FileSearch.h"
#include "search/SearchMatcher.h"

#include <QHash>
#include <QString>
#include <atomic>

namespace search {

// The search of one file: its hit lines as the report holds them.
struct FileHits {
    bool searched = false;  // false: the file could not be opened or read
    int hits = 0;
    QString lines;  // each hit line preceded by LF
};

// Files searched before a run takes them, by path.
using SearchedFiles = QHash<QString, FileHits>;

// Searches the file at path with buffer. A file that failed part-way, or
// that stop ended, shows none of its lines. waited becomes true when the
// file kept the thread waiting (it took longer than its bytes explain: a
// share, a disk), so that the caller may put more threads to work.
FileHits SearchListedFile(FileBuffer& buffer, const QString& path, const Matcher& matcher,
                          const std::atomic<bool>* stop, bool& waited);

}  // namespace search
