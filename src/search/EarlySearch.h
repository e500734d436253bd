// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first search of a list not made yet: the files are searched as the
// listing finds them, while it goes on, so that on a share the round trips
// of the folders and those of the files overlap. Only the search's work is
// done early; the report is written by the run in the list's sorted order
// once the list is known (SearchPipeline, which takes these results rather
// than reading the files again), so it is the report of the listing
// followed by the search. What is held is bounded as the run's pipeline
// bounds it: past that, the files are left for the run.
#include "search/ListedFile.h"
#include "platform/OrderedPipeline.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace search {

class EarlySearch {
public:
    explicit EarlySearch(Matcher matcher, platform::PipelineLimits limits = platform::PipelineLimits::Default());
    // Stops at once: the files at hand are left after the block read.
    ~EarlySearch();
    EarlySearch(const EarlySearch&) = delete;
    EarlySearch& operator=(const EarlySearch&) = delete;

    // Files the listing found; from any thread.
    void Add(const QStringList& paths);
    // Takes no more files, lets those at hand be finished and gives what
    // was searched. A file that could not be read is not among them: the
    // run tries it again and reports it in its place.
    std::shared_ptr<const SearchedFiles> Finish();

private:
    void Work();
    void StartThreadIfWanted();

    const Matcher matcher_;
    const platform::PipelineLimits limits_;

    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<QString> waiting_;
    SearchedFiles done_;
    std::size_t held_ = 0;
    int idle_ = 0;
    int wantedThreads_;
    bool finishing_ = false;  // no more files are started
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> threads_;
};

}  // namespace search
