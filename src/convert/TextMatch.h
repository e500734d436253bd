// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small readings of the ASCII words in a file's text that the conversion
// looks for (declarations, charset settings): case is ignored for A to Z
// only, as the languages that write them do.
#include <string_view>

namespace convert::textmatch {

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks, tabs and line breaks: what separates a markup's attributes.
inline bool IsSpace(char c)
{
    return IsBlank(c) || c == '\r' || c == '\n' || c == '\f';
}

inline bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// word is lower case.
inline bool StartsWithIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (AsciiLower(text[i]) != word[i])
            return false;
    return true;
}

// The same, with no word character right after it.
inline bool StartsWithWordIgnoringCase(std::string_view text, std::string_view word)
{
    return StartsWithIgnoringCase(text, word) && (text.size() == word.size() || !IsWordCharacter(text[word.size()]));
}

// text ends with word, with no word character right before it.
inline bool EndsWithWordIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size() || !StartsWithIgnoringCase(text.substr(text.size() - word.size()), word))
        return false;
    return text.size() == word.size() || !IsWordCharacter(text[text.size() - word.size() - 1]);
}

// Where word (lower case) begins in text, or npos.
inline std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t from = 0)
{
    const char first = word.front();
    const char upper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    for (std::size_t i = from; i + word.size() <= text.size(); ++i)
        if ((text[i] == first || text[i] == upper) && StartsWithIgnoringCase(text.substr(i), word))
            return i;
    return std::string_view::npos;
}

inline std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

inline std::size_t SkipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

inline std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// An encoding's name as it follows "charset=" at text[at]: up to a quote,
// a semicolon, a comma, a blank, a line break or ">", an opening quote
// skipped.
inline std::string_view LabelAt(std::string_view text, std::size_t at)
{
    if (at < text.size() && (text[at] == '"' || text[at] == '\''))
        ++at;
    std::size_t end = at;
    while (end < text.size() && std::string_view("\"';,> \t\r\n").find(text[end]) == std::string_view::npos)
        ++end;
    return text.substr(at, end - at);
}

// Whether a label names UTF-8 ("UTF-8" or "utf8", in any case).
inline bool NamesUtf8(std::string_view label)
{
    label = TrimBlanks(label);
    return (label.size() == 5 && StartsWithIgnoringCase(label, "utf-8")) ||
           (label.size() == 4 && StartsWithIgnoringCase(label, "utf8"));
}

}  // namespace convert::textmatch
