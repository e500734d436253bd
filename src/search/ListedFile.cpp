// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/ListedFile.h"

#include "search/SearchReport.h"

#include <chrono>
#include <thread>

namespace search {
namespace {

// A file kept its thread waiting when it took longer than its bytes take
// to read from memory and scan, with room to spare: 50 us and 1 ns a byte
// (a file in the cache takes a few microseconds and 0.2 to 0.5 ns a byte;
// one on a share a round trip, 0.3 ms or more).
bool KeptWaiting(std::chrono::steady_clock::duration took, std::size_t bytes)
{
    return took > std::chrono::microseconds(50) + std::chrono::nanoseconds(bytes);
}

// How often a thread tries to open a file while no descriptor is free.
constexpr int kOpenAttempts = 200;

}  // namespace

FileHits SearchListedFile(FileBuffer& buffer, const QString& path, const Matcher& matcher,
                          const std::atomic<bool>* stop, bool& waited)
{
    const auto started = std::chrono::steady_clock::now();
    FileHits result;
    platform::TextReader reader(path);
    // Where the other threads hold the last free descriptors, one is free
    // again as soon as they finish a file.
    for (int attempt = 0; !reader.IsOpen() && reader.File().OutOfDescriptors() && attempt < kOpenAttempts; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reader = platform::TextReader(path);
    }
    if (!reader.IsOpen())
        return result;
    result.searched = buffer.Search(
        reader, matcher,
        [&](const LineHit& hit) {
            result.lines += QLatin1Char('\n');
            AppendHitLine(result.lines, path, hit.index, hit.text);
            ++result.hits;
        },
        stop);
    waited = waited || KeptWaiting(std::chrono::steady_clock::now() - started, reader.Position());
    if (!result.searched)
        result = FileHits{};
    return result;
}

}  // namespace search
