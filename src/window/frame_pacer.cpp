#include "window/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
constexpr int frame_ms = 16;  // one display frame
}  // namespace

FramePacer::FramePacer(QWidget* window) : QObject(window), window_(window) {
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &FramePacer::release);
    window->installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
    if (!since_paint_.isValid() || since_paint_.elapsed() >= frame_ms) {
        frame_.stop();
        since_paint_.start();
        ++paints_;
        return false;  // the window paints what is dirty
    }
    // the dirty regions stay marked; the frame asks for them to be painted
    if (!frame_.isActive()) frame_.start(int(frame_ms - since_paint_.elapsed()));
    return true;
}

void FramePacer::release() {
    QEvent paint(QEvent::UpdateRequest);
    since_paint_.invalidate();
    QCoreApplication::sendEvent(window_, &paint);
}
