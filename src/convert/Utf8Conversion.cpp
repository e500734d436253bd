// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Utf8Conversion.h"

#include "platform/LineBreaks.h"

#include <cstring>

// Sorts a file's text and rewrites it as UTF-8, line by line. TextClassifier takes the pieces
// through Add and stops looking once a NUL byte is seen, so Result answers HoldsNul before it
// checks whether the text is well formed. TextAsUtf8 converts a whole text and keeps each break
// byte as it stands. Utf8Writer takes the pieces in turn and writes the mark before the first
// piece that is not empty. It holds a line that the pieces cut in line_ until the line's break
// arrives, and writes every break as CR LF, so Finish must follow the last Add to end a last line
// that has no break.
bool HoldsNulByte(std::string_view bytes)
{
    return !bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
}

void TextClassifier::Add(std::string_view text)
{
    if (nul_ || text.empty())
        return;
    empty_ = false;
    nul_ = HoldsNulByte(text);
}

UnmarkedContent TextClassifier::Result(bool wellFormed) const
{
    if (nul_)
        return UnmarkedContent::HoldsNul;
    if (!wellFormed)
        return UnmarkedContent::BrokenUtf16;
    return UnmarkedContent::Text;
}

std::string TextAsUtf8(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = platform::FindLineBreak(text, i);
        platform::AppendLineAsUtf8(out, text.substr(i, end - i));
        if (end < text.size())
            out.push_back(text[end]);
        i = end + 1;
    }
    return out;
}

void Utf8Writer::EndLine(std::string_view rest, std::string& out)
{
    // A line is judged whole, so one that the pieces cut is put together first.
    if (line_.empty()) {
        platform::AppendLineAsUtf8(out, rest);
    } else {
        line_.append(rest);
        platform::AppendLineAsUtf8(out, line_);
        line_.clear();
    }
    out.append("\r\n");
    inLine_ = false;
}

void Utf8Writer::Add(std::string_view text, std::string& out)
{
    if (text.empty())
        return;
    if (!started_) {
        out.append(platform::kUtf8Mark);
        started_ = true;
    }
    std::size_t i = 0;
    if (afterCr_ && text.front() == '\n')
        i = 1;  // the LF of a CR LF, already written
    afterCr_ = false;
    while (i < text.size()) {
        const std::size_t end = platform::FindLineBreak(text, i);
        if (end == text.size()) {
            line_.append(text.substr(i));
            inLine_ = true;
            return;
        }
        EndLine(text.substr(i, end - i), out);
        i = end + 1;
        // A CR that ends the piece may have its LF at the start of the next piece; afterCr_ lets
        // the next Add skip that LF.
        if (text[end] == '\r') {
            if (i == text.size())
                afterCr_ = true;
            else if (text[i] == '\n')
                ++i;
        }
    }
}

void Utf8Writer::Finish(std::string& out)
{
    if (inLine_)
        EndLine({}, out);
}
