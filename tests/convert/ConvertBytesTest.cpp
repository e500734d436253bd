// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-level side of the conversion that the runs on files do not reach:
// which byte sequences count as UTF-8 already, the code-page characters,
// UTF-16, and that a search finds the same text before and after.
#include "convert/FileConversion.h"
#include "convert/Utf8Conversion.h"
#include "platform/Utf8.h"
#include "search/FileSearch.h"
#include "support/ConvertReadings.h"
#include "support/SearchReadings.h"
#include "support/TestFiles.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// The mark every expected output below starts with; a converted file always begins with it,
// whatever encoding it was read from.
const std::string& kBom = testfiles::kUtf8Mark;

// Runs the same per-file conversion the listing uses, changing only the block size, so a test can
// force a file to be read in pieces small enough that marks, line breaks and multi-byte characters
// fall across block edges.
convert::FileOutcome Convert(const QString& path, std::size_t blockSize)
{
    convert::ConversionOptions options;
    options.blockSize = blockSize;
    return convert::ConvertListedFile(path, options);
}

// The validity check alone, on byte strings: the empty string counts as valid, and the two "after
// a long ascii run" rows put the multi-byte sequence past 37 plain bytes, so the check must still
// judge a byte that follows a long plain stretch.
TEST(ConvertBytes, ValidUtf8)
{
    const struct {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"empty", ""s, true},
        {"ascii", "plain <b>text</b>\r\n"s, true},
        {"two-byte ä", "k\xC3\xA4r"s, true},
        {"three-byte euro", "\xE2\x82\xAC"s, true},
        {"four-byte emoji", "\xF0\x9F\x98\x80"s, true},
        {"highest code point", "\xF4\x8F\xBF\xBF"s, true},
        {"after a long ascii run", std::string(37, 'a') + "\xC3\xA4"s, true},
        {"ansi ä", "k\xE4r"s, false},
        {"ansi ä after a long ascii run", std::string(37, 'a') + "\xE4"s, false},
        {"lone continuation", "\x80"s, false},
        {"overlong C0", "\xC0\xAF"s, false},
        {"overlong C1", "\xC1\xBF"s, false},
        {"overlong three-byte", "\xE0\x80\xAF"s, false},
        {"overlong four-byte", "\xF0\x80\x80\xAF"s, false},
        {"surrogate half", "\xED\xA0\x80"s, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80"s, false},
        {"F5 lead", "\xF5\x80\x80\x80"s, false},
        {"cut short at end", "ab\xC3"s, false},
        {"cut short three-byte", "\xE2\x82"s, false},
        {"second byte not continuation", "\xC3\x41"s, false},
        {"third byte not continuation", "\xE2\x82\x41"s, false},
    };
    // Each row's name goes into the failure message, so a failing row can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsValidUtf8(c.bytes), c.valid) << c.name;
}

