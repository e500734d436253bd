// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/FolderReaders.h"

#include "listing/FileMask.h"
#include "platform/CodePage.h"
#include "platform/FolderText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace listing {
namespace {

// Whether a name holds a character the file list breaks a line at: CR and
// LF, and among the others the line and paragraph separators and the two
// characters the memo's document takes for frame marks.
bool HoldsLineBreak(std::string_view name, bool ascii)
{
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return true;
    if (ascii)
        return false;
    // U+2028, U+2029, U+FDD0 and U+FDD1 in UTF-8.
    constexpr std::string_view kBreaks[] = {"\xe2\x80\xa8", "\xe2\x80\xa9", "\xef\xb7\x90", "\xef\xb7\x91"};
    return std::any_of(std::begin(kBreaks), std::end(kBreaks),
                       [&](std::string_view b) { return name.find(b) != std::string_view::npos; });
}

// A folder kept its thread waiting when reading it took longer than its
// entries explain: a folder in memory takes some 10 us and well under a
// microsecond an entry, one on a share a round trip (0.3 ms or more) for
// each of its open, its entries and its close.
bool KeptWaiting(std::chrono::steady_clock::duration took, int entries)
{
    return took > std::chrono::microseconds(200) + std::chrono::microseconds(2) * entries;
}

}  // namespace

void AsciiLowerInPlace(std::u32string& characters)
{
    for (char32_t& c : characters)
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
}

QString FolderKey(const QString& folder)
{
    QString key = platform::WithTrailingSeparator(folder);
    for (QChar& c : key)
        c = QChar(platform::AnsiLower(c.unicode()));
    return key;
}

FolderReaders::FolderReaders(ReadRules rules, platform::PipelineLimits limits)
    : rules_(std::move(rules)), maxThreads_(std::max(limits.maxWorkers, limits.workers)),
      wantedThreads_(std::max(limits.workers, 1))
{
}

FolderReaders::~FolderReaders()
{
    Stop();
    for (std::thread& thread : threads_)
        thread.join();
}

void FolderReaders::Stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    work_.notify_all();
    read_.notify_all();
}

void FolderReaders::Read(const std::vector<FolderNode*>& nodes)
{
    {
        const std::lock_guard lock(mutex_);
        // The stack's top is read first: the first folder goes on last.
        stack_.insert(stack_.end(), nodes.rbegin(), nodes.rend());
        StartThreadIfWanted();
    }
    work_.notify_all();
}

void FolderReaders::ReadAgain(FolderNode& node)
{
    {
        const std::lock_guard lock(mutex_);
        node.again = true;
        node.state = FolderNode::State::Waiting;
    }
    Read({&node});
}

// Called with the lock held, which it lets go while it reads the folder on
// top of the stack; true when the folder kept the thread waiting.
bool FolderReaders::ReadNext(std::unique_lock<std::mutex>& lock)
{
    FolderNode* node = stack_.back();
    stack_.pop_back();
    lock.unlock();
    bool waited = false;
    ReadFolder(*node, waited);
    lock.lock();
    return waited;
}

// Called with the lock held: a thread more while folders wait and the
// threads there are busy.
void FolderReaders::StartThreadIfWanted()
{
    if (stopped_ || int(stack_.size()) <= idle_ || int(threads_.size()) >= wantedThreads_)
        return;
    try {
        threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the ones there go on alone. Without any,
        // the walk's own thread reads (Wait).
    }
}

bool FolderReaders::Wait(const FolderNode& node, const std::function<bool()>& keepGoing)
{
    std::unique_lock lock(mutex_);
    while (node.state == FolderNode::State::Waiting) {
        if (stopped_)
            return false;
        if (threads_.empty() && !stack_.empty()) {
            // No thread could be started: read here, one folder at a time.
            ReadNext(lock);
            continue;
        }
        if (read_.wait_for(lock, kWaitSlice, [&] { return stopped_ || node.state != FolderNode::State::Waiting; }))
            continue;
        if (keepGoing) {
            lock.unlock();
            const bool goOn = keepGoing();
            lock.lock();
            if (!goOn) {
                lock.unlock();
                Stop();
                return false;
            }
        }
    }
    return !stopped_;
}

