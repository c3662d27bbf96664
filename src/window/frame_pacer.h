#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Lets a window repaint at most once a display frame: a repaint asked for sooner is held
// until the frame is due, and the frame paints everything asked for in between. What the
// widgets hold is current at once; only the painting waits.
class FramePacer : public QObject {
    Q_OBJECT

  public:
    explicit FramePacer(QWidget* window);
    bool holding() const { return frame_.isActive(); }  // a repaint waits for its frame
    int paints() const { return paints_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release();

    QWidget* window_;
    QElapsedTimer since_paint_;
    QTimer frame_;
    int paints_ = 0;
};
