// SPDX-License-Identifier: GPL-3.0-or-later
// The search as the window runs it, on real files: the report in the result
// memo, the progress bar, the focus, the error that stops a run, and Enter in
// the search box.
#include "uSok/uSok.h"

#include "support/TestFiles.h"
#include "support/TestTexts.h"
#include "desktop/KeyEvents.h"
#include "platform/TickCount.h"
#include "search/SearchPipeline.h"
#include "settings/StoreName.h"
#include "support/SettingsPlace.h"
#include "toolkit/Exceptions.h"
#include "toolkit/TCheckBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TMemo.h"
#include "toolkit/TProgressBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Every separator line in an expected report comes from this shared dash line, so Report and the
// window's output use the same separator text.
const QString& kDashes = testfiles::kDashLine;

// Hands out the start and end tick in turn, so that every run takes a known time.
class FixedTicks {
public:
    // The lambda's own call counter makes odd-numbered reads return start and even-numbered reads
    // return end, so a run that reads the clock once at its start and once at its end sees end
    // minus start. For {5000, 5047} that is 47 ms, which is Report's default timing line.
    FixedTicks(std::uint32_t start, std::uint32_t end)
    {
        platform::SetTickSource([start, end, calls = 0]() mutable { return ++calls % 2 == 1 ? start : end; });
    }
    // SetTickSource is handed an empty function when the object dies, so a source installed by a
    // local FixedTicks, or by a test that calls SetTickSource itself, lasts no longer than the
    // object or the fixture.
    ~FixedTicks() { platform::SetTickSource({}); }
};

// Each test gets a fresh temporary folder, a fresh window and the fixed 5000/5047 ticks. Because
// ticks is declared last, it is built last and destroyed first, before the form.
class SearchWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected timing lines use a decimal comma, as in "1,5 sekunder", and they are
        // checked under this default locale.
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        // A start folder without files, so that a fetch lists nothing.
        form.Edit1->SetText(folder("no-such-folder"));
    }
    // The system locale is put back so that the Swedish default does not carry into later tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The file list is filled directly, without a listing: each path joined by CRLF with a
    // trailing CRLF, so {a, b} becomes "a\r\nb\r\n". Paths from folder.Put include their folder,
    // so the search takes the list as filled and does not fetch.
    void List(const QStringList& paths) { form.Memofil->SetText(paths.join("\r\n") + "\r\n"); }
    // The handler runs with a null sender, and the whole result memo is returned as one
    // CRLF-joined string.
    QString Search()
    {
        form.btnSokClick(nullptr);
        return form.MemoResult->Text();
    }
    // The expected report is a header line, dashes, the hit lines, dashes, the summary and the
    // timing line, joined by CRLF with no CRLF after the last line.
    static QString Report(const QString& text, const QStringList& hits, const QString& summary,
                          const QString& timing = QStringLiteral("Tidsåtgång 47 ms"))
    {
        QStringList lines{QStringLiteral("Sökt text :") + text, kDashes};
        lines += hits;
        lines << kDashes << summary << timing;
        return lines.join("\r\n");
    }

    testfiles::Folder folder;
    TForm1 form;
    FixedTicks ticks{5000, 5047};
};

// The hit lines show that line numbers start at 0 and that each reported line is trimmed. In
// a.asp, "<%" is Rad 0, and the tab-indented conn.Open line is Rad 1, shown without its tab.
TEST_F(SearchWindow, ReportsEveryMatchingLineInListOrder)
{
    const QString a = folder.Put("a.asp", "<%\n\tconn.Open x\nset rs = Conn.Execute\n%>");
    const QString b = folder.Put("b.asp", "nothing here\r\n");
    const QString c = folder.Put("c.asp", "x\r\n  conn.Close  \r\n");
    List({a, b, c});
    form.edSoktxt->SetText("conn.");
    form.cbNocase->SetChecked(true);
    // Conn.Execute counts only because cbNocase is checked; c.asp's line loses its spaces on both
    // sides.
    EXPECT_EQ(Search(), Report("conn.",
                               {a + " Rad:1 | conn.Open x", a + " Rad:2 | set rs = Conn.Execute",
                                c + " Rad:1 | conn.Close"},
                               QStringLiteral("3 förekomster av \"conn.\" i 3 genomsökta filer")));
    // After a normal end the bar's maximum is the number of listed files (3 here) and its position
    // is back at 0.
    EXPECT_EQ(form.p1->Max(), 3);
    EXPECT_EQ(form.p1->Position(), 0);
}

