// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ConversionRun.h"

#include <chrono>

namespace convert {
namespace {

// A file kept its thread waiting when its preparation took longer than a
// small file's takes in memory (some 50 to 100 us): a share's round trips,
// or a disk's sync of the new content.
constexpr std::chrono::microseconds kKeptWaiting{200};

}  // namespace

ConversionRun::ConversionRun(QStringList paths, ConversionOptions options, platform::PipelineLimits limits)
    : paths_(std::move(paths)), options_(std::move(options)), workerOptions_([this] {
          ConversionOptions worker = options_;
          worker.betweenBlocks = {};
          return worker;
      }()),
      pipeline_(int(paths_.size()),
                {[this](int index, platform::NoScratch&, const std::atomic<bool>& stop, bool& waited) {
                     return Prepare(index, stop, waited);
                 },
                 [](const PreparedFile& prepared) { return std::size_t(prepared.write.HeldBytes()); },
                 [](const PreparedFile& prepared) { return prepared.outcome.Failed(); }},
                limits)
{
}

PreparedFile ConversionRun::Prepare(int index, const std::atomic<bool>& stop, bool& waited) const
{
    const auto started = std::chrono::steady_clock::now();
    PreparedFile prepared = PrepareListedFile(paths_[index], workerOptions_, &stop);
    waited = waited || std::chrono::steady_clock::now() - started > kKeptWaiting;
    return prepared;
}

bool ConversionRun::TakeNext(FileOutcome& out, const std::function<void()>& whileWaiting)
{
    PreparedFile prepared;
    if (!pipeline_.TakeNext(prepared, whileWaiting))
        return false;
    const QString& path = paths_[taken_++];
    if (std::optional<FileOutcome> outcome = CommitListedFile(prepared))
        out = std::move(*outcome);
    else
        out = ConvertListedFile(path, options_);  // changed since: made again, here
    return true;
}

}  // namespace convert
