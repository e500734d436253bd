// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TMemo.h"

#include "toolkit/MemoText.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

using memotext::kLineSeparator;

// Each document the memo shows needs its own WatchDocument connection. The constructor covers the
// editor's first document; TakeDocument connects each document it takes.
TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), TControl(this)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    WatchDocument();
}

// An edit makes the line positions be counted anew.
void TMemo::WatchDocument()
{
    // Every edit fires this, setPlainText and insertText included. Whoever sets firstLines_ must
    // therefore do it after changing the text, as SetText, TakeDocument and AppendLine do, or the
    // fresh counts are cleared at once.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int, int) {
        firstLines_.clear();
        cachedBlock_ = -1;
    });
}

const std::vector<int>& TMemo::FirstLines() const
{
    // An empty vector means the counts are stale, so they are rebuilt here on first use. For
    // example, blocks "a U+2028 b" and "c" give totals 0, 2, 3, so firstLines_ is {0, 2, 3}.
    if (firstLines_.empty()) {
        int total = 0;
        // There is one entry per block plus the leading 0.
        firstLines_.reserve(size_t(document()->blockCount()) + 1);
        firstLines_.push_back(0);
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            total += 1 + int(block.text().count(kLineSeparator));
            firstLines_.push_back(total);
        }
    }
    return firstLines_;
}

