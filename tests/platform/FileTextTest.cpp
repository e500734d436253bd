// SPDX-License-Identifier: GPL-3.0-or-later
// What a file's text is: its form by the mark, the bytes of its text as
// UTF-8 however the file's bytes come in pieces or blocks, and each line of
// a file without a mark as UTF-8 or as the code page.
#include "platform/FileText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;
using platform::TextForm;

TEST(FileText, MarksFormsAndBlockEdges)
{
    const struct {
        const char* what;
        std::string bytes;
        TextForm form;
        std::string text;  // the text's bytes: UTF-8, or the lines' own bytes without a mark
        bool wellFormed = true;
    } rows[] = {
        {"empty", ""s, TextForm::Lines, ""s},
        {"no mark", "a\r\nb\xE4"s, TextForm::Lines, "a\r\nb\xE4"s},
        {"shorter than a mark", "\xEF\xBB"s, TextForm::Lines, "\xEF\xBB"s},
        {"UTF-8 mark", "\xEF\xBB\xBFk\xC3\xA4r"s, TextForm::Utf8Mark, "k\xC3\xA4r"s},
        {"UTF-8 mark alone", "\xEF\xBB\xBF"s, TextForm::Utf8Mark, ""s},
        {"a second mark is a character", "\xEF\xBB\xBF\xEF\xBB\xBF"s, TextForm::Utf8Mark, "\xEF\xBB\xBF"s},
        {"UTF-16LE", "\xFF\xFE" "a\0\xE4\0\xAC\x20"s, TextForm::Utf16LE, "a\xC3\xA4\xE2\x82\xAC"s},
        {"UTF-16BE", "\xFE\xFF\0a\0\n"s, TextForm::Utf16BE, "a\n"s},
        {"UTF-16 pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TextForm::Utf16LE, "\xF0\x9F\x98\x80"s},
        {"UTF-16 lone half", "\xFF\xFE\x3D\xD8" "a\0"s, TextForm::Utf16LE, "\xEF\xBF\xBD" "a"s, false},
        {"UTF-16 odd byte", "\xFF\xFE" "a\0b"s, TextForm::Utf16LE, "a\xEF\xBF\xBD"s, false},
        {"UTF-32LE", "\xFF\xFE\0\0\x00\xF6\x01\0"s, TextForm::Utf32LE, "\xF0\x9F\x98\x80"s},
        {"UTF-32BE", "\0\0\xFE\xFF\0\0\0\xE5"s, TextForm::Utf32BE, "\xC3\xA5"s},
        {"UTF-32 beyond Unicode", "\0\0\xFE\xFF\0\x11\0\0"s, TextForm::Utf32BE, "\xEF\xBF\xBD"s, false},
        {"UTF-16LE mark then NUL is UTF-32", "\xFF\xFE\0\0"s, TextForm::Utf32LE, ""s},
    };
    testfiles::Folder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The bytes in pieces of every size give the same text and form.
        for (std::size_t piece = 1; piece <= std::max<std::size_t>(row.bytes.size(), 1); ++piece) {
            platform::TextBytesReader reader;
            std::string text;
            for (std::size_t at = 0; at < row.bytes.size(); at += piece)
                text += reader.Add(std::string_view(row.bytes).substr(at, piece));
            text += reader.Finish();
            EXPECT_EQ(text, row.text) << "pieces of " << piece;
            EXPECT_EQ(reader.Form(), row.form) << "pieces of " << piece;
            EXPECT_EQ(reader.WellFormed(), row.wellFormed) << "pieces of " << piece;
        }
        // A file read in blocks of any size does too.
        const QString path = folder.Put(QString::fromUtf8(row.what), QByteArray::fromStdString(row.bytes));
        for (const std::size_t block : {std::size_t(1), std::size_t(3), std::size_t(4096)}) {
            platform::TextReader reader(path);
            ASSERT_TRUE(reader.IsOpen());
            std::string buffer(block, '\0');
            std::string text;
            for (;;) {
                const auto piece = reader.Next(buffer.data(), block);
                ASSERT_TRUE(piece.has_value());
                text += piece->text;
                if (piece->last)
                    break;
            }
            EXPECT_EQ(text, row.text) << "blocks of " << block;
            EXPECT_EQ(reader.Form(), row.form) << "blocks of " << block;
            EXPECT_EQ(reader.Position(), row.bytes.size()) << "blocks of " << block;
        }
    }
}

// A line of a file without a mark: UTF-8 when its bytes are valid UTF-8,
// Windows-1252 otherwise, as a whole.
TEST(FileText, EachLineIsUtf8OrTheCodePage)
{
    const struct {
        std::string line;
        bool utf8;
        QString text;
    } rows[] = {
        {"plain", true, QStringLiteral("plain")},
        {"k\xC3\xA4r", true, QStringLiteral("kär")},
        {"k\xE4r", false, QStringLiteral("kär")},
        {"\xC3\xA4 \xE4", false, QStringLiteral("Ã¤ ä")},
        {"\x80 \x9F", false, QStringLiteral("€ Ÿ")},
        {"\x81\x8D", false, QString::fromUtf16(u"\u0081\u008D")},
        {"\xF0\x9F\x98\x80", true, QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::LineIsUtf8(row.line), row.utf8) << row.line;
        EXPECT_EQ(platform::LineText(row.line), row.text) << row.line;
        std::string out;
        platform::AppendLineAsUtf8(out, row.line);
        EXPECT_EQ(QString::fromUtf8(out.data(), qsizetype(out.size())), row.text) << row.line;
    }
}

}  // namespace
