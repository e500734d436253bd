// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Declarations.h"

#include "convert/TextMatch.h"

#include <algorithm>
#include <optional>

namespace convert {
namespace {

using namespace textmatch;

// The characters encodings' names are made of (IANA's names and their
// aliases); anything else is no label this program would know to change.
bool IsLabel(std::string_view label)
{
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
        return IsWordCharacter(c) || std::string_view("-.:+()").find(c) != std::string_view::npos;
    });
}

void Add(std::vector<Declaration>& found, std::string_view head, std::size_t offset, std::size_t size,
         const char* replacement, bool utf8)
{
    if (utf8 || !IsLabel(head.substr(offset, size)))
        return;
    found.push_back({offset, size, std::string(head.substr(offset, size)), replacement});
}

void AddLabel(std::vector<Declaration>& found, std::string_view head, std::size_t offset, std::size_t size,
              const char* replacement)
{
    Add(found, head, offset, size, replacement, NamesUtf8(head.substr(offset, size)));
}

// <?xml version="1.0" encoding="ISO-8859-1"?> at the very start.
void XmlDeclaration(std::string_view head, std::vector<Declaration>& found)
{
    if (!head.starts_with("<?xml") || head.size() < 6 || !IsSpace(head[5]))
        return;
    const std::size_t end = head.find("?>");
    if (end == std::string_view::npos)
        return;
    const std::string_view declaration = head.substr(0, end);
    for (std::size_t at = FindIgnoringCase(declaration, "encoding"); at != std::string_view::npos;
         at = FindIgnoringCase(declaration, "encoding", at + 1)) {
        if (!IsSpace(declaration[at - 1]))
            continue;
        std::size_t i = SkipSpaces(declaration, at + 8);
        if (i >= declaration.size() || declaration[i] != '=')
            continue;
        i = SkipSpaces(declaration, i + 1);
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const std::size_t close = declaration.find(declaration[i], i + 1);
        if (close == std::string_view::npos)
            return;
        AddLabel(found, head, i + 1, close - i - 1, "UTF-8");
        return;
    }
}

// @charset "ISO-8859-1"; at the very start, as CSS writes it.
void CssCharset(std::string_view head, std::vector<Declaration>& found)
{
    constexpr std::string_view kStart = "@charset \"";
    if (!head.starts_with(kStart))
        return;
    const std::size_t close = head.find('"', kStart.size());
    if (close == std::string_view::npos || head.substr(close, 2) != "\";")
        return;
    AddLabel(found, head, kStart.size(), close - kStart.size(), "UTF-8");
}

// <%@ LANGUAGE="VBSCRIPT" CODEPAGE=1252 %> at the top of the page.
void AspCodePage(std::string_view head, std::vector<Declaration>& found)
{
    const std::size_t start = SkipSpaces(head, 0);
    if (head.substr(start, 3) != "<%@")
        return;
    const std::size_t end = head.find("%>", start);
    if (end == std::string_view::npos)
        return;
    const std::string_view directive = head.substr(0, end);
    for (std::size_t at = FindIgnoringCase(directive, "codepage", start); at != std::string_view::npos;
         at = FindIgnoringCase(directive, "codepage", at + 1)) {
        if (IsWordCharacter(directive[at - 1]))
            continue;
        std::size_t i = SkipSpaces(directive, at + 8);
        if (i >= directive.size() || directive[i] != '=')
            continue;
        i = SkipSpaces(directive, i + 1);
        if (i < directive.size() && (directive[i] == '"' || directive[i] == '\''))
            ++i;
        std::size_t digits = i;
        while (digits < directive.size() && directive[digits] >= '0' && directive[digits] <= '9')
            ++digits;
        Add(found, head, i, digits - i, "65001", directive.substr(i, digits - i) == "65001");
        return;
    }
}

// One attribute of a tag: its name and where its value lies in the text.
struct Attribute {
    std::string_view name;
    std::size_t value = 0;
    std::size_t size = 0;
};

