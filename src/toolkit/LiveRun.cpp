// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/LiveRun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <exception>

namespace toolkit {
namespace {

// Held events are replayed when the run ends; Dropped ones are discarded for good.
enum class Input { None, Held, Dropped };

// What a run does with an event: user input is held back, except the
// pointer's moves, which mean nothing once the run is over.
Input InputKind(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return Input::Held;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return Input::Dropped;
    default: return Input::None;
    }
}

bool IsEscape(const QEvent* event)
{
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

// The uncaught-exception count lets End tell whether it runs while an exception is unwinding. The
// filter is installed on the application, so it sees events for every object.
LiveRun::LiveRun(QWidget* window) : window_(window), exceptionsAtStart_(std::uncaught_exceptions())
{
    QCoreApplication::instance()->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
    // The end of the desktop session closes the window as a close does.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this] { stopAsked_ = closeAsked_ = true; });
#endif
}

LiveRun::~LiveRun()
{
    // Ending in the destructor removes the filter even when the run is left by an exception.
    End();
}

void LiveRun::KeepAlive()
{
    // Events are processed at most once per kInterval; the first call processes them at once
    // because the timer has not been started yet.
    if (ended_ || (sinceEvents_.isValid() && sinceEvents_.elapsed() < kInterval.count()))
        return;
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

bool LiveRun::eventFilter(QObject* receiver, QEvent* event)
{
    // A close of the window or its native window is refused here and only recorded; End closes the
    // window once the run is over.
    if (event->type() == QEvent::Close && window_ && (receiver == window_ || receiver == window_->windowHandle())) {
        stopAsked_ = closeAsked_ = true;
        event->ignore();
        return true;
    }
    if (IsEscape(event)) {
        // Only a press asks for a stop, and a later release never clears it; neither is held for
        // replay.
        stopAsked_ = stopAsked_ || event->type() == QEvent::KeyPress;
        return true;
    }
    switch (InputKind(event)) {
    case Input::None: return false;
    case Input::Dropped: return true;
    // A clone is kept because the original event is not this filter's to keep once filtering
    // returns.
    case Input::Held: held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())}); return true;
    }
    return false;
}

void LiveRun::End()
{
    if (ended_)
        return;
    ended_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Held input is replayed only when the run ends normally; while an exception unwinds, it is
    // discarded. postEvent is given ownership, hence release.
    if (std::uncaught_exceptions() == exceptionsAtStart_) {
        for (Held& held : held_)
            if (held.receiver)
                QCoreApplication::postEvent(held.receiver, held.event.release());
    }
    held_.clear();
    if (closeAsked_ && window_)
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace toolkit