// The files are searched by several threads at a time; the report is the
// one a single thread gives, byte for byte, for lists with the same file
// twice, edited lines, a file of many hits among small ones, odd encodings,
// and a file that stops the run with readable files after it.
TEST_F(SearchWindow, ReportIsTheSameWithOneThreadAndWithMany)
{
    // Each of the 200 files has "conn.N" on Rad 1 and "CONN. b" on Rad 2, which only a case-blind
    // search finds. Every ninth file (i % 9 == 0) starts with a 50000-byte line, so workers finish
    // out of order.
    QStringList files;
    for (int i = 0; i < 200; ++i)
        files << folder.Put(QStringLiteral("p%1.asp").arg(i), QByteArray(i % 9 == 0 ? 50000 : 3, 'x') + "\nconn." +
                                                                  QByteArray::number(i) + "\r\nCONN. b");
    files << folder.Put("many.asp", QByteArray("conn. a\n").repeated(3000));
    // u16.asp holds "conn." in UTF-16 with a byte order mark. files[3] is then appended twice, so
    // one file is listed three times.
    files << folder.Put("u16.asp", QByteArray("\xFF\xFE" "c\0o\0n\0n\0.\0", 12)) << files[3] << files[3];
    // In the second list, gone.asp is never written, so the run stops there with an open error.
    // Every file after it, including the whole first copy, is never searched.
    const QStringList lists[] = {files, files + QStringList{folder("gone.asp")} + files};
    for (const QStringList& list : lists) {
        for (const bool nocase : {false, true}) {
            QString reports[2];
            for (const int workers : {1, 6}) {
                // Each list and case setting runs once with one worker and once with six, and both
                // reports are kept for comparison.
                form.runSwitches.threads = workers;
                List(list);
                form.edSoktxt->SetText("conn.");
                form.cbNocase->SetChecked(nocase);
                // Only the list with gone.asp throws. The partial report left in the memo is what
                // gets compared.
                try {
                    form.btnSokClick(nullptr);
                } catch (const EFOpenError&) {
                }
                reports[workers == 1 ? 0 : 1] = form.MemoResult->Text();
            }
            // Threads is set back to 0 once both runs are done, before the comparison.
            form.runSwitches.threads = 0;
            // many.asp alone gives 3000 hit lines, each carrying its path, so the length check
            // confirms that its hits reached both reports.
            EXPECT_GT(reports[0].size(), 40000);
            EXPECT_EQ(reports[0], reports[1]) << "nocase " << nocase << ", " << list.size() << " files";
        }
    }
    // The first search of a list not made yet searches the files while the
    // listing finds them: its report is that of the filled list.
    folder.Put("sub/deeper/conn.asp", "conn.\nconn.");
    form.Edit1->SetText(folder.Path());
    form.edWild->SetText("*.asp");
    form.CheckBox1->SetChecked(true);
    form.edSoktxt->SetText("conn.");
    for (const bool nocase : {false, true}) {
        form.cbNocase->SetChecked(nocase);
        // The placeholder makes the search fetch first. The folder then holds p0 to p199,
        // many.asp, u16.asp and sub/deeper/conn.asp, so the listing has 203 lines; gone.asp was
        // never created.
        form.Memofil->SetText("Filer");
        const QString first = Search();
        EXPECT_EQ(form.Memofil->LineCount(), 203);
        // The second search finds a list holding paths and does no fetch, so equal reports show
        // that searching during the listing gave the same result.
        EXPECT_EQ(Search(), first) << "nocase " << nocase;
    }
}

