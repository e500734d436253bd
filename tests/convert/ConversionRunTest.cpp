// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of many files at once: new content made ahead of the
// caller goes in its file's place only when the caller takes that file.
#include "convert/ConversionRun.h"
#include "support/TestFiles.h"
#include "support/TestTexts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QByteArray kBom = QByteArray::fromStdString(testfiles::kUtf8Mark);

QStringList HiddenLeft(const testfiles::Folder& folder)
{
    return QDir(folder.Path()).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Files are taken in list order; once the run stops, no file after those
// taken has changed, and nothing made for them is left.
TEST(ConversionRun, ChangesNoFileAfterThoseTaken)
{
    testfiles::Folder folder;
    QStringList paths;
    for (int i = 0; i < 300; ++i)
        paths << folder.Put(QStringLiteral("f%1.asp").arg(i, 3, 10, QChar('0')),
                            QByteArray(i % 13 == 0 ? 70000 : 5, '\xE4') + "\n" + QByteArray::number(i));
    for (const int taken : {0, 40, 300}) {
        SCOPED_TRACE(taken);
        for (const QString& path : paths)
            testfiles::Write(path, "\xE4\n" + path.toUtf8());
        {
            convert::ConversionOptions options;
            options.blockSize = 4096;
            convert::ConversionRun run(paths, options, platform::PipelineLimits{8, 8, 64, std::size_t(1) << 20});
            for (int i = 0; i < taken; ++i) {
                convert::FileOutcome outcome;
                ASSERT_TRUE(run.TakeNext(outcome));
                EXPECT_EQ(outcome.kind, convert::FileOutcome::Converted) << i;
            }
            run.Stop();
            convert::FileOutcome after;
            EXPECT_FALSE(run.TakeNext(after));
        }
        for (int i = 0; i < int(paths.size()); ++i)
            ASSERT_EQ(testfiles::Read(paths[i]),
                      i < taken ? kBom + "\xC3\xA4\r\n" + paths[i].toUtf8() + "\r\n" : "\xE4\n" + paths[i].toUtf8())
                << i;
        EXPECT_EQ(HiddenLeft(folder), QStringList());
    }
}

// A file that another program changes after its new content was made keeps
// that program's bytes: the commit finds it changed, and the file is made
// again from what it holds now.
TEST(ConversionRun, AFileChangedAfterItWasMadeIsMadeAgain)
{
    testfiles::Folder folder;
    const QString path = folder.Put("a.asp", "f\xF6re");
    convert::PreparedFile prepared = convert::PrepareListedFile(path, {});
    ASSERT_TRUE(prepared.write.Pending());
    testfiles::Write(path, "efter \xE4 och mer");
    EXPECT_FALSE(convert::CommitListedFile(prepared).has_value());
    EXPECT_EQ(testfiles::Read(path), QByteArray("efter \xE4 och mer"));
    EXPECT_EQ(HiddenLeft(folder), QStringList());

    const convert::FileOutcome outcome = convert::ConvertListedFile(path);
    EXPECT_EQ(outcome.kind, convert::FileOutcome::Converted);
    EXPECT_EQ(testfiles::Read(path), kBom + "efter \xC3\xA4 och mer\r\n");
}

}  // namespace
