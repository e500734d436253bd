// SPDX-License-Identifier: GPL-3.0-or-later
// The listing's walk on real folders, without a window.
#include "listing/FolderWalk.h"
#include "listing/FileMask.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#ifndef _WIN32
#include <linux/magic.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Names ending in "/" are folders; "name -> target" is a link to a folder
// (target relative to the tree, or absolute).
void MakeTree(const testfiles::Folder& here, const QStringList& tree)
{
    for (const QString& name : tree) {
        if (name.contains(" -> ")) {
#ifndef _WIN32
            const QString link = name.section(" -> ", 0, 0);
            const QString target = name.section(" -> ", 1);
            const QString full = target.startsWith('/') ? target : here(target);
            ASSERT_EQ(::symlink(QFile::encodeName(full).constData(), QFile::encodeName(here(link)).constData()), 0);
#endif
        } else if (name.endsWith('/')) {
            ASSERT_TRUE(QDir().mkpath(here(name)));
        } else {
            here.Put(name, "x");
        }
    }
}

QStringList Walk(const QString& start, const QString& mask, bool subfolders, int threads,
                 platform::FileSystemTypeQuery type = {})
{
    listing::WalkOptions options;
    options.startFolder = start;
    options.mask = mask;
    options.subfolders = subfolders;
    options.threads = threads;
    options.fileSystemType = std::move(type);
    listing::FolderWalk walk(options);
    walk.Run(start);
    return walk.TakeLines();
}

QStringList Under(const testfiles::Folder& here, const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names)
        lines << here(name);
    lines.sort();
    return lines;
}

// The list is the same, line for line and in the same order, whether one
// folder is read at a time or many at once, on every kind of tree; and it
// holds exactly the files it should.
TEST(FolderWalk, ManyFoldersInFlightGiveTheListOfOneAtATime)
{
    QStringList wide;
    for (int i = 0; i < 120; ++i)
        wide << QStringLiteral("s%1/p%2/f%3.asp").arg(i % 7).arg(i % 17).arg(i) << QStringLiteral("s%1/e/").arg(i % 9);
    const struct {
        const char* what;
        QStringList tree;
        QStringList expected;  // with subfolders
        const char* mask = "*.asp";
    } rows[] = {
        {"a small site with dot-names", {"a.asp", "b.txt", "inc/b.asp", "inc/deep/c.asp", ".git/x.asp", "inc/.h.asp", "empty/"},
         {"a.asp", "inc/b.asp", "inc/deep/c.asp"}},
        {"many folders", wide, [&] {
             QStringList files;
             for (const QString& name : wide)
                 if (name.endsWith(".asp"))
                     files << name;
             return files;
         }()},
#ifndef _WIN32
        {"names with line breaks", {"two\nlines.asp", "line\nbreak/d.asp", "line\u2029break/e.asp", "ok/f.asp"},
         {"ok/f.asp"}},
        // Links back up, to itself, a second way into the tree, and two
        // links to one folder outside it: each folder once, the tree's own
        // under their own paths, the outside one under the first link.
        {"links", {"a.asp", "inc/b.asp", "other/c.asp", "out/", "inc/up -> .", "inc/self -> inc",
                   "inc/side -> other", "z/e.asp", "inc/zout -> z", "aout -> z", "z/back -> ."},
         {"a.asp", "inc/b.asp", "other/c.asp", "z/e.asp"}},
        // The kernel's own file systems are never entered, also by a link.
        {"a link to /proc", {"a.asp", "proc -> /proc", "sys -> /sys"}, {"a.asp"}, "*"},
#endif
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testfiles::Folder here;
        MakeTree(here, row.tree);
        const QStringList one = Walk(here.Path(), row.mask, true, 1);
        QStringList sorted = one;
        sorted.sort();
        EXPECT_EQ(sorted, Under(here, row.expected));
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(Walk(here.Path(), row.mask, true, 8), one);
        EXPECT_EQ(Walk(here.Path(), "*", false, 8), Walk(here.Path(), "*", false, 1));
    }
}

// Without subfolders only the start folder's own files are listed and no
// folder below it is entered; ticked, the tree is walked to the end. Either
// way the file system is asked for its type once, for the start folder:
// a folder on its parent's device is on its parent's file system.
TEST(FolderWalk, OnlyTheStartFolderIsAskedForItsFileSystem)
{
    const QStringList trees[] = {{"a.asp", "b.txt", "inc/", "inc/deep/"},
                                 {"a.asp", "inc/b.asp"},
                                 {"a.asp", "inc/b.txt", "inc/deep/deeper/c.asp"},
                                 {"a.asp", "inc/.keep", "inc/.git/x.asp"}};
    for (const QStringList& tree : trees) {
        SCOPED_TRACE(tree.join(' ').toStdString());
        testfiles::Folder here;
        MakeTree(here, tree);
        for (const bool subfolders : {false, true}) {
            std::atomic<int> asked{0};
            const QStringList lines = Walk(here.Path(), "*.asp", subfolders, 4, [&](int) {
                ++asked;
                return std::uint64_t(0);
            });
#ifndef _WIN32  // Windows asks no folder for its file system's type
            EXPECT_EQ(asked, 1);
#endif
            QStringList expected;
            for (const QString& name : tree)
                if (name.endsWith(".asp") && !name.contains("/.") && (subfolders || !name.contains('/')))
                    expected << name;
            QStringList sorted = lines;
            sorted.sort();
            EXPECT_EQ(sorted, Under(here, expected)) << subfolders;
        }
    }
}