// Text typed while the first listing runs reaches the box before the
// search: the search is for what the box then holds.
TEST_F(SearchWindow, TextTypedDuringTheFirstListingIsSearchedFor)
{
    form.Edit1->SetText(folder.Path());
    form.edWild->SetText("*.asp");
    const QString a = folder.Put("a.asp", "conn.\nconn.x");
    form.edSoktxt->SetText("conn.");
    form.edSoktxt->setFocus();
    // The posted key waits in the queue and reaches the focused box while the listing runs. The
    // box then holds "conn.x", so the "conn." line on Rad 0 is no hit.
    QCoreApplication::postEvent(form.edSoktxt, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    EXPECT_EQ(Search(), Report("conn.x", {a + " Rad:1 | conn.x"},
                               QStringLiteral("1 förekomster av \"conn.x\" i 1 genomsökta filer")));
}

// The file field holds the raw bytes written to f.asp. The hit field is the line as the report
// prints it, always expected on Rad 0.
struct CaseRuleCase {
    const char* name;
    QByteArray file;
    QString searchText;
    bool nocase;
    QString hit;  // empty when nothing is found
};

void PrintTo(const CaseRuleCase& c, std::ostream* os) { *os << c.name; }

class SearchCaseRule : public SearchWindow, public ::testing::WithParamInterface<CaseRuleCase> {};

TEST_P(SearchCaseRule, FollowsTheCheckBox)
{
    const CaseRuleCase& c = GetParam();
    const QString path = folder.Put("f.asp", c.file);
    List({path});
    form.edSoktxt->SetText(c.searchText);
    form.cbNocase->SetChecked(c.nocase);
    const QStringList hits = c.hit.isEmpty() ? QStringList() : QStringList{path + " Rad:0 | " + c.hit};
    // The summary's count is the number of expected hits, 0 or 1, and the search text is quoted
    // back as typed.
    EXPECT_EQ(Search(), Report(c.searchText, hits,
                               QStringLiteral("%1 förekomster av \"%2\" i 1 genomsökta filer")
                                   .arg(hits.size())
                                   .arg(c.searchText)));
}

// Each case's hit field shows how the file's bytes are read in their encoding.
// NoQuestionMarkForAlpha checks that a character the file lacks does not match a "?" in the file,
// and MarkLeftOut checks that the byte order mark is not part of the reported line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCaseRule,
    ::testing::Values(CaseRuleCase{"ConnNocase", "Conn.Open", "conn.", true, "Conn.Open"},
                      CaseRuleCase{"ConnExact", "Conn.Open", "conn.", false, ""},
                      CaseRuleCase{"RingANocase", "\xE5r och dag", QStringLiteral("År"), true, QStringLiteral("år och dag")},
                      CaseRuleCase{"RingAExact", "\xE5r och dag", QStringLiteral("År"), false, ""},
                      CaseRuleCase{"DiaeresisExact", "G\xD6TEBORG", QStringLiteral("GÖT"), false, QStringLiteral("GÖTEBORG")},
                      // The characters typed are found in any encoding of the file.
                      CaseRuleCase{"Utf8FileNocase", "\xC3\x85r", QStringLiteral("år"), true, QStringLiteral("År")},
                      CaseRuleCase{"Utf16FileExact", QByteArray("\xFF\xFE\xE5\0r\0", 6), QStringLiteral("år"), false,
                                   QStringLiteral("år")},
                      CaseRuleCase{"NotInTheCodePage", "? \xC5\x82\xC3\xB3" "d\xC5\xBA", QStringLiteral("Ł"), true,
                                   QStringLiteral("? łódź")},
                      CaseRuleCase{"NoQuestionMarkForAlpha", "what?", QStringLiteral("α"), true, ""},
                      // The mark is no part of the text.
                      CaseRuleCase{"MarkLeftOut", "\xEF\xBB\xBF conn.", "conn.", true, QStringLiteral("conn.")},
                      CaseRuleCase{"EmptySearchText", "conn.", "", true, ""}));

// With an empty search text nothing matches, yet every listed file is still counted as searched.
TEST_F(SearchWindow, EmptySearchTextCountsTheListedFiles)
{
    List({folder.Put("a.asp", "a"), folder.Put("b.asp", "b")});
    form.edSoktxt->SetText("");
    EXPECT_EQ(Search(), Report("", {}, QStringLiteral("0 förekomster av \"\" i 2 genomsökta filer")));
}

