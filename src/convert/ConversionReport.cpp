// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConversionReport.h"

#include <QRegularExpression>

namespace convert {

QString ReportHeader()
{
    return QStringLiteral("Konvertera till UTF-8");
}

QString FileLine(const QString& path, const FileOutcome& outcome)
{
    switch (outcome.kind) {
    case FileOutcome::AlreadyUtf8: return path + QStringLiteral(" är redan UTF-8 kodad");
    case FileOutcome::LeftAlone:
        return path + QLatin1Char(' ') + outcome.reason + QStringLiteral(" och lämnades orörd");
    default: break;
    }
    QString line = path + QStringLiteral(" konverterades till UTF-8");
    for (const Declaration& declaration : outcome.declarations)
        line += DeclarationChange(declaration);
    return line;
}

qsizetype FileLinePathLength(QStringView line)
{
    // The path is as long as it can be, and the words after it are one of
    // the report's own endings: a path may hold "är" or "och" itself.
    static const QRegularExpression kLine(QStringLiteral(
        "^(.+) (?:är redan UTF-8 kodad"
        "|konverterades till UTF-8(?: och deklarationen \\S+ ändrades till \\S+)*"
        "|(?:är (?:ett|en) \\S+(?: med #!)?|innehåller \\S+(?: UTF-16| UTF-32)?|anger teckenkodningen \\S+ i koden)"
        " och lämnades orörd)$"));
    const QRegularExpressionMatch match = kLine.match(line);
    return match.hasMatch() ? match.capturedLength(1) : -1;
}

}  // namespace convert