void TMemo::RestoreLineCounts()
{
    const std::vector<int>& first = FirstLines();
    size_t i = 0;
    // The loop stops at whichever runs out first: the blocks, or the entries of first. Each block
    // gets the difference of neighbouring entries; with {0, 128, 256}, block 0 is told it holds
    // 128 lines.
    for (QTextBlock block = document()->begin(); block.isValid() && i + 1 < first.size(); block = block.next(), ++i) {
        const int lines = first[i + 1] - first[i];
        if (block.lineCount() != lines)
            block.setLineCount(lines);
    }
    // The scroll bars follow the document's size.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

QStringList TMemo::Lines() const
{
    QStringList lines;
    // The count leaves out a last empty line, so both loops stop short of it.
    const int count = LineCount();
    lines.reserve(count);
    QTextBlock block = document()->begin();
    if (!grouped_) {
        for (int i = 0; i < count && block.isValid(); ++i, block = block.next())
            lines.append(block.text());
        return lines;
    }
    // In grouped text a block ending in a separator splits into one more, empty piece. Blocks "a
    // U+2028 b U+2028" give ["a", "b", ""], LineCount is 3 − 1 = 2, and only "a" and "b" are kept.
    for (; block.isValid() && lines.size() < count; block = block.next()) {
        const QStringList inBlock = block.text().split(kLineSeparator);
        for (qsizetype i = 0; i < inBlock.size() && lines.size() < count; ++i)
            lines.append(inBlock[i]);
    }
    return lines;
}

void TMemo::SetLines(const QStringList& lines)
{
    // SetText reads each LF as a line break, so the joined text gives back one line per element.
    SetText(lines.join('\n'));
}

int TMemo::LineCount() const
{
    const QString last = document()->lastBlock().text();
    if (!grouped_) {
        const int blocks = document()->blockCount();
        // An empty last block is the uncounted empty last line. "a\nb\n" has 3 blocks and counts
        // 2; an empty document's single empty block counts 0.
        if (blocks > 0 && last.isEmpty())
            return blocks - 1;
        return blocks;
    }
    const int lines = FirstLines().back();
    // The last line is empty when the last block is empty or ends in a separator.
    return last.isEmpty() || last.endsWith(kLineSeparator) ? lines - 1 : lines;
}

QString TMemo::Line(int index) const
{
    if (!grouped_)
        return document()->findBlockByNumber(index).text();
    const std::vector<int>& first = FirstLines();
    // The range runs over every line, a last empty one included; anything outside it reads as
    // empty.
    if (index < 0 || index >= first.back())
        return QString();
    // upper_bound finds the first block start past index. With first {0, 128, 256, 300}, index 130
    // lands on the entry 256 at position 2, giving block 1 and offset 130 − 128 = 2.
    const int block = int(std::upper_bound(first.begin(), first.end(), index) - first.begin()) - 1;
    // Readers go through the lines in order: split each block once.
    if (block != cachedBlock_) {
        // The cache is dropped with the counts on any edit, and by SetText and TakeDocument.
        cachedLines_ = document()->findBlockByNumber(block).text().split(kLineSeparator);
        cachedBlock_ = block;
    }
    // value() returns an empty string for an offset past the pieces of the block.
    return cachedLines_.value(index - first[size_t(block)]);
}

QString TMemo::Text() const
{
    return memotext::WithCrLf(toPlainText());
}

void TMemo::SetText(QString text)
{
    memotext::DocumentText prepared = memotext::ForDocument(std::move(text));
    // grouped_ is set before the text goes in. firstLines_ is set after it, since setPlainText's
    // contentsChange clears the counts.
    grouped_ = prepared.grouped;
    QPlainTextEdit::setPlainText(prepared.text);
    firstLines_ = std::move(prepared.firstLines);
    cachedBlock_ = -1;
    if (!grouped_)
        return;
    prepared.text = QString();
    // Only grouped text needs its blocks told how many lines each holds; otherwise the scroll
    // range would count blocks.
    RestoreLineCounts();
}

void TMemo::TakeDocument(toolkit::MemoDocument built)
{
    QTextDocument* document = built.document.release();
    // Parenting the document to the memo is what marks it as taken; the test below relies on it.
    document->setParent(this);
    document->setDefaultFont(font());
    // The layout is set before setDocument, so the editor gets the document already laid out as
    // plain text.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    // The memo's first document belongs to the editor, which deletes it; one
    // taken before belongs to the memo.
    QTextDocument* before = this->document();
    const bool taken = before->parent() == this;
    // The editor moves to the new document before the old one is deleted.
    setDocument(document);
    if (taken)
        delete before;
    WatchDocument();
    grouped_ = built.grouped;
    // The counts built alongside the document are used as they are. They come after setDocument
    // and WatchDocument, so nothing clears them.
    firstLines_ = std::move(built.firstLines);
    cachedBlock_ = -1;
    if (grouped_)
        RestoreLineCounts();
}

void TMemo::AppendLine(const QString& line)
{
    const QString last = document()->lastBlock().text();
    // When the last line is empty, the new line fills it and adds no break and no count.
    const bool lastLineEmpty = last.isEmpty() || (grouped_ && last.endsWith(kLineSeparator));
    std::vector<int> first;
    // The counts are copied before the insert, because insertText's contentsChange clears
    // firstLines_.
    if (grouped_)
        first = FirstLines();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The LF starts a new block. In grouped text that block holds just the new line.
    cursor.insertText(lastLineEmpty ? line : QStringLiteral("\n") + line);
    setTextCursor(cursor);
    if (grouped_) {
        // The new block adds one entry for its single line: {0, 128, 256} becomes {0, 128, 256,
        // 257}.
        if (!lastLineEmpty)
            first.push_back(first.back() + 1);
        firstLines_ = std::move(first);
    }
}

void TMemo::MoveCaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void TMemo::MoveCaretToLineStart()
{
    QTextCursor cursor = textCursor();
    // A line of a grouped text ends its block at a line separator.
    const int at = cursor.positionInBlock();
    // A caret at 0 is already at the line start. This also keeps lastIndexOf from getting −1,
    // which it would read as counting from the end. In "ab U+2028 cd" with the caret at 4, the
    // separator found at 2 gives start 3.
    const int start = at == 0 ? 0 : int(cursor.block().text().lastIndexOf(kLineSeparator, at - 1)) + 1;
    cursor.setPosition(cursor.block().position() + start);
    setTextCursor(cursor);
}

QString TMemo::SelText() const
{
    QString text = textCursor().selectedText();
    // selectedText gives U+2029 for each block break and keeps U+2028 inside blocks. Both become
    // CR LF, matching Text.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(kLineSeparator, QStringLiteral("\r\n"));
    return text;
}

void TMemo::SelectRunAt(const QPoint& viewportPos)
{
    QTextCursor cursor = cursorForPosition(viewportPos);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    int index = cursor.positionInBlock();
    // cursorForPosition gives the nearest gap between characters; the
    // character under the pointer is the one to the left of that gap when the
    // pointer stands left of it.
    const QRect caret = cursorRect(cursor);
    // For example, a gap to the right of the pointer means the character under it is the one
    // before the gap.
    if (index > 0 && viewportPos.x() < caret.left())
        --index;
    // Below the last line cursorForPosition answers with the end of that line;
    // the pointer stands on empty space there, not on its last word.
    const bool belowText = viewportPos.y() > caret.bottom();
    // A line separator inside a block breaks the line as a block end does.
    auto isBlank = [&](int i) { return text[i] == QChar(' ') || text[i] == QChar('\t') || text[i] == kLineSeparator; };
    // Outside the text or on a blank, nothing is selected and only the caret moves there.
    if (belowText || index >= text.size() || isBlank(index)) {
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    int start = index;
    int end = index + 1;
    // The run grows both ways until a blank or the block's end. In "open /a/b.txt x" with the
    // pointer on 'b', start 5 and end 13 select "/a/b.txt".
    while (start > 0 && !isBlank(start - 1))
        --start;
    while (end < text.size() && !isBlank(end))
        ++end;
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

TMemo::LineSelection TMemo::SelectedLine() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {};
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QString text = block.text();
    const int at = cursor.selectionStart() - block.position();
    // A block of a long text holds many lines, parted by line separators.
    const int start = int(text.lastIndexOf(kLineSeparator, at - 1)) + 1;
    // The line ends at the next separator or at the block's end.
    qsizetype end = text.indexOf(kLineSeparator, at);
    if (end < 0)
        end = text.size();
    // lineStart is a document position, the form SelectInLine takes back. from counts from the
    // line's own start.
    return {text.mid(start, end - start), block.position() + start, at - start};
}

void TMemo::SelectInLine(int lineStart, int length)
{
    QTextCursor cursor = textCursor();
    // The anchor goes at lineStart first, then the selection is extended length characters
    // forward.
    cursor.setPosition(lineStart);
    cursor.setPosition(lineStart + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The selection replaces the editor's own word selection. It is made before OnDblClick runs,
    // so the handler can read it.
    SelectRunAt(event->position().toPoint());
    event->accept();
    if (OnDblClick)
        OnDblClick(this);
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    // Only a width change makes the document forget its line counts, and only grouped text depends
    // on them.
    if (!grouped_ || event->oldSize().width() == event->size().width()) {
        QPlainTextEdit::resizeEvent(event);
        return;
    }
    // The position is taken before the base resize, which may change the range while the counts
    // are lost. It is put back once they are restored.
    const int top = verticalScrollBar()->value();
    QPlainTextEdit::resizeEvent(event);
    RestoreLineCounts();
    verticalScrollBar()->setValue(top);
}