// An empty list holds no path, so the search fetches from the missing start folder set in SetUp.
// It finds no files, and the bar's maximum stays 0.
TEST_F(SearchWindow, FetchThatFindsNothingGivesAnEmptyReport)
{
    form.Memofil->SetText("");
    form.edSoktxt->SetText("conn.");
    EXPECT_EQ(Search(), Report("conn.", {}, QStringLiteral("0 förekomster av \"conn.\" i 0 genomsökta filer")));
    EXPECT_EQ(form.p1->Max(), 0);
    EXPECT_EQ(form.p1->Position(), 0);
}

// None of the three lists holds a path, so each search fetches first. The *.asp mask leaves out
// b.txt, and the fetch replaces the list with a alone.
TEST_F(SearchWindow, ListWithoutAPathIsFetchedFirst)
{
    form.Edit1->SetText(folder.Path());
    form.edWild->SetText("*.asp");
    form.edSoktxt->SetText("conn.");
    const QString a = folder.Put("a.asp", "x\nconn.Open");
    folder.Put("b.txt", "conn.");
    // The placeholder, an emptied list, and a name typed without a folder.
    const QString lists[] = {QStringLiteral("Filer"), QString(), QStringLiteral("a.asp\r\nb.txt")};
    for (const QString& list : lists) {
        form.Memofil->SetText(list);
        EXPECT_EQ(Search().toStdString(), Report("conn.", {a + " Rad:1 | conn.Open"},
                                                 QStringLiteral("1 förekomster av \"conn.\" i 1 genomsökta filer"))
                                              .toStdString())
            << list.toStdString();
        EXPECT_EQ(form.Memofil->Lines(), QStringList{a});
    }
}

// typed.txt does not match the mask, so its hit proves that no fetch ran. The memo text is also
// left exactly as set, with no CRLF added.
TEST_F(SearchWindow, ListHoldingAPathIsSearchedWithoutAFetch)
{
    // The start folder holds a matching file too; a fetch would list it.
    form.Edit1->SetText(folder.Path());
    form.edWild->SetText("*.asp");
    folder.Put("listed.asp", "conn.");
    const QString typed = folder.Put("typed.txt", "conn.");
    form.Memofil->SetText(typed);
    form.edSoktxt->SetText("conn.");
    EXPECT_EQ(Search(), Report("conn.", {typed + " Rad:0 | conn."},
                               QStringLiteral("1 förekomster av \"conn.\" i 1 genomsökta filer")));
    EXPECT_EQ(form.Memofil->Text(), typed);
}

// The colon makes the list count as holding a path, so no fetch runs and opening "x:y" fails with
// this message.
TEST_F(SearchWindow, ListHoldingAColonIsTakenAsFilled)
{
    form.Memofil->SetText("x:y");
    try {
        form.btnSokClick(nullptr);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file x:y"));
    }
}

struct OpenFailureCase {
    const char* name;
    QString middle;  // the second list line, relative to the folder or as it stands
    bool inFolder;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os) { *os << c.name; }

class SearchOpenFailure : public SearchWindow, public ::testing::WithParamInterface<OpenFailureCase> {};

// The list is first, middle, last. first has two hits and last has one, so the report shows where
// the run stopped.
TEST_P(SearchOpenFailure, StopsTheRunAndKeepsThePartialReport)
{
    const OpenFailureCase& c = GetParam();
    folder.Put("sub/inner.asp", "conn.");
    folder.PutPipe("pipe.asp");
    const QString first = folder.Put("a.asp", "conn.1\nconn.2");
    const QString last = folder.Put("c.asp", "conn.3");
    const QString middle = c.inFolder ? folder(c.middle) : c.middle;
    form.Memofil->SetText(first + "\r\n" + middle + "\r\n" + last + "\r\n");
    form.edSoktxt->SetText("conn.");
    // The window is shown and made active so that the focus check at the end tests something real.
    form.show();
    QApplication::setActiveWindow(&form);
    form.edSoktxt->setFocus();

    try {
        form.btnSokClick(nullptr);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file ") + middle);
    }
    // The partial report ends after first's hits: there are no closing dashes, no summary and no
    // timing line, and last is never searched.
    EXPECT_EQ(form.MemoResult->Text(), QStringList({QStringLiteral("Sökt text :conn."), kDashes,
                                                    first + " Rad:0 | conn.1", first + " Rad:1 | conn.2"})
                                           .join("\r\n"));
    // The bar shows the file the run stopped at; the focus stays.
    EXPECT_EQ(form.p1->Max(), 3);
    // The position is 2, the failing second file, out of a maximum of 3.
    EXPECT_EQ(form.p1->Position(), 2);
    // After an open error the focus is not moved to the result memo, unlike after a normal end.
    EXPECT_FALSE(form.MemoResult->hasFocus());
}

