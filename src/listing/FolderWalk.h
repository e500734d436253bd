// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The listing's walk: the files under a start folder whose names match a
// mask, as full paths in the order the walk finds them (the caller sorts).
//
// Folders are read by several threads at once (FolderReaders), so that a
// site on a share does not wait for one folder's round trips after the
// other's; the walk puts what they found together in the tree's own order,
// so its lines are those of one folder read after the other.
//
// Every walk ends soon, its cost bounded by the folders that exist rather
// than by the paths links make to them. A folder is walked at most once per
// listing, known by device and inode, so a link cycle ends at once and two
// links to one folder list its files once. The tree's own subfolders are
// walked first and links to folders are kept aside; then the kept links
// are followed, in the order of their paths, to folders not walked yet, so
// a folder inside the tree is always listed under its own path, whatever
// order the folders come in. The kernel's pseudo file systems (/proc,
// /sys, ...) are never entered: they hold no files of the user's, and
// their links lead into whole trees again and again.
#include "listing/FolderReaders.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace listing {

// What a walk works with: the window's values, taken once.
struct WalkOptions {
    QString startFolder;  // as the folder box holds it
    QString mask;
    bool subfolders = false;
    // Asked every so often whether the walk goes on; it may keep a window
    // alive meanwhile. None: the walk always goes on.
    std::function<bool()> keepGoing;
    // Runs on the reading threads with the matching files of each folder
    // as it is read, before the walk has put the list together; a file
    // may come that the list does not hold (a second way to a folder).
    std::function<void(const QStringList&)> onFilesFound;
    // Folders read at once at most; 0 lets the walk choose.
    int threads = 0;
    // Stands in for the system's answer to which file system a folder is on.
    platform::FileSystemTypeQuery fileSystemType;
};

class FolderWalk {
public:
    explicit FolderWalk(const WalkOptions& options);

    // Walks folder and the folders below it. False when folder is not an
    // existing folder, or when it or a folder below it ended its walk early.
    bool Run(const QString& folder);

    // The lines of the files found, each the folder with its separator and
    // the name.
    const QStringList& Lines() const { return lines_; }
    QStringList TakeLines() { return std::move(lines_); }
    // True when keepGoing said no: the lines are not the whole list.
    bool Stopped() const { return stopped_; }

private:
    bool Assemble(FolderNode& node);

    ReadRules rules_;
    int threads_;
    std::function<bool()> keepGoing_;
    FolderReaders* readers_ = nullptr;
    bool stopped_ = false;
    std::unordered_set<platform::FileId, platform::FileIdHash> walked_;
    // Links to folders met and not yet followed.
    std::vector<QString> links_;
    QStringList lines_;
};

}  // namespace listing
