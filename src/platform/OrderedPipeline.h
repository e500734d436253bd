// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's files, many at a time, handed over in list order: worker threads
// do a run's job for each listed file ahead of the caller, each into a
// result of its own, and the caller takes the results in list order, so
// that what it does with them (a report, a file put in its place) is what
// one file after the other gives. Enough files are in flight to hide the
// time a share takes to answer each request, and the jobs use every core.
// What is held for files not taken yet is bounded, in files and in bytes,
// whatever the list. The search and the conversion both run on it.
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

struct PipelineLimits {
    int workers;  // threads that do the job, at first
    int maxWorkers;  // as many as there may be while files keep them waiting
    int filesAhead;  // files in flight or done and not taken yet
    std::size_t bytesAhead;  // what results not taken yet hold

    // Files in flight where the storage keeps the threads waiting: a share
    // answers each request only after a round trip, and a disk works best
    // on many requests at once, so that many files are asked for at once
    // even where there are fewer cores (measured over SFTP in
    // bench/README.md). Where the files are in memory, a thread per core
    // does best: more would only take turns on the cores.
    static constexpr int kFilesInFlight = 16;

    // A thread per core, and more, up to enough for the files in flight on
    // a share, when the files keep them waiting; threads > 0 fixes the
    // number (a benchmark's or a test's choice).
    static PipelineLimits Default(int threads = 0)
    {
        const int cores = std::max(QThread::idealThreadCount(), 1);
        const int workers = threads > 0 ? threads : cores;
        const int maxWorkers = threads > 0 ? threads : std::max(cores, kFilesInFlight);
        return PipelineLimits{workers, maxWorkers, 1024, std::size_t(64) << 20};
    }
};

// What a worker keeps from one file to the next (a buffer, say): each
// thread has its own, made when the thread starts.
struct NoScratch {};

template <typename Result, typename Scratch = NoScratch>
class OrderedPipeline {
public:
    struct Job {
        // The job for the file at index, with the thread's own scratch:
        // stop is set once the run stops, and waited is set when the file
        // kept the thread waiting (it took longer than its bytes explain),
        // so that more threads are put to work.
        std::function<Result(int index, Scratch& scratch, const std::atomic<bool>& stop, bool& waited)> run;
        // What a result holds, counted against bytesAhead.
        std::function<std::size_t(const Result&)> bytes;
        // A result that ends the run where it stands (a file that could not
        // be read): the caller is woken for it at once.
        std::function<bool(const Result&)> ends;
    };

    // How long the caller waits at a time before whileWaiting runs.
    static constexpr std::chrono::milliseconds kWaitSlice{25};

    OrderedPipeline(int count, Job job, PipelineLimits limits)
        : job_(std::move(job)), limits_{std::max(limits.workers, 1), std::max(limits.maxWorkers, limits.workers),
                                        std::max(limits.filesAhead, 1), limits.bytesAhead},
          count_(count), slots_(std::size_t(std::min(limits_.filesAhead, std::max(count_, 1))))
    {
        // The threads start at the lock, which a thread that adds another holds too.
        std::unique_lock lock(mutex_);
        const int threads = std::min(limits_.workers, count_);
        try {
            for (int i = 0; i < threads; ++i)
                workers_.emplace_back([this] { Work(); });
        } catch (...) {
            lock.unlock();
            Stop();
            for (std::thread& worker : workers_)
                worker.join();
            throw;
        }
    }

    // Stops the workers after the files at hand and waits for them; the
    // results not taken are dropped.
    ~OrderedPipeline()
    {
        Stop();
        for (std::thread& worker : workers_)
            worker.join();
    }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // The result of the next file of the list, the first call taking the
    // first file. Waits for it, running whileWaiting every kWaitSlice of the
    // wait; false, with nothing taken, once Stop was called. A failure of
    // the job itself (no memory) is thrown here.
    bool TakeNext(Result& out, const std::function<void()>& whileWaiting = {})
    {
        if (taking_.empty() && !TakeReady(whileWaiting))
            return false;
        if (stopped_)
            return false;
        Slot slot = std::move(taking_.front());
        taking_.pop_front();
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        out = std::move(slot.result);
        return true;
    }

    // Stops the run: files not taken yet are never taken, and the workers
    // leave the files at hand as soon as their job looks at stop.
    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        resultReady_.notify_all();
        roomFreed_.notify_all();
    }

