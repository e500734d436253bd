// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/SearchPipeline.h"

namespace search {

// pipeline_ is built from three callbacks: Search as the job for each list index, a result's size
// in bytes (two per QChar of its hit lines), and a test that is true for a result whose searched
// flag is false. The lambda captures this, and pipeline_ is declared after paths_, matcher_ and
// searched_, so these are already constructed when it reads paths_.size() here.
SearchPipeline::SearchPipeline(QStringList paths, Matcher matcher, Limits limits,
                               std::shared_ptr<const SearchedFiles> searched)
    : paths_(std::move(paths)), matcher_(std::move(matcher)), searched_(std::move(searched)),
      pipeline_(int(paths_.size()),
                {[this](int index, FileBuffer& buffer, const std::atomic<bool>& stop, bool& waited) {
                     return Search(index, buffer, stop, waited);
                 },
                 [](const FileHits& hits) { return std::size_t(hits.lines.size()) * sizeof(QChar); },
                 [](const FileHits& hits) { return !hits.searched; }},
                limits)
{
}

// searched_ may be null (the constructor's default). A path found there returns the stored hits
// without touching buffer or stop.
FileHits SearchPipeline::Search(int index, FileBuffer& buffer, const std::atomic<bool>& stop, bool& waited) const
{
    const QString& path = paths_[index];
    if (searched_) {
        const auto done = searched_->constFind(path);
        if (done != searched_->constEnd())
            return *done;
    }
    // Any other path is read and scanned into buffer; stop lets the scan leave early, and waited
    // is passed straight through for the pipeline to read.
    return SearchListedFile(buffer, path, matcher_, &stop, waited);
}

}  // namespace search