// A pseudo file system is told by its type, here a stand-in's answer for
// the start folder or a folder reached by a link; a folder on the start
// folder's device is never asked about.
TEST(FolderWalk, FoldersOnAPseudoFileSystemAreNeverEntered)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no pseudo file systems in its folder tree";
#else
    testfiles::Folder here;
    testfiles::Folder outside;
    outside.Put("o.asp", "x");
    MakeTree(here, {"a.asp", "inc/b.asp", "inc/deep/c.asp", "out -> " + outside.Path()});
    const struct {
        QString pseudo;  // the folder that stands on proc
        QStringList expected;
    } rows[] = {
        {outside.Path(), Under(here, {"a.asp", "inc/b.asp", "inc/deep/c.asp"})},
        {here.Path(), {}},
        {QString(), Under(here, {"a.asp", "inc/b.asp", "inc/deep/c.asp", "out/o.asp"})},
        {here("inc"), Under(here, {"a.asp", "inc/b.asp", "inc/deep/c.asp", "out/o.asp"})},
    };
    for (const auto& row : rows) {
        struct stat pseudo{};
        ::stat(QFile::encodeName(row.pseudo).constData(), &pseudo);
        for (const int threads : {1, 4}) {
            QStringList listed = Walk(here.Path(), "*.asp", true, threads, [&](int fd) {
                struct stat st{};
                ::fstat(fd, &st);
                return std::uint64_t(!row.pseudo.isEmpty() && st.st_ino == pseudo.st_ino && st.st_dev == pseudo.st_dev
                                         ? PROC_SUPER_MAGIC
                                         : EXT4_SUPER_MAGIC);
            });
            listed.sort();
            EXPECT_EQ(listed, row.expected) << row.pseudo.toStdString() << " " << threads;
        }
    }
#endif
}

// A second way to a folder that another reading claimed is read once more
// when the walk asks for it, with the same findings under its own path.
TEST(FolderReaders, AFolderMetAgainIsReadWhenAsked)
{
    testfiles::Folder here;
    MakeTree(here, {"site/a.asp", "site/sub/b.asp"});
    listing::ReadRules rules;
    AppendMaskCharacters(QStringLiteral("*.asp"), rules.mask);
    rules.subfolders = true;
    std::mutex foundLock;
    QStringList found;
    rules.onFilesFound = [&](const QStringList& lines) {
        const std::lock_guard lock(foundLock);
        found << lines;
    };
    listing::FolderNode first(here("site"));
    listing::FolderNode second(here("site") + QDir::separator() + "sub" + QDir::separator() + "..");
    listing::FolderReaders readers(rules, platform::PipelineLimits::Default(2));
    readers.Read({&first});
    ASSERT_TRUE(readers.Wait(first, {}));
    EXPECT_EQ(first.state, listing::FolderNode::State::Read);
    ASSERT_EQ(first.subfolders.size(), 1u);
    ASSERT_TRUE(readers.Wait(*first.subfolders[0].node, {}));
    EXPECT_EQ(first.subfolders[0].node->state, listing::FolderNode::State::Read);
    readers.Read({&second});
    ASSERT_TRUE(readers.Wait(second, {}));
    EXPECT_EQ(second.state, listing::FolderNode::State::Met);
    EXPECT_TRUE(second.lines.isEmpty());
    readers.ReadAgain(second);
    ASSERT_TRUE(readers.Wait(second, {}));
    EXPECT_EQ(second.state, listing::FolderNode::State::Read);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.lines.size(), 1);
    // Its subfolder was claimed by the first reading's: met, not read again.
    ASSERT_EQ(second.subfolders.size(), 1u);
    ASSERT_TRUE(readers.Wait(*second.subfolders[0].node, {}));
    EXPECT_EQ(second.subfolders[0].node->state, listing::FolderNode::State::Met);
    const std::lock_guard lock(foundLock);
    EXPECT_TRUE(found.contains(here("site/a.asp"))) << found.join(' ').toStdString();
    EXPECT_TRUE(found.contains(here("site/sub/b.asp"))) << found.join(' ').toStdString();
}

}  // namespace
