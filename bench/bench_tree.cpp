// SPDX-License-Identifier: GPL-3.0-or-later
// The listing and the first search over a real tree of many folders (a
// site on a share, say), run by the window as the user runs them, beside
// find, ripgrep's listing and ripgrep's search walking the same tree.
//
//   bench_tree --folder DIR [--mask M] [--text T] [--runs R] [--threads N...] [--first]
//
// The window is shown on the platform QT_QPA_PLATFORM names (xcb with
// DISPLAY set: a real X server, as a user sees it). Each figure is from the
// start of the run until its end: for the listing a click on "Hämta
// filnamn" until the list is filled, for the first search Enter in the
// search box with the list still its placeholder until the report's last
// line is written (the listing included). The tools take turns within a
// round; each figure is the best of R rounds (default 3) and the worst
// beside it, all rounds counted, the first included: on a share mounted
// without its folder cache every round meets the tree as a first visit
// does. With --threads, the walk alone (no window) is also timed with N
// folders in flight at most, for each N given. With --first only the first
// search is timed, once, as the first thing the newly started program does
// (run it again for more rounds). Prints Markdown.
#include "BenchShell.h"
#include "BenchWindow.h"
#include "uSok/uSok.h"

#include "desktop/VirtualKeys.h"
#include "listing/FolderWalk.h"
#include "toolkit/TCheckBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TMemo.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double Time(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return Seconds(std::chrono::steady_clock::now() - start);
}

using benchshell::Quoted;
using benchshell::Shell;

struct Figure {
    std::string name;
    std::function<void()> run;
    double best = 1e9;
    double worst = 0;
};

void RunRounds(std::vector<Figure>& figures, int runs)
{
    for (int round = 0; round < runs; ++round)
        for (size_t i = 0; i < figures.size(); ++i) {
            Figure& figure = figures[(i + size_t(round)) % figures.size()];
            const double took = Time(figure.run);
            figure.best = std::min(figure.best, took);
            figure.worst = std::max(figure.worst, took);
        }
}

void PrintRow(const std::string& step, const std::vector<Figure>& figures)
{
    std::printf("| %s |", step.c_str());
    for (const Figure& figure : figures)
        std::printf(" %.3f-%.3f s (%.2fx) |", figure.best, figure.worst, figure.best / figures[0].best);
    std::printf("\n");
}

void PrintHeader(const std::vector<Figure>& figures)
{
    std::printf("| step |");
    for (const Figure& figure : figures)
        std::printf(" %s |", figure.name.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < figures.size(); ++i)
        std::printf("---|");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    std::string mask = "*.php";
    std::string text = "mysql_query";
    int runs = 3;
    std::vector<int> threads;
    bool first = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--folder" && i + 1 < argc)
            folder = argv[++i];
        else if (arg == "--mask" && i + 1 < argc)
            mask = argv[++i];
        else if (arg == "--text" && i + 1 < argc)
            text = argv[++i];
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--threads" && i + 1 < argc)
            threads.push_back(std::atoi(argv[++i]));
        else if (arg == "--first")
            first = true;
        else
            folder.clear(), i = argc;
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: %s --folder DIR [--mask M] [--text T] [--runs R] [--threads N]... [--first]\n", argv[0]);
        return 2;
    }

    QTemporaryDir home;
    benchwindow::UsePrivateHome(home);
    QApplication app(argc, argv);
    TForm1 form;
    benchwindow::ShowExposed(form);
    form.Edit1->SetText(QString::fromStdString(folder));
    form.edWild->SetText(QString::fromStdString(mask));
    form.CheckBox1->SetChecked(true);
    form.edSoktxt->SetText(QString::fromStdString(text));
    form.cbNocase->SetChecked(true);

    const std::string dir = Quoted(folder);
    const std::string glob = Quoted(mask);
    const std::string quiet = " >/dev/null 2>&1";
    // ripgrep without its ignore files (the window has none) and, like the
    // window, without dot-names.
    const std::string rg = "rg --no-config --no-ignore -g " + glob;

    std::printf("Tree %s, mask %s, %s, the window on %s; %d rounds, best-worst (best over the window's)\n\n",
                folder.c_str(), mask.c_str(), text.c_str(), qPrintable(QGuiApplication::platformName()), runs);

    if (first)
        runs = 1;
    int listed = 0;
    std::vector<Figure> listing{
        {"Filsök (window)",
         [&] {
             form.btnHamtafilnamnClick(nullptr);
             listed = form.Memofil->LineCount();
         }},
        {"find \\| sort", [&] { Shell("find " + dir + " -name " + glob + " -type f | sort" + quiet); }},
        {"rg --files", [&] { Shell(rg + " --files " + dir + quiet); }},
        {"rg --files -j8", [&] { Shell(rg + " -j8 --files " + dir + quiet); }},
    };
    if (!first) {
        RunRounds(listing, runs);
        PrintHeader(listing);
        PrintRow("listing (" + std::to_string(listed) + " files)", listing);
        std::printf("\n");
    }

    int hitLines = 0;
    std::vector<Figure> search{
        {"Filsök (window)",
         [&] {
             form.Memofil->SetText(QStringLiteral("Filer"));
             Word key = desktop::VK_RETURN;
             form.edSoktxtKeyDown(form.edSoktxt, key, {});
             hitLines = form.MemoResult->LineCount() - 5;
         }},
        {"rg -nF -i -j8", [&] { Shell(rg + " -j8 -nF -i " + Quoted(text) + " " + dir + quiet); }},
        {"rg -nF -i", [&] { Shell(rg + " -nF -i " + Quoted(text) + " " + dir + quiet); }},
    };
    RunRounds(search, runs);
    PrintHeader(search);
    PrintRow("first search, listing included (" + std::to_string(hitLines) + " hit lines)", search);
    std::printf("\n");

    if (!threads.empty()) {
        std::printf("| folders in flight (the walk alone) | best-worst |\n|---|---|\n");
        for (const int n : threads) {
            std::vector<Figure> walk{{std::to_string(n), [&] {
                                          listing::WalkOptions options;
                                          options.startFolder = QString::fromStdString(folder);
                                          options.mask = QString::fromStdString(mask);
                                          options.subfolders = true;
                                          options.threads = n;
                                          listing::FolderWalk(options).Run(options.startFolder);
                                      }}};
            RunRounds(walk, runs);
            std::printf("| %d | %.3f-%.3f s |\n", n, walk[0].best, walk[0].worst);
        }
        std::printf("\n");
    }
    return 0;
}
