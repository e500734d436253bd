// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion's report as the result memo shows it: a header, a dash
// line, a line for each file in list order, a closing dash line.
#include "convert/FileConversion.h"

#include <QString>

namespace convert {

// "Konvertera till UTF-8".
QString ReportHeader();
// The line of a file that was converted, left alone or found marked:
// "<path> konverterades till UTF-8" (and the declarations it changed),
// "<path> är redan UTF-8 kodad", "<path> <reason> och lämnades orörd".
QString FileLine(const QString& path, const FileOutcome& outcome);
// How long the path at the start of such a line is: the line's text up to
// the blank before the conversion's own words. -1 for another line.
qsizetype FileLinePathLength(QStringView line);

}  // namespace convert
