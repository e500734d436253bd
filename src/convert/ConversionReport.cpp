// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConversionReport.h"

namespace convert {

QString ReportHeader()
{
    return QStringLiteral("Konvertera till UTF-8");
}

QString FileLine(const QString& path, const FileOutcome& outcome)
{
    switch (outcome.kind) {
    case FileOutcome::AlreadyUtf8: return path + QStringLiteral(" är redan UTF-8 kodad");
    case FileOutcome::LeftAlone: return path + QLatin1Char(' ') + outcome.reason + QStringLiteral(" och lämnades orörd");
    default: break;
    }
    QString line = path + QStringLiteral(" konverterades till UTF-8");
    for (const Declaration& declaration : outcome.declarations)
        line += DeclarationChange(declaration);
    return line;
}

}  // namespace convert
