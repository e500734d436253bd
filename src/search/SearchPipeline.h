// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search of a run's files, many at a time (platform::OrderedPipeline):
// worker threads open, read and scan the listed files ahead of the caller,
// each into a result of its own, and the caller takes the results in list
// order, so that the report is the same as one file after the other gives.
#include "platform/OrderedPipeline.h"
#include "search/ListedFile.h"
#include "search/SearchMatcher.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace search {

class SearchPipeline {
public:
    using Limits = platform::PipelineLimits;
    using Pipeline = platform::OrderedPipeline<FileHits, FileBuffer>;
    static constexpr std::chrono::milliseconds kWaitSlice = Pipeline::kWaitSlice;

    // A file that searched holds (searched while the list was being made)
    // is taken from there rather than read again.
    SearchPipeline(QStringList paths, Matcher matcher, Limits limits = Limits::Default(),
                   std::shared_ptr<const SearchedFiles> searched = {});

    // The result of the next file of the list, the first call taking the
    // first file; see platform::OrderedPipeline::TakeNext.
    bool TakeNext(FileHits& out, const std::function<void()>& whileWaiting = {})
    {
        return pipeline_.TakeNext(out, whileWaiting);
    }
    // Stops the search: files not taken yet are never taken, and the
    // workers leave the files at hand after the block they read.
    void Stop() { pipeline_.Stop(); }

private:
    FileHits Search(int index, FileBuffer& buffer, const std::atomic<bool>& stop, bool& waited) const;

    const QStringList paths_;
    const Matcher matcher_;
    const std::shared_ptr<const SearchedFiles> searched_;
    // Last, so that its threads end before what they read goes.
    Pipeline pipeline_;
};

}  // namespace search
