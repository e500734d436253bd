// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a text's lines end: CR, LF, or CR LF as one break. One home for the
// search, the conversion and the conversion's look at a file's kind; the
// scan tests sixteen bytes at a time, since most of a text is no break.
#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace platform {

inline bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Position of the first CR or LF at or after from, or the text's size.
inline std::size_t FindLineBreak(std::string_view text, std::size_t from)
{
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (mask != 0)
            return i + std::size_t(std::countr_zero(mask));
    }
#endif
    for (; i < n; ++i)
        if (IsLineBreak(p[i]))
            return i;
    return n;
}

// The start of the line after the break at `at` (CR LF is one break).
inline std::size_t AfterLineBreak(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return text.size();
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

}  // namespace platform