// The conversion of a file read in blocks: each file's bytes in pieces of
// every size, and the file itself in blocks of two bytes, give the same
// output, however its marks, line breaks and characters fall across the
// edges. Lines are judged one by one: UTF-8 ones stay, others come from the
// code page.
TEST(ConvertBytes, SameOutputInAnyBlocks)
{
    // Each output is the whole file as written, mark included; every line, the last one too, is
    // closed by a CR LF pair, so "a\r\nb\rc\nd" becomes four lines each ending in CR LF.
    const struct {
        const char* name;
        std::string bytes;
        std::string output;
    } cases[] = {
        {"crlf and lone breaks", "a\r\nb\rc\nd"s, kBom + "a\r\nb\r\nc\r\nd\r\n"},
        {"blank lines", "\n\r\r\n\r\n\n"s, kBom + "\r\n\r\n\r\n\r\n\r\n"},
        {"ends in cr", "x\r"s, kBom + "x\r\n"},
        {"ansi letters", "k\xE4r\r\n\x80\x99\x8A\x9F\xA0\xFF"s,
         kBom + "k\xC3\xA4r\r\n\xE2\x82\xAC\xE2\x84\xA2\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xBF\r\n"},
        {"utf-8 kept", "k\xC3\xA4r\n\xF0\x9F\x98\x80\xE2\x82\xAC"s,
         kBom + "k\xC3\xA4r\r\n\xF0\x9F\x98\x80\xE2\x82\xAC\r\n"},
        {"utf-8 cut at the end is ansi", "\xC3\xA4\xC3"s, kBom + "\xC3\x83\xC2\xA4\xC3\x83\r\n"},
        {"mixed lines", "\xC3\xA4\r\n\xE4\n\xC3\xA4 \xE4"s, kBom + "\xC3\xA4\r\n\xC3\xA4\r\n\xC3\x83\xC2\xA4 \xC3\xA4\r\n"},
        {"utf-16le", "\xFF\xFE" "a\0\r\0\n\0\xE4\0\xAC\x20\x3D\xD8\x00\xDE\r\0"s,
         kBom + "a\r\n\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"},
        {"utf-16be", "\xFE\xFF\0a\0\n\0\xE5"s, kBom + "a\r\n\xC3\xA5\r\n"},
        {"utf-32le", "\xFF\xFE\0\0a\0\0\0\n\0\0\0\x00\xF6\x01\0"s, kBom + "a\r\n\xF0\x9F\x98\x80\r\n"},
        {"utf-32be", "\0\0\xFE\xFF\0\0\0\xE5"s, kBom + "\xC3\xA5\r\n"},
    };
    // One folder serves all cases; each file is named after its case, so the names must stay
    // distinct.
    testfiles::Folder folder;
    for (const auto& c : cases) {
        // Piece sizes run from 1 up to the whole length, so every split point is tried; for the 9
        // bytes of the first case, pieces of 2 split its first CR LF pair between two calls.
        for (size_t piece = 1; piece <= c.bytes.size(); ++piece) {
            platform::TextBytesReader reader;
            Utf8Writer writer;
            std::string out;
            // The last piece may be shorter than the rest, because substr clamps to what is left.
            for (size_t at = 0; at < c.bytes.size(); at += piece)
                writer.Add(reader.Add(std::string_view(c.bytes).substr(at, piece)), out);
            // Both Finish calls are needed: a trailing CR, as in "x\r", can only be settled once
            // no byte follows it, and without them the last line would be missing from the output.
            writer.Add(reader.Finish(), out);
            writer.Finish(out);
            EXPECT_EQ(out, c.output) << c.name << ", pieces of " << piece;
        }
        // The same bytes also go through the shared reading helper and through a real file read in
        // blocks of two, so all three routes must give the same output.
        EXPECT_EQ(readings::Utf8Output(c.bytes, true), c.output) << c.name;
        const QString path = folder.Put(c.name, QByteArray::fromStdString(c.bytes));
        EXPECT_EQ(Convert(path, 2).kind, convert::FileOutcome::Converted) << c.name;
        EXPECT_EQ(testfiles::Read(path).toStdString(), c.output) << c.name;
    }
}

// What is left alone: a NUL character ends a text, so a rewrite would lose
// the rest; a broken UTF-16 text would be written with replacement marks.
// A 0 byte that is half of a UTF-16 character is no NUL.
TEST(ConvertBytes, LeavesAloneWhatItCannotWriteWhole)
{
    // kind is what the classifier must report; rows of kind Text are checked only for an empty
    // reason, not for what their conversion writes.
    const struct {
        const char* name;
        std::string bytes;
        UnmarkedContent kind;
    } cases[] = {
        {"nul byte", "ab\0c"s, UnmarkedContent::HoldsNul},
        {"utf-16 nul character", "\xFF\xFE" "a\0\0\0"s, UnmarkedContent::HoldsNul},
        {"utf-16 zero bytes of characters", "\xFF\xFE" "a\0b\0"s, UnmarkedContent::Text},
        {"utf-16 lone high surrogate", "\xFF\xFE\x3D\xD8" "a\0"s, UnmarkedContent::BrokenUtf16},
        {"utf-16 lone low surrogate", "\xFE\xFF\xDC\x00"s, UnmarkedContent::BrokenUtf16},
        {"utf-16 odd byte", "\xFF\xFE" "a\0b"s, UnmarkedContent::BrokenUtf16},
        {"utf-32 beyond unicode", "\0\0\xFE\xFF\0\x11\0\0"s, UnmarkedContent::BrokenUtf16},
        {"utf-32 unfinished unit", "\xFF\xFE\0\0a\0\0"s, UnmarkedContent::BrokenUtf16},
    };
    testfiles::Folder folder;
    for (const auto& c : cases) {
        EXPECT_EQ(readings::ClassifyUnmarked(c.bytes), c.kind) << c.name;
        const QString path = folder.Put(c.name, QByteArray::fromStdString(c.bytes));
        // A UTF-32 mark also begins with the UTF-16 one, so the four leading bytes are tested here
        // to pick the reason that names UTF-32; the classifier itself gives the same kind for
        // both.
        const bool utf32 = c.bytes.starts_with("\xFF\xFE\0\0"s) || c.bytes.starts_with("\0\0\xFE\xFF"s);
        const QString reason = c.kind == UnmarkedContent::HoldsNul      ? QStringLiteral("innehåller NUL-tecken")
                               : c.kind != UnmarkedContent::BrokenUtf16 ? QString()
                               : utf32                                  ? QStringLiteral("innehåller ogiltig UTF-32")
                                                                        : QStringLiteral("innehåller ogiltig UTF-16");
        // Blocks of three make a two-byte unit and a four-byte unit straddle block edges.
        const convert::FileOutcome outcome = Convert(path, 3);
        EXPECT_EQ(outcome.reason, reason) << c.name;
        // A file with a reason must come back byte for byte as it was.
        if (!reason.isEmpty()) {
            EXPECT_EQ(outcome.kind, convert::FileOutcome::LeftAlone) << c.name;
            EXPECT_EQ(testfiles::Read(path).toStdString(), c.bytes) << c.name;
        }
    }
}