void FolderReaders::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        work_.wait(lock, [this] { return stopped_ || !stack_.empty(); });
        --idle_;
        if (stopped_)
            return;
        if (ReadNext(lock) && wantedThreads_ < maxThreads_) {
            ++wantedThreads_;
            StartThreadIfWanted();
        }
    }
}

void FolderReaders::Publish(FolderNode& node, FolderNode::State state)
{
    std::vector<FolderNode*> below;
    below.reserve(node.subfolders.size());
    for (FolderNode::Subfolder& sub : node.subfolders)
        below.push_back(sub.node.get());
    {
        const std::lock_guard lock(mutex_);
        node.state = state;
        if (!stopped_) {
            stack_.insert(stack_.end(), below.rbegin(), below.rend());
            StartThreadIfWanted();
        }
    }
    read_.notify_all();
    if (!below.empty())
        work_.notify_all();
}

void FolderReaders::ReadFolder(FolderNode& node, bool& waited)
{
    const auto started = std::chrono::steady_clock::now();
    int entries = 0;
    const FolderNode::State state = ReadEntries(node, entries);
    waited = KeptWaiting(std::chrono::steady_clock::now() - started, entries);
    if (state == FolderNode::State::Read && rules_.onFilesFound && !node.lines.isEmpty() && !stopped_)
        rules_.onFilesFound(node.lines);
    Publish(node, state);
}

FolderNode::State FolderReaders::ReadEntries(FolderNode& node, int& entries)
{
    platform::FolderReader reader(node.path);
    if (!reader.IsOpen())
        return FolderNode::State::Unreadable;
    node.id = reader.Id();
    bool claimed = false;
    {
        const std::lock_guard lock(mutex_);
        claimed = claimed_.insert(node.id).second;
    }
    if (!claimed && !node.again)
        return FolderNode::State::Met;
    // A folder on its parent's device is on its parent's file system,
    // which was no pseudo one: only where the device changes is the file
    // system asked (on a share, a round trip a folder saved).
    if ((!node.below || node.id.device != node.parentDevice) && reader.OnPseudoFileSystem(rules_.fileSystemType))
        return FolderNode::State::Pseudo;

    const QString prefix = platform::WithTrailingSeparator(node.path);
    std::optional<bool> isStart;
    std::u32string name32;
    while (!stopped_ && reader.Next()) {
        ++entries;
        const std::string_view name = reader.Name();
        // Dot-names are the folder itself, its parent, and what the
        // user keeps out of sight (.git, .htaccess): never listed,
        // never entered. There are no volume-label entries here.
        if (name.empty() || name.front() == '.')
            continue;
        // A name holding a line break would read as two lines of the
        // file list, which nothing could tell from two paths: such a
        // file is not listed and such a folder not entered.
        const bool ascii = platform::IsAscii(name);
        if (HoldsLineBreak(name, ascii))
            continue;
        const platform::EntryKind kind = reader.Kind();
        if (kind == platform::EntryKind::Directory) {
            // Without subfolders no file below the start folder is
            // listed, so no folder below it is entered: a listing of a
            // drive's root costs that folder alone, not the drive.
            if (!rules_.subfolders)
                continue;
            if (reader.IsLink())
                node.links.push_back(prefix + reader.DisplayName());
            else
                node.subfolders.push_back(
                    {node.lines.size(), std::make_unique<FolderNode>(prefix + reader.DisplayName(), node)});
            continue;
        }
        // Pipes, sockets, devices and dead links are no text files: a
        // search would wait on them for ever or fail on them.
        if (kind != platform::EntryKind::File)
            continue;
        if (!rules_.subfolders) {
            if (!isStart)
                isStart = FolderKey(node.path) == rules_.startKey;
            if (!*isStart) {
                node.endedEarly = true;
                return FolderNode::State::Read;
            }
        }
        // The mask works on the name as the list shows it: its
        // characters, a byte that is no UTF-8 as one replacement mark.
        name32.clear();
        QString displayName;
        if (ascii) {
            name32.assign(name.begin(), name.end());
        } else {
            displayName = reader.DisplayName();
            AppendMaskCharacters(displayName, name32);
        }
        AsciiLowerInPlace(name32);
        if (MatchFileMask(rules_.mask, name32))
            node.lines.append(prefix +
                              (ascii ? QString::fromLatin1(name.data(), qsizetype(name.size())) : displayName));
    }
    return FolderNode::State::Read;
}

}  // namespace listing
