// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PositionText.h"

#include <limits>

namespace settings {

namespace {

bool IsSeparator(QChar c)
{
    // Blanks and commas both separate, and runs of them count as one gap.
    return c == QLatin1Char(' ') || c == QLatin1Char(',');
}

bool ParseInteger(const QString& word, int& value)
{
    qsizetype i = 0;
    bool negative = false;
    // One optional sign; "-" alone or an empty word is rejected by the next test.
    if (i < word.size() && (word[i] == QLatin1Char('-') || word[i] == QLatin1Char('+'))) {
        negative = word[i] == QLatin1Char('-');
        ++i;
    }
    if (i == word.size())
        return false;
    // Collected as a negative number, so that the smallest int fits too.
    long long magnitude = 0;
    for (; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // The cap INT_MAX+1 keeps the value small and still lets "-2147483648" through;
        // "2147483648" passes here but fails the check below.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(result);
    return true;
}

}  // namespace

QStringList PositionWords(const QString& text)
{
    QStringList words;
    qsizetype i = 0;
    // For " 10,,20 30" the words are "10", "20", "30"; an empty word is never added.
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i > start)
            words.append(text.mid(start, i - start));
    }
    return words;
}

int PositionField(const QString& text, int wordNumber, int defaultValue)
{
    const QStringList words = PositionWords(text);
    // Word numbers start at 1; a number out of range or a word that is no integer gives
    // defaultValue.
    if (wordNumber < 1 || wordNumber > words.size())
        return defaultValue;
    int value = 0;
    return ParseInteger(words[wordNumber - 1], value) ? value : defaultValue;
}

bool PositionFieldGiven(const QString& text, int wordNumber)
{
    const QStringList words = PositionWords(text);
    int value = 0;
    // The same test PositionField makes, so a caller can tell a written 0 from a missing or
    // malformed word.
    return wordNumber >= 1 && wordNumber <= words.size() && ParseInteger(words[wordNumber - 1], value);
}

}  // namespace settings
