// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/FileConversion.h"

#include "convert/SafeFileWrite.h"
#include "convert/Utf8Conversion.h"
#include "platform/FileText.h"
#include "platform/InputFile.h"
#include "platform/PageBuffer.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace convert {
namespace {

// What one reading of a file's text found out: how it is to be handled and
// the head its declarations lie in.
class TextPass {
public:
    void Add(std::string_view text)
    {
        if (head_.size() < kDeclarationHead)
            head_.append(text.substr(0, kDeclarationHead - head_.size()));
        classifier_.Add(text);
        if (!classifier_.HoldsNul())
            kinds_.Add(text);
    }
    void Finish() { kinds_.Finish(); }
    bool HoldsNul() const { return classifier_.HoldsNul(); }
    bool Empty() const { return classifier_.Empty(); }
    const std::string& Head() const { return head_; }

    // Why the text is left alone, if it is; the first line's #! and the
    // name are looked at before the text is read to its end.
    std::optional<LeaveReason> Reason(platform::TextForm form, bool wellFormed) const
    {
        switch (classifier_.Result(wellFormed)) {
        case UnmarkedContent::HoldsNul: return QStringLiteral("innehåller NUL-tecken");
        case UnmarkedContent::BrokenUtf16:
            return form == platform::TextForm::Utf32LE || form == platform::TextForm::Utf32BE
                       ? QStringLiteral("innehåller ogiltig UTF-32")
                       : QStringLiteral("innehåller ogiltig UTF-16");
        case UnmarkedContent::Text: break;
        }
        return kinds_.Reason();
    }

private:
    TextClassifier classifier_;
    TextKindScan kinds_;
    std::string head_;
};

// The new content of a text that comes in pieces: its declarations
// rewritten in its head, then every line as UTF-8 with CR LF.
class OutputPass {
public:
    explicit OutputPass(const std::vector<Declaration>& declarations) : declarations_(declarations) {}

    // Appends to out what the piece completes.
    void Add(std::string_view text, std::string& out)
    {
        if (headDone_) {
            writer_.Add(text, out);
            return;
        }
        const std::size_t take = std::min(text.size(), kDeclarationHead - head_.size());
        head_.append(text.substr(0, take));
        if (head_.size() < kDeclarationHead)
            return;
        FlushHead(out);
        writer_.Add(text.substr(take), out);
    }
    void Finish(std::string& out)
    {
        if (!headDone_)
            FlushHead(out);
        writer_.Finish(out);
    }

private:
    void FlushHead(std::string& out)
    {
        headDone_ = true;
        writer_.Add(declarations_.empty() ? head_ : WithDeclarations(head_, declarations_), out);
    }

