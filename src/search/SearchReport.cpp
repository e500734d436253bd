// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchReport.h"

#include <QRegularExpression>

#include "platform/FileText.h"

#include <algorithm>
#include <charconv>

namespace search {

qsizetype HitLinePathLength(QStringView line)
{
    // Static, so the pattern is compiled once for all calls; it finds the first " Rad:<digits> | "
    // in the line.
    static const QRegularExpression kHit(QStringLiteral(" Rad:[0-9]+ \\| "));
    const QRegularExpressionMatch match = kHit.match(line);
    // A match at position 0 leaves no path before it, so " Rad:3 | x" gives -1, while "a.txt
    // Rad:12 | x" gives 5.
    return match.hasMatch() && match.capturedStart() > 0 ? match.capturedStart() : -1;
}

QString HeaderLine(const QString& searchText)
{
    return QStringLiteral("Sökt text :") + searchText;
}

QString DashLine()
{
    return QString(62, QChar('-'));
}

void AppendHitLine(QString& out, const QString& path, long long lineIndex, std::string_view line)
{
    char digits[24];
    // A long long prints in at most 20 characters (sign and 19 digits), so 24 always suffices; ptr
    // minus the start is the digit count.
    const qsizetype digitCount = std::to_chars(digits, digits + sizeof digits, lineIndex).ptr - digits;
    constexpr char16_t kRad[] = u" Rad:";
    constexpr char16_t kBar[] = u" | ";
    const qsizetype at = out.size();
    // Worst-case length: 5 is " Rad:", 3 is " | ", and each byte of the line may take one unit.
    // For path "a.txt", index 12 and line "abc": 5+5+2+3+3 = 18 added units.
    const qsizetype size = at + path.size() + 5 + digitCount + 3 + qsizetype(line.size());
    if (size > out.capacity())
        out.reserve(std::max(size, 2 * out.capacity()));
    out.resize(size);
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    to = std::copy_n(reinterpret_cast<const char16_t*>(path.constData()), path.size(), to);
    to = std::copy_n(kRad, 5, to);
    // Each ASCII digit or '-' widens to one UTF-16 unit.
    to = std::copy(digits, digits + digitCount, to);
    to = std::copy_n(kBar, 3, to);
    // The line's text takes at most as many units as it has bytes.
    to = platform::WriteLineText(line, to);
    // Drops the slack reserved for a line whose text came out shorter than its byte count.
    out.truncate(to - reinterpret_cast<const char16_t*>(out.constData()));
}

QString HitLine(const QString& path, long long lineIndex, std::string_view line)
{
    QString text;
    AppendHitLine(text, path, lineIndex, line);
    return text;
}

QString SummaryLine(int hits, const QString& searchText, int files)
{
    return QString::number(hits) + QStringLiteral(" förekomster av \"") + searchText + QStringLiteral("\" i ") +
           QString::number(files) + QStringLiteral(" genomsökta filer");
}

QString StoppedLine(int done, int files)
{
    return QStringLiteral("Avbruten efter %1 av %2 filer").arg(done).arg(files);
}

QString ElapsedText(std::uint32_t elapsedMs, const QLocale& locale)
{
    // 1000 itself still prints as "1000 ms"; 1001 becomes seconds.
    if (elapsedMs <= 1000)
        return QString::number(elapsedMs) + QStringLiteral(" ms");
    // Whole milliseconds are exact in decimal, so the seconds are written
    // from the integer parts rather than through a floating-point value.
    QString text = QString::number(elapsedMs / 1000);
    // The remainder padded to three digits and then stripped of trailing zeros: 1050 gives "050",
    // then "05", so "1.05"; 2000 gives "000", then empty, so "2 sekunder" with no separator.
    QString decimals = QStringLiteral("%1").arg(elapsedMs % 1000, 3, 10, QChar('0'));
    while (decimals.endsWith(QChar('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += locale.decimalPoint() + decimals;
    return text + QStringLiteral(" sekunder");
}

QString TimingLine(std::uint32_t elapsedMs, const QLocale& locale)
{
    return QStringLiteral("Tidsåtgång ") + ElapsedText(elapsedMs, locale);
}

Report::Report(const QString& searchText, Out out) : searchText_(searchText), out_(std::move(out))
{
    // No LF after the dash line: every later piece begins with its own LF, so the report never
    // ends in a line break.
    out_(HeaderLine(searchText) + QLatin1Char('\n') + DashLine());
}

void Report::AddHit(const QString& path, long long lineIndex, std::string_view line)
{
    QString text(QLatin1Char('\n'));
    AppendHitLine(text, path, lineIndex, line);
    AddHits(std::move(text), 1);
}

void Report::AddHits(QString lines, int count)
{
    // An empty text skips the call to out_, but count is still added to hits_.
    if (!lines.isEmpty())
        out_(std::move(lines));
    hits_ += count;
}

void Report::Close(int files)
{
    // The summary reports the hits counted so far by AddHit and AddHits.
    out_(QLatin1Char('\n') + DashLine() + QLatin1Char('\n') + SummaryLine(hits_, searchText_, files));
}

void Report::CloseStopped(int searched, int files)
{
    // The summary counts only the searched files; the total appears only in the stopped line.
    Close(searched);
    out_(QLatin1Char('\n') + StoppedLine(searched, files));
}

void Report::Finish(int files, std::uint32_t elapsedMs, const QLocale& locale)
{
    Close(files);
    out_(QLatin1Char('\n') + TimingLine(elapsedMs, locale));
}

}  // namespace search