// For any file, a search reports the same lines with the same text before
// and after the conversion.
TEST(ConvertBytes, SearchFindsTheSameTextAfterwards)
{
    // A fixed seed makes every run build the same 1500 files, so a failing round can be run again.
    std::mt19937 random(2026);
    // The pieces mix letters of both cases, blanks, every form of line break, multi-byte sequences
    // and bytes that are not valid UTF-8 on their own, so one file can hold UTF-8 lines next to
    // lines that are not.
    const std::vector<std::string> pieces = {"a", "S", "s", " ", "\t", "\r", "\n", "\r\n", "\xC3\xA5", "\xC3\x85",
                                             "\xE5", "\xC5", "\xC5\xBF", "\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98\x80"};
    // The needles cover case pairs, a text of two letters, one holding a blank, and characters
    // longer than one byte.
    const std::vector<QString> needles = {"a", "s", "å", "Å", "€", "sa", "å s", "😀", "\u00C3"};
    testfiles::Folder folder;
    for (int round = 0; round < 1500; ++round) {
        std::string bytes;
        // From 0 to 39 pieces; a round that draws 0 checks an empty file.
        for (std::size_t n = random() % 40; n > 0; --n)
            bytes += pieces[random() % pieces.size()];
        // Every fifth round is rewritten as UTF-16, alternating the byte order: rounds 0, 10, 20
        // are big-endian, rounds 5, 15, 25 little-endian.
        if (round % 5 == 0) {
            // QString::fromUtf8 turns invalid bytes into replacement characters and a character
            // beyond 16 bits into a surrogate pair, so the UTF-16 file written from it is always
            // valid.
            const QString text = QString::fromUtf8(QByteArray::fromStdString(bytes));
            bytes = round % 2 ? "\xFF\xFE"s : "\xFE\xFF"s;
            for (const QChar c : text) {
                const char high = static_cast<char>(c.unicode() >> 8), low = static_cast<char>(c.unicode() & 0xFF);
                bytes += round % 2 ? std::string{low, high} : std::string{high, low};
            }
        }
        const QString path = folder.Put(QStringLiteral("f%1.txt").arg(round), QByteArray::fromStdString(bytes));
        // The hits are found on the raw bytes before conversion: 9 needles, each with and without
        // case, give 18 lists.
        std::vector<std::vector<readings::TextHit>> before;
        for (const QString& needle : needles)
            for (const bool ignoreCase : {false, true})
                before.push_back(readings::FindHitLines(search::Matcher(needle, ignoreCase), bytes));
        // The block size is drawn from 1 to 7, so edges fall at changing places from round to
        // round.
        ASSERT_EQ(Convert(path, 1 + random() % 7).kind, convert::FileOutcome::Converted) << "round " << round;
        const std::string after = testfiles::Read(path).toStdString();
        // i walks the 18 lists in the order they were filled, so the loops below must keep the
        // same needle and case order.
        std::size_t i = 0;
        for (const QString& needle : needles)
            for (const bool ignoreCase : {false, true})
                ASSERT_EQ(readings::FindHitLines(search::Matcher(needle, ignoreCase), after), before[i++])
                    << "round " << round << " needle " << needle.toStdString() << " nocase " << ignoreCase;
    }
}

}  // namespace
