// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/EarlySearch.h"

#include <system_error>

namespace search {

// wantedThreads_ starts at the configured worker count, at least one, and rises in Work toward
// maxWorkers.
EarlySearch::EarlySearch(Matcher matcher, platform::PipelineLimits limits)
    : matcher_(std::move(matcher)), limits_(limits), wantedThreads_(std::max(limits.workers, 1))
{
}

EarlySearch::~EarlySearch()
{
    {
        const std::lock_guard lock(mutex_);
        // Setting stopped_ as well ends a file search in progress at its next block, whereas
        // Finish lets files at hand finish.
        finishing_ = true;
        stopped_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void EarlySearch::Add(const QStringList& paths)
{
    {
        const std::lock_guard lock(mutex_);
        // Past the byte bound new paths are dropped, so the run searches them itself.
        if (finishing_ || held_ >= limits_.bytesAhead)
            return;
        waiting_.insert(waiting_.end(), paths.begin(), paths.end());
        StartThreadIfWanted();
    }
    work_.notify_all();
}

// Called with the lock held.
void EarlySearch::StartThreadIfWanted()
{
    // A thread starts only when more files wait than threads sit idle: 3 waiting with 1 idle
    // starts one, 1 waiting with 1 idle starts none.
    if (finishing_ || int(waiting_.size()) <= idle_ || int(threads_.size()) >= wantedThreads_)
        return;
    try {
        threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the run searches what is left.
    }
}

std::shared_ptr<const SearchedFiles> EarlySearch::Finish()
{
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
        // Only files already taken remain; they run to their end since stopped_ stays false.
        waiting_.clear();
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    // done_ is moved out, so its results are given once.
    return std::make_shared<const SearchedFiles>(std::move(done_));
}

void EarlySearch::Work()
{
    FileBuffer buffer;
    std::unique_lock lock(mutex_);
    for (;;) {
        // idle_ counts the threads blocked here, which StartThreadIfWanted weighs against
        // waiting_.
        ++idle_;
        work_.wait(lock, [this] { return finishing_ || !waiting_.empty(); });
        --idle_;
        if (finishing_)
            return;
        const QString path = std::move(waiting_.front());
        waiting_.pop_front();
        // The lock is dropped during the search so Add and other threads go on.
        lock.unlock();
        bool waited = false;
        FileHits hits;
        try {
            hits = SearchListedFile(buffer, path, matcher_, &stopped_, waited);
        } catch (const std::bad_alloc&) {
            // Left for the run, which reports a failure where it comes.
            hits = FileHits{};
        }
        lock.lock();
        if (hits.searched) {
            // Held bytes are the report text's size: 100 characters add 200.
            held_ += std::size_t(hits.lines.size()) * sizeof(QChar);
            done_.insert(path, std::move(hits));
        }
        // Past the bound the rest is left for the run.
        if (held_ >= limits_.bytesAhead)
            waiting_.clear();
        // A file that kept its thread waiting asks for one more thread, up to maxWorkers.
        if (waited && wantedThreads_ < limits_.maxWorkers) {
            ++wantedThreads_;
            StartThreadIfWanted();
        }
    }
}

}  // namespace search