// Reads the attribute at text[at]; false at the tag's end ('>' or the
// text's end without one).
bool NextAttribute(std::string_view text, std::size_t& at, Attribute& attribute)
{
    at = SkipSpaces(text, at);
    while (at < text.size() && text[at] == '/')
        at = SkipSpaces(text, at + 1);
    if (at >= text.size() || text[at] == '>')
        return false;
    const std::size_t nameStart = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>' && text[at] != '/')
        ++at;
    attribute = {text.substr(nameStart, at - nameStart), at, 0};
    const std::size_t afterName = SkipSpaces(text, at);
    if (afterName >= text.size() || text[afterName] != '=')
        return true;
    at = SkipSpaces(text, afterName + 1);
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const std::size_t close = text.find(text[at], at + 1);
        if (close == std::string_view::npos) {
            at = text.size();
            return false;
        }
        attribute.value = at + 1;
        attribute.size = close - at - 1;
        at = close + 1;
        return true;
    }
    attribute.value = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '>')
        ++at;
    attribute.size = at - attribute.value;
    return true;
}

bool NameIs(std::string_view name, std::string_view lower)
{
    return name.size() == lower.size() && StartsWithIgnoringCase(name, lower);
}

// <meta charset=...> and <meta http-equiv="Content-Type" content="...;
// charset=..."> wholly within the window.
void HtmlMeta(std::string_view window, std::vector<Declaration>& found)
{
    for (std::size_t at = FindIgnoringCase(window, "<meta"); at != std::string_view::npos;
         at = FindIgnoringCase(window, "<meta", at + 1)) {
        std::size_t i = at + 5;
        if (i >= window.size() || !(IsSpace(window[i]) || window[i] == '/'))
            continue;
        std::optional<Attribute> charset;
        std::optional<Attribute> content;
        bool contentType = false;
        Attribute attribute;
        while (NextAttribute(window, i, attribute)) {
            if (NameIs(attribute.name, "charset") && !charset)
                charset = attribute;
            else if (NameIs(attribute.name, "content") && !content)
                content = attribute;
            else if (NameIs(attribute.name, "http-equiv"))
                contentType = NameIs(window.substr(attribute.value, attribute.size), "content-type");
        }
        // A tag the window cuts is not read (nor is it by a browser's pre-scan).
        if (i >= window.size())
            return;
        if (charset) {
            const std::string_view value = window.substr(charset->value, charset->size);
            const std::string_view label = TrimBlanks(value);
            AddLabel(found, window, charset->value + std::size_t(label.data() - value.data()), label.size(), "utf-8");
        } else if (content && contentType) {
            const std::string_view value = window.substr(content->value, content->size);
            const std::size_t key = FindIgnoringCase(value, "charset=");
            if (key != std::string_view::npos) {
                const std::string_view label = LabelAt(value, key + 8);
                AddLabel(found, window, content->value + std::size_t(label.data() - value.data()), label.size(),
                         "utf-8");
            }
        }
    }
}

}  // namespace

std::vector<Declaration> FindDeclarations(std::string_view head)
{
    head = head.substr(0, std::min(head.size(), kDeclarationHead));
    std::vector<Declaration> found;
    XmlDeclaration(head, found);
    CssCharset(head, found);
    AspCodePage(head, found);
    HtmlMeta(head, found);
    std::sort(found.begin(), found.end(),
              [](const Declaration& a, const Declaration& b) { return a.offset < b.offset; });
    // Two readings of one label (an XML declaration that looks like a
    // directive, say) change it once.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Declaration& a, const Declaration& b) {
                                return a.offset < b.offset + b.size && b.offset < a.offset + a.size;
                            }),
                found.end());
    return found;
}

std::string WithDeclarations(std::string_view head, const std::vector<Declaration>& declarations)
{
    std::string out;
    out.reserve(head.size() + 16);
    std::size_t at = 0;
    for (const Declaration& declaration : declarations) {
        out.append(head.substr(at, declaration.offset - at));
        out.append(declaration.replacement);
        at = declaration.offset + declaration.size;
    }
    out.append(head.substr(at));
    return out;
}

QString DeclarationChange(const Declaration& declaration)
{
    return QStringLiteral(" och deklarationen %1 ändrades till %2")
        .arg(QString::fromUtf8(declaration.label.data(), qsizetype(declaration.label.size())),
             QString::fromUtf8(declaration.replacement.data(), qsizetype(declaration.replacement.size())));
}

}  // namespace convert