// In each of these cases the middle line is not an ordinary readable file, and each one ends the
// run with "Cannot open file" and that line.
INSTANTIATE_TEST_SUITE_P(Cases, SearchOpenFailure,
                         ::testing::Values(OpenFailureCase{"Missing", "missing.asp", true},
                                           OpenFailureCase{"Folder", "sub", true},
                                           OpenFailureCase{"Pipe", "pipe.asp", true},
                                           OpenFailureCase{"Device", "/dev/null", false},
                                           OpenFailureCase{"EmptyLine", "", false},
                                           OpenFailureCase{"TypedNonsense", "  not a path", false}));

// The constant tick source gives 0 ms. The expected text holds only the second run, so nothing
// from the first report is left.
TEST_F(SearchWindow, NextRunReplacesTheWholeReport)
{
    const QString a = folder.Put("a.asp", "conn.");
    List({a});
    form.edSoktxt->SetText("conn.");
    Search();
    platform::SetTickSource([] { return 7u; });
    form.edSoktxt->SetText("zzz");
    EXPECT_EQ(Search(), Report("zzz", {}, QStringLiteral("0 förekomster av \"zzz\" i 1 genomsökta filer"),
                               QStringLiteral("Tidsåtgång 0 ms")));
}

struct TimingCase {
    std::uint32_t start;
    std::uint32_t end;
    const char* line;
};

// Up to 1000 ms the time is shown in ms. Above that it is shown in seconds with up to three
// decimals, trailing zeros dropped. The end-minus-start difference is unsigned, so a counter that
// wraps still works: 0xFFFFFFF0 to 37 is 16 + 37 = 53 ms, and 0xFFFFFC00 to 1000 is 1024 + 1000 =
// 2024 ms, shown as "2,024 sekunder".
TEST_F(SearchWindow, TimingLineFromTheTicks)
{
    const TimingCase cases[] = {
        {100, 1100, "Tidsåtgång 1000 ms"},
        {100, 1101, "Tidsåtgång 1,001 sekunder"},
        {100, 1600, "Tidsåtgång 1,5 sekunder"},
        {100, 2100, "Tidsåtgång 2 sekunder"},
        {0xFFFFFFF0u, 37, "Tidsåtgång 53 ms"},
        {0xFFFFFC00u, 1000, "Tidsåtgång 2,024 sekunder"},
    };
    List({folder.Put("a.asp", "x")});
    for (const TimingCase& c : cases) {
        // A local FixedTicks replaces the source on each pass and empties it again when the pass
        // ends.
        FixedTicks ticks(c.start, c.end);
        Search();
        EXPECT_EQ(form.MemoResult->Line(form.MemoResult->LineCount() - 1), QString::fromUtf8(c.line)) << c.start;
    }
}

// The clock reads 5000 until the memo's last line is the summary and 5600 after. The 600 ms timing
// line therefore shows that the end tick is read after the summary is in the memo.
TEST_F(SearchWindow, TimingLineCoversPuttingTheReportInTheMemo)
{
    // The clock moves on once the memo holds the summary, as if showing the
    // report took 600 ms.
    const TMemo* memo = form.MemoResult;
    platform::SetTickSource([memo] {
        const bool summaryShown = memo->Line(memo->LineCount() - 1).endsWith(QStringLiteral(" genomsökta filer"));
        return summaryShown ? 5600u : 5000u;
    });
    const QString a = folder.Put("a.asp", "conn.");
    List({a});
    form.edSoktxt->SetText("conn.");
    EXPECT_EQ(Search().toStdString(), Report("conn.", {a + " Rad:0 | conn."},
                                             QStringLiteral("1 förekomster av \"conn.\" i 1 genomsökta filer"),
                                             QStringLiteral("Tidsåtgång 600 ms"))
                                          .toStdString());
}

