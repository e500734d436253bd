// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion of a whole file's bytes at once, which the program itself
// never makes (it reads in blocks): the tests and the fuzz target hold the
// block readings to it. Header only: it needs the conversion, which the
// support does not link.
#include "convert/Utf8Conversion.h"
#include "platform/FileText.h"

#include <string>
#include <string_view>

namespace readings {

// How the conversion takes a whole file's bytes.
inline UnmarkedContent ClassifyUnmarked(std::string_view bytes)
{
    platform::TextBytesReader reader;
    TextClassifier classifier;
    classifier.Add(reader.Add(bytes, true));
    return classifier.Result(reader.WellFormed());
}

// The bytes the conversion writes for a whole file's bytes: the mark when
// withBom is set, then each line of its text as UTF-8 followed by CR LF.
// Nothing for a file without text.
inline std::string Utf8Output(std::string_view fileBytes, bool withBom)
{
    std::string out;
    platform::TextBytesReader reader;
    Utf8Writer writer;
    writer.Add(reader.Add(fileBytes, true), out);
    writer.Finish(out);
    if (!withBom && out.starts_with(platform::kUtf8Mark))
        out.erase(0, platform::kUtf8Mark.size());
    return out;
}

}  // namespace readings
