// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search of a whole file's bytes at once, which the program itself never
// makes (it reads in blocks): the tests and the fuzz target hold the block
// readings to it. Header only: it needs the search, which the support does
// not link.
#include "platform/FileText.h"
#include "search/FileSearch.h"

#include <QString>
#include <string_view>
#include <vector>

namespace readings {

// A hit with the characters its line holds.
struct TextHit {
    long long index;
    QString text;
    bool operator==(const TextHit&) const = default;
};

// One entry per line of a whole file's bytes that holds the search text, in
// line order.
inline std::vector<TextHit> FindHitLines(const search::Matcher& matcher, std::string_view fileBytes)
{
    platform::TextBytesReader reader;
    std::vector<TextHit> hits;
    search::SearchText(matcher, reader.Add(fileBytes, true), 0,
                       [&](const search::LineHit& hit) { hits.push_back({hit.index, platform::LineText(hit.text)}); });
    return hits;
}

}  // namespace readings
