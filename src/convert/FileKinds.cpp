// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/FileKinds.h"

#include "convert/TextMatch.h"
#include "platform/LineBreaks.h"

#include <array>
#include <cstring>
#include <utility>

namespace convert {
namespace {

struct NamedKind {
    const char* extension;  // lower case, without the dot
    const char* reason;
};

constexpr std::array<NamedKind, 15> kKindsByExtension{{
    {"php", "är ett PHP-skript"},
    {"phtml", "är ett PHP-skript"},
    {"php3", "är ett PHP-skript"},
    {"php4", "är ett PHP-skript"},
    {"php5", "är ett PHP-skript"},
    {"php6", "är ett PHP-skript"},
    {"php7", "är ett PHP-skript"},
    {"php8", "är ett PHP-skript"},
    {"sh", "är ett skalskript"},
    {"bat", "är en kommandofil"},
    {"cmd", "är en kommandofil"},
    {"vbs", "är ett VBScript"},
    {"json", "är en JSON-fil"},
    {"ini", "är en INI-fil"},
    {"reg", "är en registerfil"},
}};

// What a statement assigns: the text after "=" or "(", up to the
// statement's end (a line break, ":" or ";", a comment, the end of the
// ASP block); a string literal without its quotes. Empty when it assigns
// nothing (the property is read, not set).
struct Assigned {
    std::string_view value;
    bool literal = false;
};

Assigned AssignedValue(std::string_view line, std::size_t at)
{
    at = textmatch::SkipBlanks(line, at);
    if (at >= line.size() || (line[at] != '=' && line[at] != '('))
        return {};
    // "==" compares in JScript; it sets nothing.
    if (line[at] == '=' && at + 1 < line.size() && line[at + 1] == '=')
        return {};
    at = textmatch::SkipBlanks(line, at + 1);
    if (at < line.size() && (line[at] == '"' || line[at] == '\'')) {
        const char quote = line[at];
        const std::size_t end = line.find(quote, at + 1);
        return {line.substr(at + 1, (end == std::string_view::npos ? line.size() : end) - at - 1), true};
    }
    std::size_t end = at;
    while (end < line.size() && std::string_view(":;)'%").find(line[end]) == std::string_view::npos)
        ++end;
    return {textmatch::TrimBlanks(line.substr(at, end - at)), false};
}

std::optional<LeaveReason> CharsetInCode(std::string_view label)
{
    if (label.empty() || textmatch::NamesUtf8(label))
        return std::nullopt;
    return QStringLiteral("anger teckenkodningen %1 i koden")
        .arg(QString::fromUtf8(label.data(), qsizetype(label.size())));
}

// The charset= of a content type or a header's text, when it has one.
std::optional<LeaveReason> CharsetOfContentType(std::string_view text)
{
    const std::size_t at = textmatch::FindIgnoringCase(text, "charset=");
    if (at == std::string_view::npos)
        return std::nullopt;
    return CharsetInCode(textmatch::LabelAt(text, at + 8));
}

// A property set on Response or Session at the dot at line[dot], if it is
// one that sets the page's charset.
std::optional<LeaveReason> CharsetProperty(std::string_view line, std::size_t dot)
{
    const bool response = textmatch::EndsWithWordIgnoringCase(line.substr(0, dot), "response");
    const bool session = !response && textmatch::EndsWithWordIgnoringCase(line.substr(0, dot), "session");
    if (!response && !session)
        return std::nullopt;
    const std::string_view after = line.substr(dot + 1);
    const auto property = [&](std::string_view name) {
        return textmatch::StartsWithWordIgnoringCase(after, name) ? dot + 1 + name.size() : std::string_view::npos;
    };
    if (std::size_t end = property("codepage"); end != std::string_view::npos) {
        const Assigned value = AssignedValue(line, end);
        if (value.value.empty() || value.value == "65001")
            return std::nullopt;
        return QStringLiteral("anger teckenkodningen %1 i koden")
            .arg(QString::fromUtf8(value.value.data(), qsizetype(value.value.size())));
    }
    if (!response)
        return std::nullopt;
    if (std::size_t end = property("charset"); end != std::string_view::npos)
        return CharsetInCode(AssignedValue(line, end).value);
    if (std::size_t end = property("contenttype"); end != std::string_view::npos) {
        const Assigned value = AssignedValue(line, end);
        return value.literal ? CharsetOfContentType(value.value) : std::nullopt;
    }
    if (std::size_t end = property("addheader"); end != std::string_view::npos) {
        const std::size_t close = line.find("%>", end);
        return CharsetOfContentType(
            line.substr(end, close == std::string_view::npos ? std::string_view::npos : close - end));
    }
    return std::nullopt;
}

}  // namespace

std::optional<LeaveReason> KindByName(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1).toLower();
    if (name == QLatin1String(".htaccess") || name == QLatin1String(".htpasswd"))
        return QStringLiteral("är en Apache-fil");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (const NamedKind& kind : kKindsByExtension)
        if (extension == QLatin1String(kind.extension))
            return QString::fromUtf8(kind.reason);
    return std::nullopt;
}

