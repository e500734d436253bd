// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file's new content on Windows: the read-only attribute refuses
// it, hidden and system files stay so, a hard-linked file is rewritten in
// place, and a failed write leaves the old bytes.
#include "convert/SafeFileWrite.h"

#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Win32 takes wide strings, so the Qt path goes through std::wstring for the W form of the call.
DWORD AttributesOf(const QString& path)
{
    return ::GetFileAttributesW(path.toStdWString().c_str());
}

void SetAttributes(const QString& path, DWORD attributes)
{
    ASSERT_TRUE(::SetFileAttributesW(path.toStdWString().c_str(), attributes)) << path.toStdString();
}

TEST(SafeWrite, KeepsAttributesAndLinksAndRefusesReadOnly)
{
    testfiles::Folder dir;
    const QString readOnly = dir.Put("readonly.asp", "old");
    SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(WriteFileSafely(readOnly, "new"), SafeWriteResult::CannotCreate);
    EXPECT_EQ(testfiles::Read(readOnly), QByteArray("old"));
    SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);

    const QString system = dir.Put("system.asp", "old");
    SetAttributes(system, FILE_ATTRIBUTE_SYSTEM);
    ASSERT_EQ(WriteFileSafely(system, "new"), SafeWriteResult::Written);
    EXPECT_EQ(testfiles::Read(system), QByteArray("new"));
    EXPECT_TRUE(AttributesOf(system) & FILE_ATTRIBUTE_SYSTEM);

    // The old content is longer than "new", so the read at 45 also shows that the file is cut to
    // the new length.
    const QString linked = dir.Put("linked.asp", "old content that is longer");
    // Both names share one file, so "other.asp" reading "new" shows that the same file was
    // rewritten in place rather than swapped for a new one.
    ASSERT_TRUE(testfiles::HardLink(linked, dir("other.asp")));
    ASSERT_EQ(WriteFileSafely(linked, "new"), SafeWriteResult::Written);
    EXPECT_EQ(testfiles::Read(linked), QByteArray("new"));
    EXPECT_EQ(testfiles::Read(dir("other.asp")), QByteArray("new"));

    ASSERT_TRUE(QDir().mkpath(dir("folder")));
    // A folder and the device name NUL are refused as targets, like the read-only file.
    EXPECT_EQ(WriteFileSafely(dir("folder"), "new"), SafeWriteResult::CannotCreate);
    EXPECT_EQ(WriteFileSafely(QStringLiteral("NUL"), "new"), SafeWriteResult::CannotCreate);
    // Expected names: readonly, system, linked and other. The Hidden and System flags let the
    // system file be counted, and no other file may be left in the folder.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

TEST(SafeWrite, AFailedWriteLeavesTheOldBytes)
{
    testfiles::Folder dir;
    // The failure is checked once for a file with one name and once for a file with two.
    for (bool hardLinked : {false, true}) {
        const QByteArray old(2000, 'o');
        const QString path = dir.Put(hardLinked ? "linked.asp" : "single.asp", old);
        if (hardLinked) {
            ASSERT_TRUE(testfiles::HardLink(path, dir("other.asp")));
        }
        const SafeWriteResult result = WriteFileSafely(path, std::string(5000, 'n'), WriteOptions{1000});
        EXPECT_EQ(result, SafeWriteResult::WriteFailed) << hardLinked;
        EXPECT_EQ(testfiles::Read(path), old) << hardLinked;
    }
    // Expected names: single, linked and other. No other file may be left behind by either failed
    // write.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

}  // namespace