    const std::vector<Declaration>& declarations_;
    Utf8Writer writer_;
    std::string head_;
    bool headDone_ = false;
};

FileOutcome Outcome(FileOutcome::Kind kind)
{
    FileOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

FileOutcome LeftAlone(LeaveReason reason)
{
    FileOutcome outcome = Outcome(FileOutcome::LeftAlone);
    outcome.reason = std::move(reason);
    return outcome;
}

FileOutcome MarkTestFailed(const platform::InputFile& file, const QString& path)
{
    FileOutcome outcome = Outcome(FileOutcome::MarkTestFailed);
    outcome.ioError = platform::InOutErrorCode(file.Error(), path);
    return outcome;
}

FileOutcome Failure(SafeWriteResult result)
{
    switch (result) {
    case SafeWriteResult::CannotCreate: return Outcome(FileOutcome::CannotCreate);
    case SafeWriteResult::WriteFailed: return Outcome(FileOutcome::WriteFailed);
    default: return Outcome(FileOutcome::CannotRead);
    }
}

// A write made: pending when it is to be put in place, else what failed.
PreparedFile Prepared(PreparedWrite write, std::vector<Declaration> declarations)
{
    PreparedFile prepared;
    if (write.Result() != SafeWriteResult::Written) {
        prepared.outcome = Failure(write.Result());
        return prepared;
    }
    prepared.outcome = Outcome(FileOutcome::Converted);
    prepared.outcome.declarations = std::move(declarations);
    prepared.write = std::move(write);
    return prepared;
}

PreparedFile Done(FileOutcome outcome)
{
    PreparedFile prepared;
    prepared.outcome = std::move(outcome);
    return prepared;
}

// Reads the text of the file at path a block at a time, handing each piece
// to onText until it returns false or the text ends; false when the file
// cannot be opened or read, or the run stopped.
bool ReadText(platform::TextReader& reader, char* buffer, std::size_t blockSize,
              const std::function<bool(std::string_view)>& onText, const ConversionOptions& options,
              const std::atomic<bool>* stop)
{
    for (;;) {
        const std::optional<platform::TextReader::Piece> piece = reader.Next(buffer, blockSize);
        if (!piece)
            return false;
        if (!onText(piece->text) || piece->last)
            return true;
        if (stop && *stop)
            return false;
        if (options.betweenBlocks)
            options.betweenBlocks();
    }
}

// A file that another program changes between the two passes is looked at
// again, a few times at most.
constexpr int kAttempts = 3;

// The second pass over a file larger than a block: it reads the text again
// as it writes it, and fails the write when the text no longer reads as
// the first pass found it. Nothing when it changed under way.
std::optional<PreparedFile> PrepareInTwoPasses(const QString& path, const ConversionOptions& options, char* buffer,
                                               std::size_t blockSize, platform::TextForm form, const TextPass& first,
                                               const std::atomic<bool>* stop)
{
    std::vector<Declaration> declarations = FindDeclarations(first.Head());
    bool readAgain = true;
    const ContentSource content = [&](const std::function<bool(std::string_view)>& put) {
        OutputPass output(declarations);
        TextPass second;
        std::string out;
        bool written = true;
        platform::TextReader reader(path);
        const auto writeText = [&](std::string_view text) {
            second.Add(text);
            if (second.HoldsNul())
                return false;
            out.clear();
            output.Add(text, out);
            written = put(out);
            return written;
        };
        readAgain = reader.IsOpen() && ReadText(reader, buffer, blockSize, writeText, options, stop);
        if (!readAgain || !written)
            return false;
        second.Finish();
        const bool same = !second.Reason(reader.Form(), reader.WellFormed()) && !second.Empty() &&
                          reader.Form() == form && FindDeclarations(second.Head()) == declarations;
        if (!same)
            return false;
        out.clear();
        output.Finish(out);
        return put(out);
    };
    PreparedWrite write = PrepareFileWrite(path, content, WriteOptions{options.writeLimit});
    if (write.Result() == SafeWriteResult::ContentFailed && readAgain && !(stop && *stop))
        return std::nullopt;
    return Prepared(std::move(write), std::move(declarations));
}

}  // namespace

std::optional<bool> StartsWithUtf8Mark(const QString& path, int& error)
{
    platform::InputFile file(path);
    char head[platform::kUtf8Mark.size()];
    const std::ptrdiff_t got = file.IsOpen() ? file.ReadFully(head, sizeof head) : -1;
    if (got < 0 || !file.Close()) {
        error = file.Error();
        return std::nullopt;
    }
    return std::string_view(head, std::size_t(got)) == platform::kUtf8Mark;
}

PreparedFile PrepareListedFile(const QString& path, const ConversionOptions& options, const std::atomic<bool>* stop)
{
    std::size_t blockSize = std::max<std::size_t>(options.blockSize, 1);
    platform::PageBuffer buffer;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        platform::TextReader reader{platform::InputFile(path)};
        if (!reader.IsOpen())
            return Done(attempt == 0 ? MarkTestFailed(reader.File(), path) : Outcome(FileOutcome::CannotRead));
        // A block no larger than the file needs (and one byte more, which
        // tells its end): most files are small, and a block of a megabyte
        // made for each would cost more than a small file's whole work.
        if (!buffer) {
            blockSize = std::min(blockSize, std::max<std::size_t>(reader.File().ReportedSize() + 1, 64));
            buffer = platform::NewPageBuffer(blockSize);
        }
        // The mark test and the first pass in one reading: the first block
        // tells the form, and a file that fits in it is not read again.
        TextPass first;
        std::string_view firstText;
        int pieces = 0;
        std::optional<LeaveReason> byStart;
        const auto checkStart = [&] {
            byStart = KindByFirstLine(first.Head());
            if (!byStart)
                byStart = KindByName(path);
        };
        const auto takeText = [&](std::string_view text) {
            if (reader.Form() == platform::TextForm::Utf8Mark)
                return false;
            if (++pieces == 1)
                firstText = text;
            const bool startKnown = first.Head().size() >= 2;
            first.Add(text);
            // A kind told by the first line or the name needs no more reading.
            if (!startKnown && first.Head().size() >= 2)
                checkStart();
            return !byStart && !first.HoldsNul();  // a NUL settles it too
        };
        const bool read = ReadText(reader, buffer.get(), blockSize, takeText, options, stop);
        if (!read)
            return Done(attempt == 0 ? MarkTestFailed(reader.File(), path) : Outcome(FileOutcome::CannotRead));
        if (reader.Form() == platform::TextForm::Utf8Mark) {
            if (!reader.File().Close())
                return Done(MarkTestFailed(reader.File(), path));
            return Done(Outcome(FileOutcome::AlreadyUtf8));
        }
        first.Finish();
        if (first.Head().size() < 2)
            checkStart();
        if (byStart)
            return Done(LeftAlone(*byStart));
        if (const std::optional<LeaveReason> reason = first.Reason(reader.Form(), reader.WellFormed()))
            return Done(LeftAlone(*reason));
        // An empty text is not written: the file stays as it is, without the mark.
        if (first.Empty())
            return Done(Outcome(FileOutcome::Converted));
        if (pieces == 1) {
            // The whole text came in one block, still at hand.
            std::vector<Declaration> declarations = FindDeclarations(first.Head());
            OutputPass output(declarations);
            std::string out;
            output.Add(firstText, out);
            output.Finish(out);
            const ContentSource content = [&out](const std::function<bool(std::string_view)>& put) { return put(out); };
            return Prepared(PrepareFileWrite(path, content, WriteOptions{options.writeLimit}), std::move(declarations));
        }
        const platform::TextForm form = reader.Form();
        reader = platform::TextReader(platform::InputFile());
        if (std::optional<PreparedFile> prepared =
                PrepareInTwoPasses(path, options, buffer.get(), blockSize, form, first, stop))
            return std::move(*prepared);
    }
    return Done(Outcome(FileOutcome::CannotRead));
}

std::optional<FileOutcome> CommitListedFile(PreparedFile& prepared)
{
    if (!prepared.write.Pending())
        return prepared.outcome;
    const SafeWriteResult result = prepared.write.Commit();
    if (result == SafeWriteResult::Written)
        return prepared.outcome;
    if (result == SafeWriteResult::ContentFailed)
        return std::nullopt;
    return Failure(result);
}

FileOutcome ConvertListedFile(const QString& path, const ConversionOptions& options)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PreparedFile prepared = PrepareListedFile(path, options);
        if (std::optional<FileOutcome> outcome = CommitListedFile(prepared))
            return *outcome;
    }
    return Outcome(FileOutcome::CannotRead);
}

}  // namespace convert