TEST_F(SearchWindow, EndsWithFocusAndCaretAtTheEndOfTheTimingLine)
{
    List({folder.Put("a.asp", "conn.\n")});
    form.show();
    QApplication::setActiveWindow(&form);
    form.edSoktxt->setFocus();
    Search();
    EXPECT_TRUE(form.MemoResult->hasFocus());
    const QTextCursor caret = form.MemoResult->textCursor();
    EXPECT_EQ(caret.block().text(), QStringLiteral("Tidsåtgång 47 ms"));
    EXPECT_TRUE(caret.atBlockEnd());
    EXPECT_TRUE(caret.atEnd());
}

// Home is pressed at a run's normal end, and only into this window: when
// another program is in front the caret is put where Home puts it.
TEST_F(SearchWindow, HomeIsPressedOnlyWhenTheRunEndsAndTheWindowIsInFront)
{
    // Each key the window sends through the sender is recorded with its flags. SetKeyEventSender
    // returns the previous sender, which is restored at the end.
    std::vector<std::pair<int, std::uint32_t>> sent;
    const desktop::KeyEventSender before = desktop::SetKeyEventSender(
        [&](std::uint8_t key, std::uint8_t, std::uint32_t flags) { sent.emplace_back(key, flags); });
    const QString a = folder.Put("a.asp", "conn.");
    List({a});
    form.show();
    QApplication::setActiveWindow(&form);
    Search();
    // Key 36 is the Home key in this test. A normal end sends one press and one release.
    EXPECT_EQ(sent, (std::vector<std::pair<int, std::uint32_t>>{{36, 0}, {36, desktop::KEYEVENTF_KEYUP}}));

    sent.clear();
    List({a, folder("missing.asp")});
    // A run stopped by an open error sends no key.
    EXPECT_THROW(form.btnSokClick(nullptr), EFOpenError);
    EXPECT_TRUE(sent.empty());

    // With no active window, no key is sent, and the caret is put at the start of the timing line,
    // where Home would leave it.
    QApplication::setActiveWindow(nullptr);
    List({a});
    Search();
    EXPECT_TRUE(sent.empty());
    const QTextCursor caret = form.MemoResult->textCursor();
    EXPECT_TRUE(caret.block().text().startsWith(QStringLiteral("Tidsåtgång ")));
    EXPECT_EQ(caret.positionInBlock(), 0);
    // EXPECT checks do not abort the test, so this restore runs even when one of them fails.
    desktop::SetKeyEventSender(before);
}