private:
    struct Slot {
        Result result{};
        std::exception_ptr failure;
        bool ready = false;
    };

    // The taker is woken when this many files in a row are done (or the
    // list's end, or a result that ends the run): on one core, waking it for
    // each file would cost two thread switches a file.
    static constexpr int kWakeAfterFiles = 64;
    // Files a thread takes on at once (see ClaimSize).
    static constexpr int kFilesPerClaim = 8;

    Slot& SlotOf(int index) { return slots_[std::size_t(index) % slots_.size()]; }

    // A file may be started when it is the one the caller waits for, or when
    // it is not too far ahead of it and what is held leaves room.
    bool MayStart() const
    {
        if (next_ >= count_)
            return false;
        if (next_ == taken_)
            return true;
        return next_ - taken_ < int(slots_.size()) && held_ < limits_.bytesAhead;
    }

    bool TakerShouldWake() const
    {
        if (readyUpTo_ <= taken_)
            return false;
        return readyUpTo_ - taken_ >= kWakeAfterFiles || readyUpTo_ == count_ || ended_ || !MayStart();
    }

    // Called with the lock held.
    void AddWorker()
    {
        if (stopped_ || next_ >= count_ || int(workers_.size()) >= limits_.maxWorkers)
            return;
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the ones there go on alone.
        }
    }

    // How many files in a row a thread takes on at once: a few, so that the
    // threads meet at the lock less often, but one where the caller waits for
    // that file, and fewer towards the end of the list, so that all threads
    // finish about together.
    int ClaimSize() const
    {
        if (next_ == taken_)
            return 1;
        const int room = std::min(count_, taken_ + int(slots_.size())) - next_;
        const int share = (count_ - next_) / (2 * int(workers_.size()));
        return std::clamp(std::min(share, kFilesPerClaim), 1, std::max(room, 1));
    }

    void Work()
    {
        Scratch scratch;
        std::unique_lock lock(mutex_);
        for (;;) {
            while (!stopped_ && next_ < count_ && !MayStart()) {
                // Full ahead: the caller has results to take.
                if (takerWaits_ && readyUpTo_ > taken_)
                    resultReady_.notify_one();
                ++workersWaiting_;
                roomFreed_.wait(lock);
                --workersWaiting_;
            }
            if (stopped_ || next_ >= count_)
                return;
            const int first = next_;
            next_ += ClaimSize();
            const int end = next_;
            lock.unlock();
            std::vector<Slot> done(std::size_t(end - first));
            bool waited = false;
            for (int index = first; index < end; ++index) {
                Slot& slot = done[std::size_t(index - first)];
                try {
                    slot.result = job_.run(index, scratch, stopped_, waited);
                } catch (...) {
                    slot.failure = std::current_exception();
                }
            }
            lock.lock();
            if (stopped_)
                return;
            for (int index = first; index < end; ++index) {
                Slot& slot = done[std::size_t(index - first)];
                held_ += job_.bytes ? job_.bytes(slot.result) : 0;
                ended_ = ended_ || slot.failure || (job_.ends && job_.ends(slot.result));
                slot.ready = true;
                SlotOf(index) = std::move(slot);
            }
            while (readyUpTo_ < next_ && SlotOf(readyUpTo_).ready)
                ++readyUpTo_;
            if (takerWaits_ && TakerShouldWake())
                resultReady_.notify_one();
            if (waited)
                AddWorker();
        }
    }

    // Moves every result done in a row from the next file on to the caller's
    // side, waiting for the first: one meeting at the lock for many files.
    bool TakeReady(const std::function<void()>& whileWaiting)
    {
        std::unique_lock lock(mutex_);
        if (taken_ >= count_)
            return false;
        while (!stopped_ && readyUpTo_ <= taken_) {
            takerWaits_ = true;
            const bool woken =
                resultReady_.wait_for(lock, kWaitSlice, [this] { return stopped_ || TakerShouldWake(); });
            takerWaits_ = false;
            if (!woken && readyUpTo_ <= taken_ && whileWaiting) {
                lock.unlock();
                whileWaiting();
                lock.lock();
            }
        }
        if (stopped_)
            return false;
        for (; taken_ < readyUpTo_; ++taken_) {
            Slot& slot = SlotOf(taken_);
            held_ -= job_.bytes ? job_.bytes(slot.result) : 0;
            taking_.push_back(std::move(slot));
            slot = Slot{};
        }
        // The threads waiting for room go on once half of it is free again,
        // all together, rather than one at a time for each file taken.
        if (workersWaiting_ > 0 && (next_ - taken_ <= int(slots_.size()) / 2 || held_ <= limits_.bytesAhead / 2))
            roomFreed_.notify_all();
        return true;
    }

    const Job job_;
    const PipelineLimits limits_;
    const int count_;
    std::atomic<bool> stopped_{false};

    std::mutex mutex_;
    std::condition_variable resultReady_;  // the taker waits here
    std::condition_variable roomFreed_;  // workers wait here for room ahead
    std::vector<Slot> slots_;
    int next_ = 0;  // the first file no worker has started
    int taken_ = 0;  // the next file the caller takes
    int readyUpTo_ = 0;  // the files before this one are all done
    std::size_t held_ = 0;  // what results done and not taken hold
    bool ended_ = false;  // a result done ends the run
    bool takerWaits_ = false;
    int workersWaiting_ = 0;
    std::deque<Slot> taking_;  // taken by the caller, not yet handed out

    std::vector<std::thread> workers_;
};

}  // namespace platform
