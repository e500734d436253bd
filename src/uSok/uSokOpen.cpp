// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a hit: MemoResultDblClick.
#include "uSok/uSok.h"

#include "convert/ConversionReport.h"
#include "platform/FileSystem.h"
#include "search/SearchReport.h"
#include "toolkit/TMemo.h"
#include "uXprocs/uXprocs.h"

namespace {

// True when path names something that exists and is not a folder; a link is
// followed to what it points at. A path holding a NUL names nothing: the
// system would read it only up to the NUL, which could be another file.
bool NamesExistingFile(const QString& path)
{
    const std::uint32_t attributes = platform::FileAttributes(path);
    return attributes != platform::kInvalidAttributes && (attributes & platform::kAttrDirectory) == 0;
}

// How long the path at the start of a report line is: up to the report's
// own words after it (a hit's " Rad:", the conversion's words), or, on a
// line edited by hand, the longest start of the line that ends before a
// blank and names an existing file. -1 when there is none.
qsizetype PathLength(const QString& line)
{
    qsizetype length = search::HitLinePathLength(line);
    if (length < 0)
        length = convert::FileLinePathLength(line);
    if (length >= 0)
        return NamesExistingFile(line.left(length)) ? length : -1;
    for (qsizetype blank = line.size(); blank > 0; blank = line.lastIndexOf(QLatin1Char(' '), blank - 1))
        if (NamesExistingFile(line.left(blank)))
            return blank;
    return -1;
}

}  // namespace

void TForm1::MemoResultDblClick(QObject*)
{
    // The memo has already selected the run of non-blank characters under
    // the pointer: a path without blanks is selected whole.
    const QString selected = MemoResult->SelText();
    if (NamesExistingFile(selected)) {
        OpenWithShell(selected);
        return;
    }
    // A path with blanks (a site under "Mina webbsidor"): the word under the
    // pointer is a piece of it, and the line tells the whole path. The
    // words after the path open nothing.
    const TMemo::LineSelection at = MemoResult->SelectedLine();
    if (selected.isEmpty() || !at.line.contains(QLatin1Char(' ')))
        return;
    const qsizetype length = PathLength(at.line);
    if (length <= 0 || at.from >= length)
        return;
    MemoResult->SelectInLine(at.lineStart, int(length));
    OpenWithShell(at.line.left(length));
}
