// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/FolderWalk.h"

#include "listing/FileMask.h"

#include <algorithm>
#include <memory>

namespace listing {

FolderWalk::FolderWalk(const WalkOptions& options) : threads_(options.threads), keepGoing_(options.keepGoing)
{
    AppendMaskCharacters(options.mask, rules_.mask);
    AsciiLowerInPlace(rules_.mask);
    rules_.subfolders = options.subfolders;
    rules_.startKey = FolderKey(options.startFolder);
    rules_.fileSystemType = options.fileSystemType;
    rules_.onFilesFound = options.onFilesFound;
}

bool FolderWalk::Run(const QString& folder)
{
    const std::uint32_t attributes = platform::FileAttributes(folder);
    if (attributes == platform::kInvalidAttributes || (attributes & platform::kAttrDirectory) == 0)
        return false;
    // The folders outlive the threads that read them: a thread may still
    // be reading below a folder the walk has left or stopped in.
    std::vector<std::unique_ptr<FolderNode>> starts;
    FolderReaders readers(rules_, platform::PipelineLimits::Default(threads_));
    readers_ = &readers;
    starts.push_back(std::make_unique<FolderNode>(folder));
    readers.Read({starts.back().get()});
    bool result = Assemble(*starts.back());
    // The links kept aside, round after round: those met while following
    // one round's links are followed in the next.
    while (!links_.empty() && !stopped_) {
        std::vector<QString> kept = std::move(links_);
        links_.clear();
        std::sort(kept.begin(), kept.end());
        std::vector<FolderNode*> round;
        for (const QString& path : kept) {
            starts.push_back(std::make_unique<FolderNode>(path));
            round.push_back(starts.back().get());
        }
        readers.Read(round);
        for (FolderNode* node : round) {
            if (stopped_)
                break;
            const bool below = Assemble(*node);
            result = result && below;
        }
    }
    readers.Stop();
    readers_ = nullptr;
    return result;
}

// Puts one folder's findings into the list as a walk of one folder after
// the other would have: its files in entry order, each subfolder's whole
// tree where its entry came. A folder met on another way first (by device
// and inode) is not walked again.
bool FolderWalk::Assemble(FolderNode& node)
{
    if (!readers_->Wait(node, keepGoing_)) {
        stopped_ = true;
        return true;
    }
    // A folder that cannot be read contributes nothing.
    if (node.state == FolderNode::State::Unreadable || !walked_.insert(node.id).second)
        return true;
    if (node.state == FolderNode::State::Met) {
        // The reading that claimed this folder came by a way the walk
        // does not take (or takes later): this one is read after all.
        readers_->ReadAgain(node);
        if (!readers_->Wait(node, keepGoing_)) {
            stopped_ = true;
            return true;
        }
    }
    if (node.state != FolderNode::State::Read)
        return true;
    if (keepGoing_ && !keepGoing_()) {
        readers_->Stop();
        stopped_ = true;
        return true;
    }
    bool result = !node.endedEarly;
    qsizetype taken = 0;
    for (FolderNode::Subfolder& sub : node.subfolders) {
        for (; taken < sub.after; ++taken)
            lines_.append(std::move(node.lines[taken]));
        const bool below = Assemble(*sub.node);
        result = result && below;
        if (stopped_)
            return result;
    }
    for (; taken < node.lines.size(); ++taken)
        lines_.append(std::move(node.lines[taken]));
    node.lines.clear();
    links_.insert(links_.end(), node.links.begin(), node.links.end());
    return result;
}

}  // namespace listing
