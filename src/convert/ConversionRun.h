// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion of a run's files, many at a time (platform::OrderedPipeline):
// worker threads read the listed files ahead of the caller and write each
// one's new content beside it, synced; the caller takes them in list order
// and only then puts each new content in its file's place. So the report
// and the disk agree: when the run stops, at a failure, at Escape or at a
// close, no file after the one at hand has changed, and what was made for
// them is removed. Every file is old or new, never half; a kill leaves at
// most hidden temporary files that no listing shows.
#include "convert/FileConversion.h"
#include "platform/OrderedPipeline.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace convert {

class ConversionRun {
public:
    ConversionRun(QStringList paths, ConversionOptions options,
                  platform::PipelineLimits limits = platform::PipelineLimits::Default());

    // What became of the next file of the list, the first call taking the
    // first file: its new content is in its place by now. Waits for it,
    // running whileWaiting every so often; false once Stop was called.
    bool TakeNext(FileOutcome& out, const std::function<void()>& whileWaiting = {});
    // Stops the run: no file not taken yet is changed.
    void Stop() { pipeline_.Stop(); }

private:
    PreparedFile Prepare(int index, const std::atomic<bool>& stop, bool& waited) const;
    using Pipeline = platform::OrderedPipeline<PreparedFile>;

    const QStringList paths_;
    // The caller's options, for a file made again on its thread; the
    // workers' keep no window alive.
    const ConversionOptions options_;
    ConversionOptions workerOptions_;
    int taken_ = 0;
    // Last, so that its threads end before what they read goes.
    Pipeline pipeline_;
};

}  // namespace convert
