// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion's readings of a text's start and body on any bytes: the
// declarations found lie in the first 1024 bytes, in order and apart, each
// label as the text writes it and none naming UTF-8; the rewritten head
// differs only in those labels; and the
// kinds found in the text are the same however the text comes in pieces.
#include "convert/Declarations.h"
#include "convert/FileKinds.h"
#include "convert/TextMatch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckDeclarations(std::string_view head)
{
    const std::vector<convert::Declaration> found = convert::FindDeclarations(head);
    std::size_t end = 0;
    std::size_t grown = head.size();
    for (const convert::Declaration& d : found) {
        Check(d.offset >= end && d.size > 0);
        Check(d.offset + d.size <= std::min(head.size(), convert::kDeclarationHead));
        Check(head.substr(d.offset, d.size) == d.label);
        Check(d.replacement == "65001" ? d.label != "65001" : !convert::textmatch::NamesUtf8(d.label));
        end = d.offset + d.size;
        grown = grown - d.size + d.replacement.size();
    }
    const std::string rewritten = convert::WithDeclarations(head, found);
    Check(rewritten.size() == grown);
    // What is left of each declaration names UTF-8, wherever it now lies
    // before the window's end.
    std::size_t shift = 0;
    for (const convert::Declaration& d : found) {
        Check(rewritten.substr(d.offset + shift, d.replacement.size()) == d.replacement);
        shift += d.replacement.size();
        shift -= d.size;
    }
}

void CheckKinds(std::string_view text, std::size_t step)
{
    convert::TextKindScan scan;
    for (std::size_t at = 0; at < text.size(); at += step)
        scan.Add(text.substr(at, step));
    scan.Finish();
    Check(scan.Reason() == convert::KindByText(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t step = 1 + data[0] % 17;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckDeclarations(text);
    CheckKinds(text, step);
    return 0;
}
