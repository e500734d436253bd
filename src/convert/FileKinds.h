// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of file a byte-order mark or CR LF line ends would break, told
// by the file's name and its text: such a file is left as it was, and the
// report says why. PHP sends the mark before its headers and fails on a
// namespace or declare line after it; the kernel no longer sees a #! line;
// cmd.exe, Windows Script Host, JSON parsers, the profile functions and the
// registry editor all refuse the mark; Apache's own files are read by
// Apache alone. A page that sets its charset in its code announces a
// charset its bytes would no longer be.
//
// Pure functions of the name and the text's bytes (the text as the
// file-text rule reads it, wide text already UTF-8): no files.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace convert {

// Why a file is left alone, as its report line says it: the words between
// the path and " och lämnades orörd".
using LeaveReason = QString;

// The reason a file of this name is left alone, told by its name alone
// (.php and its kin, .sh, .bat, .cmd, .vbs, .json, .ini, .reg, .htaccess,
// .htpasswd; in any case).
std::optional<LeaveReason> KindByName(const QString& path);

// "är ett skript med #!" when the text starts with #!.
std::optional<LeaveReason> KindByFirstLine(std::string_view textStart);

// Looks through a file's text, piece by piece, for what a mark would break
// wherever it stands: PHP's own tags (<?php in any case, <?=) and code that
// sets the page's charset to anything but UTF-8 (Response.Charset,
// Response.CodePage, Session.CodePage, Response.ContentType or
// Response.AddHeader with charset=). A statement is read within its line,
// so the answer is the same wherever the pieces end.
class TextKindScan {
public:
    void Add(std::string_view text);
    // The text has ended: its last line, without a break, is looked at.
    void Finish();
    // The reason found, if any: PHP's tags wherever they stand, else the
    // first charset set in the code.
    std::optional<LeaveReason> Reason() const;

private:
    void ScanLines(std::string_view lines);

    bool php_ = false;
    std::optional<LeaveReason> charset_;
    std::string partial_;  // the start of a line the next piece goes on with
};

// The reason to leave a whole text alone (TextKindScan over it in one piece).
std::optional<LeaveReason> KindByText(std::string_view text);

}  // namespace convert
