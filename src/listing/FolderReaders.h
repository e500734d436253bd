// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The threads that read a walk's folders ahead of it. On a share every
// request waits for its round trip, so many folders are read at once: each
// thread opens a folder, reads its entries, keeps the matching files'
// lines and the folders below it, and closes it. The walk puts the results
// together in the tree's own order (FolderWalk), so the list is the same
// however many threads read and in whatever order they finish.
//
// A folder's identity (device and inode) is claimed by the first thread to
// open it, and a second way to the same folder is not read again unless the
// walk asks for it: a cycle of links or mounts ends, and no folder costs
// two readings on the common road.
#include "platform/FileSystem.h"
#include "platform/OrderedPipeline.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace listing {

// One folder of a walk and what reading it found, in its own entry order.
struct FolderNode {
    enum class State {
        Waiting,  // not read yet
        Unreadable,  // could not be opened
        Met,  // its identity was claimed by another way to it; not read
        Pseudo,  // on a pseudo file system; not read
        Read,
    };
    struct Subfolder {
        qsizetype after;  // the lines of the folder's files that come before it
        std::unique_ptr<FolderNode> node;
    };

    // A start folder, or one a link leads to.
    explicit FolderNode(QString folder) : path(std::move(folder)) {}
    // A folder of the tree below parent.
    FolderNode(QString folder, const FolderNode& parent)
        : path(std::move(folder)), parentDevice(parent.id.device), below(true)
    {
    }

    const QString path;
    const std::uint64_t parentDevice = 0;
    const bool below = false;  // a subfolder read with its parent, not a start or a link
    bool again = false;  // read even though its identity was claimed

    // Set by the reader before the state; read once the state says so.
    State state = State::Waiting;
    platform::FileId id;
    bool endedEarly = false;  // a file outside the start folder ended it
    QStringList lines;  // the matching files, each the folder's path and the name
    std::vector<Subfolder> subfolders;
    std::vector<QString> links;  // links to folders, each the folder's path and the name
};

// Lowers A to Z only: the mask and the names are matched with every other
// character as it stands, so a mask with Ä does not list a name with ä.
void AsciiLowerInPlace(std::u32string& characters);

// The comparison text of a folder for the rule that keeps files below the
// start folder out of the list when subfolders are not wanted: with its
// separator, lowered by the code page's case table.
QString FolderKey(const QString& folder);

// How a folder is read: the window's values, taken once.
struct ReadRules {
    std::u32string mask;  // its characters, A to Z lowered
    bool subfolders = false;
    QString startKey;  // the start folder as the rule for unticked subfolders compares it
    platform::FileSystemTypeQuery fileSystemType;
    // Runs on a reading thread with each folder's matching files.
    std::function<void(const QStringList&)> onFilesFound;
};

class FolderReaders {
public:
    // Threads as a run's pipeline has them (platform::PipelineLimits): a
    // thread per core at first, and more, up to maxWorkers, while folders
    // keep them waiting.
    FolderReaders(ReadRules rules, platform::PipelineLimits limits);
    // Stops the threads after the folders at hand and waits for them. The
    // folders given to read must outlive the readers.
    ~FolderReaders();
    FolderReaders(const FolderReaders&) = delete;
    FolderReaders& operator=(const FolderReaders&) = delete;

    // How long the walk waits at a time before it asks whether to go on.
    static constexpr std::chrono::milliseconds kWaitSlice{25};

    // Has the folders read, the first of them before the others and before
    // every folder asked for earlier: the tree is read depth first, in the
    // order the walk takes it.
    void Read(const std::vector<FolderNode*>& nodes);
    // Has a folder read once more although its identity was claimed.
    void ReadAgain(FolderNode& node);
    // Waits until node has been read, asking keepGoing every kWaitSlice;
    // false, with the readers stopped, once it says no.
    bool Wait(const FolderNode& node, const std::function<bool()>& keepGoing);
    void Stop();

private:
    void Work();
    bool ReadNext(std::unique_lock<std::mutex>& lock);
    void ReadFolder(FolderNode& node, bool& waited);
    FolderNode::State ReadEntries(FolderNode& node, int& entries);
    void Publish(FolderNode& node, FolderNode::State state);
    void StartThreadIfWanted();

    const ReadRules rules_;
    const int maxThreads_;
    int wantedThreads_;

    std::mutex mutex_;
    std::condition_variable work_;  // the threads wait here for folders
    std::condition_variable read_;  // the walk waits here for a folder
    std::vector<FolderNode*> stack_;
    std::unordered_set<platform::FileId, platform::FileIdHash> claimed_;
    int idle_ = 0;
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> threads_;
};

}  // namespace listing