// Escape stops a run after the file at hand, with the report of the files
// searched so far; what is typed meanwhile lands after the run, and a close
// asked for during it closes the window after it.
TEST_F(SearchWindow, EscapeStopsTheRunAfterTheFileAtHand)
{
    // The settings store is kept in a test place, so the close during the run writes the box text
    // there instead of to the user's store.
    const testfiles::SettingsPlace place{{DefaultRegistryKey()}};
    const QStringList files = {folder.Put("a.asp", "conn. a"), folder.Put("b.asp", "conn. b"),
                               folder.Put("c.asp", "conn. c")};
    List(files);
    form.show();
    // Waiting in the queue, they are seen as soon as the run first looks.
    QCoreApplication::postEvent(form.edSoktxt, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(form.edSoktxt, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    QCoreApplication::postEvent(&form, new QCloseEvent);
    QStringList report = Report("conn.", {files[0] + " Rad:0 | conn. a"},
                                QStringLiteral("1 förekomster av \"conn.\" i 1 genomsökta filer"))
                             .split("\r\n");
    // The "Avbruten" line goes between the summary and the timing line, which is the last element.
    report.insert(report.size() - 1, QStringLiteral("Avbruten efter 1 av 3 filer"));
    EXPECT_EQ(Search(), report.join("\r\n"));
    // During the run the typed x and the close request are held back, so the box text and the
    // window are unchanged right after it.
    EXPECT_EQ(form.edSoktxt->Text(), QStringLiteral("conn."));
    EXPECT_TRUE(form.isVisible());
    // Processing the queue now delivers the x and then the close. The saved setting "conn.x" shows
    // that the close came after the typed text.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.edSoktxt->Text(), QStringLiteral("conn.x"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(place.Open(DefaultRegistryKey())->value("Setup/edSoktxt_Text").toString(), QStringLiteral("conn.x"));
}

TEST_F(SearchWindow, HomePressLeavesTheCaretAtTheStartOfTheTimingLine)
{
    List({folder.Put("a.asp", "conn. " + QByteArray(300, 'x'))});
    form.show();
    QApplication::setActiveWindow(&form);
    form.edSoktxt->setFocus();
    Search();
    // The queue is processed so that the Home press sent at the run's end reaches the memo and
    // moves the caret to the start of the timing line.
    QCoreApplication::processEvents();
    const QTextCursor caret = form.MemoResult->textCursor();
    EXPECT_EQ(caret.block().text(), QStringLiteral("Tidsåtgång 47 ms"));
    EXPECT_EQ(caret.positionInBlock(), 0);
}

struct KeyCase {
    const char* name;
    Word key;
    TShiftState shift;
    bool searches;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SearchKey : public SearchWindow, public ::testing::WithParamInterface<KeyCase> {};

// The handler is called directly with the key by reference. A handled Enter, code 13, is zeroed
// whatever the modifiers; other keys are left as they were and start no search.
TEST_P(SearchKey, EnterSearchesWhateverTheModifiers)
{
    const KeyCase& c = GetParam();
    List({folder.Put("a.asp", "conn.")});
    Word key = c.key;
    form.edSoktxtKeyDown(nullptr, key, c.shift);
    EXPECT_EQ(key, c.searches ? 0 : c.key);
    EXPECT_EQ(form.MemoResult->Text().startsWith(QStringLiteral("Sökt text :")), c.searches);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchKey,
                         ::testing::Values(KeyCase{"Enter", 13, 0, true}, KeyCase{"ShiftEnter", 13, ssShift, true},
                                           KeyCase{"CtrlAltEnter", 13, ssCtrl | ssAlt, true},
                                           KeyCase{"Letter", 'A', 0, false}, KeyCase{"Home", 36, 0, false}));

// The memo is reset before each press, so a fresh report proves that each modifier ran a search. A
// returnPressed count of 0 shows the key never reached the edit.
TEST_F(SearchWindow, EnterTypedInTheBoxIsSwallowed)
{
    List({folder.Put("a.asp", "conn.")});
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier};
    for (Qt::KeyboardModifiers modifier : modifiers) {
        form.MemoResult->SetText("Sökresultat");
        QSignalSpy returns(form.edSoktxt, &QLineEdit::returnPressed);
        QTest::keyClick(form.edSoktxt, Qt::Key_Return, modifier);
        EXPECT_EQ(returns.count(), 0) << int(modifier);
        EXPECT_TRUE(form.MemoResult->Text().startsWith(QStringLiteral("Sökt text :conn.\r\n"))) << int(modifier);
    }
}

// jmfr takes the search text first and the line second, and follows cbNocase as it stands at each
// call. Ignoring case also folds Å to å, and an empty search text never matches.
TEST_F(SearchWindow, JmfrReadsTheCheckBoxAtEveryCall)
{
    form.cbNocase->SetChecked(true);
    EXPECT_TRUE(form.jmfr("conn.", "x Conn.Open"));
    EXPECT_TRUE(form.jmfr(QStringLiteral("Å"), QStringLiteral("å")));
    EXPECT_FALSE(form.jmfr("", "x"));
    form.cbNocase->SetChecked(false);
    EXPECT_FALSE(form.jmfr("conn.", "x Conn.Open"));
    EXPECT_TRUE(form.jmfr("Conn.", "x Conn.Open"));
    EXPECT_FALSE(form.jmfr(QStringLiteral("Å"), QStringLiteral("å")));
}

}  // namespace
