// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ErrorBox.h"

#include "platform/CodeModule.h"
#include "toolkit/Exceptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace toolkit {

// Returns true only when f returns normally. Own Exception kinds are caught by the first handler
// and show their own message text.
bool ShowingErrors(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}
namespace {

// A function-local static, so the hook exists on first use whatever the order in which the program
// starts up.
MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

QString ExecutableFileName()
{
    QString path = QCoreApplication::applicationFilePath();
    // Falls back to the first command-line argument when Qt cannot tell the executable's path.
    if (path.isEmpty() && QCoreApplication::arguments().size() > 0)
        path = QCoreApplication::arguments().first();
    return QFileInfo(path).fileName();
}

void Show(QMessageBox::Icon icon, const QString& caption, const QString& text, Qt::WindowModality modality)
{
    // An installed hook receives the caption and text instead, and no widget is created.
    if (Hook()) {
        Hook()(caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(modality);
    box.exec();
}

}  // namespace

QString ApplicationTitle()
{
    QString name = ExecutableFileName();
    // Cut at the first dot, so "TOOL.CFG.EXE" becomes "TOOL", and the case step below makes it
    // "Tool"; the first character keeps its case.
    const qsizetype dot = name.indexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(const QString& message)
{
    // The comparison is by character code: "Done" gets "Done.", "(see log)" stays as it is since
    // ")" is below ".", but "Done?" becomes "Done?." since "?" is above it.
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void ShowException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    // Own exceptions give their QString message directly; any other std::exception has its what()
    // text decoded as UTF-8.
    const QString message = own ? own->Message() : QString::fromUtf8(error.what());
    Show(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), Qt::ApplicationModal);
}

QString StartupFailureText(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString kind = own ? own->ClassName() : QStringLiteral("Exception");
    QString message = own ? own->Message() : QString::fromUtf8(error.what());
    // Unlike ErrorBoxText, any last character other than "." gets a full stop here.
    if (!message.isEmpty() && !message.endsWith('.'))
        message += '.';
    quintptr offset = 0;
    QString module = ExecutableFileName();
    // When the raising address lies in a known module, the offset is taken from that module's base
    // and its file name replaces the executable's; otherwise the offset stays 0.
    if (platform::CodeModule found; own && platform::ModuleOfAddress(own->Address(), found)) {
        offset = quintptr(own->Address()) - found.base;
        if (!found.fileName.isEmpty())
            module = found.fileName;
    }
    // The offset is cut to 32 bits and written as eight upper-case hex digits, so 0x1a2b gives
    // "00001A2B".
    const QString address = QStringLiteral("%1").arg(quint32(offset), 8, 16, QChar('0')).toUpper();
    return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4\r\n").arg(kind, module, address, message);
}

void ShowStartupFailure(const std::exception& error)
{
    Show(QMessageBox::Critical, QStringLiteral("Application Error"), StartupFailureText(error), Qt::ApplicationModal);
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    // Moving in an empty function makes Show's test false again, so real boxes return.
    Hook() = std::move(hook);
}

}  // namespace toolkit
