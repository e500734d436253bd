// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion of one listed file, from the mark test to the new content
// in place: what the file is decides whether it is converted, and how.
//
// One open serves the mark test and the first reading of the text; a file
// that fits in one block is read once and converted from memory. A larger
// one is read in blocks, so that a file of any size takes bounded memory: a
// first pass tells how it is to be converted, a second writes it anew
// through WriteFileSafely and checks that it still reads as the first did.
#include "convert/Declarations.h"
#include "convert/FileKinds.h"
#include "convert/SafeFileWrite.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace convert {

// What became of one listed file.
struct FileOutcome {
    enum Kind {
        AlreadyUtf8,  // starts with the mark: not touched
        Converted,  // rewritten (an empty text is left as it is)
        LeftAlone,  // a kind the conversion would break, or text it cannot write whole
        MarkTestFailed,  // cannot be opened or read at all: ioError tells why
        CannotRead,  // went away or failed while it was read
        CannotCreate,  // may not be written anew
        WriteFailed,  // the write failed part-way; the file keeps its old bytes
    };
    Kind kind = Converted;
    LeaveReason reason;  // LeftAlone
    std::vector<Declaration> declarations;  // Converted: the labels it changed
    int ioError = 0;  // MarkTestFailed: the input/output error's code

    bool Failed() const { return kind >= MarkTestFailed; }
};

inline constexpr std::size_t kConversionBlockSize = std::size_t(1) << 20;

struct ConversionOptions {
    // Tests read in small blocks to put lines and declarations across
    // block edges.
    std::size_t blockSize = kConversionBlockSize;
    // Runs after each block read, so that a window stays alive during a
    // large file.
    std::function<void()> betweenBlocks;
    // Tests make writes fail as on a full disk (SafeFileWrite.h).
    qint64 writeLimit = -1;
};

// A listed file as a run's thread leaves it: what became of it, or its new
// content made beside it and waiting to be put in its place.
struct PreparedFile {
    FileOutcome outcome;
    PreparedWrite write;  // when pending, to be committed
};

// Everything of the conversion of the file at path but putting its new
// content in its place: the mark test, its kind, its new content written
// beside it and synced. stop, when set, ends it early (the result is then
// of no use). Any thread.
PreparedFile PrepareListedFile(const QString& path, const ConversionOptions& options,
                               const std::atomic<bool>* stop = nullptr);

// Puts a prepared file's new content in its place, and says what became of
// the file; nothing when the file changed since it was prepared, so that it
// is to be prepared again.
std::optional<FileOutcome> CommitListedFile(PreparedFile& prepared);

// Converts the file at path, or leaves it as it is and says why: both steps
// above, at once. A file
// that is converted gets the mark, then each line of its text as UTF-8
// (UTF-8 as it is, any other from the code page; UTF-16 and UTF-32 turned
// into UTF-8) with CR LF, its declarations naming UTF-8.
FileOutcome ConvertListedFile(const QString& path, const ConversionOptions& options = {});

// Whether the file at path starts with the UTF-8 mark; nothing when it cannot
// be opened or read, and error then holds the system's number for why. A
// pipe, a device or a socket is refused as a folder is, without waiting on it.
std::optional<bool> StartsWithUtf8Mark(const QString& path, int& error);

}  // namespace convert
