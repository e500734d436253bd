// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's own declaration of its encoding, which the conversion makes true
// by naming UTF-8 in it: the XML declaration at the very start of the text
// (XML, XSL, SVG, RSS, web.config, XHTML), HTML's <meta charset> and
// <meta http-equiv="Content-Type" content="...; charset=..."> within the
// first 1024 bytes (the window a browser's pre-scan reads), CSS's
// @charset "..."; at the very start, and ASP's <%@ ... CODEPAGE=n %>
// directive at the top of the page. Only the label changes. A pure
// function of the text's first bytes.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

// How much of a text's start holds its declarations.
inline constexpr std::size_t kDeclarationHead = 1024;

struct Declaration {
    std::size_t offset = 0;  // of the label, in the text
    std::size_t size = 0;  // of the label
    std::string label;  // as the file writes it
    std::string replacement;  // "UTF-8", "utf-8" (HTML) or "65001" (ASP)
    bool operator==(const Declaration&) const = default;
};

// The declarations in head (the text's first kDeclarationHead bytes, or
// all of a shorter text) that name another encoding than UTF-8, in text
// order.
std::vector<Declaration> FindDeclarations(std::string_view head);

// head with each declaration's label replaced (declarations in text order).
std::string WithDeclarations(std::string_view head, const std::vector<Declaration>& declarations);

// The report's words for a rewritten declaration:
// " och deklarationen <label> ändrades till <replacement>".
QString DeclarationChange(const Declaration& declaration);

}  // namespace convert