std::optional<LeaveReason> KindByFirstLine(std::string_view textStart)
{
    if (textStart.starts_with("#!"))
        return QStringLiteral("är ett skript med #!");
    return std::nullopt;
}

void TextKindScan::Add(std::string_view text)
{
    if (php_ || text.empty())
        return;
    // Statements are looked at a line at a time, so a line the pieces cut
    // is put together first.
    std::size_t from = 0;
    if (!partial_.empty()) {
        from = platform::FindLineBreak(text, 0);
        partial_.append(text.substr(0, from));
        if (from == text.size())
            return;
        ScanLines(partial_);
        partial_.clear();
    }
    std::size_t last = text.size();
    while (last > from && !platform::IsLineBreak(text[last - 1]))
        --last;
    ScanLines(text.substr(from, last - from));
    partial_.assign(text.substr(last));
}

void TextKindScan::Finish()
{
    if (!php_)
        ScanLines(partial_);
    partial_.clear();
}

std::optional<LeaveReason> TextKindScan::Reason() const
{
    if (php_)
        return QStringLiteral("är ett PHP-skript");
    return charset_;
}

// Looks only where the words can stand, found with memchr: at each "<?"
// and at each dot after "Response" or "Session". Most of a text is passed
// over at the speed of memchr. A PHP tag anywhere is the reason; else the
// first charset set in the code.
void TextKindScan::ScanLines(std::string_view lines)
{
    const char* const start = lines.data();
    const std::size_t size = lines.size();
    for (const char* at = start; !php_ && at < start + size;) {
        at = static_cast<const char*>(std::memchr(at, '<', std::size_t(start + size - at)));
        if (at == nullptr)
            break;
        const std::string_view tag(at, std::size_t(start + size - at));
        php_ = tag.size() > 2 && tag[1] == '?' &&
               (tag[2] == '=' || textmatch::StartsWithIgnoringCase(tag.substr(2), "php"));
        ++at;
    }
    for (const char* at = start; !php_ && !charset_ && at < start + size;) {
        at = static_cast<const char*>(std::memchr(at, '.', std::size_t(start + size - at)));
        if (at == nullptr)
            break;
        const std::size_t dot = std::size_t(at - start);
        ++at;
        const std::string_view before = lines.substr(0, dot);
        if (!textmatch::EndsWithWordIgnoringCase(before, "response") &&
            !textmatch::EndsWithWordIgnoringCase(before, "session"))
            continue;
        std::size_t lineStart = dot;
        while (lineStart > 0 && !platform::IsLineBreak(lines[lineStart - 1]))
            --lineStart;
        const std::size_t lineEnd = platform::FindLineBreak(lines, dot);
        charset_ = CharsetProperty(lines.substr(lineStart, lineEnd - lineStart), dot - lineStart);
    }
}

std::optional<LeaveReason> KindByText(std::string_view text)
{
    TextKindScan scan;
    scan.Add(text);
    scan.Finish();
    return scan.Reason();
}

}  // namespace convert
