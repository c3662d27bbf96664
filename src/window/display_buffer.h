#pragma once

#include <new>

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QString>
#include <deque>
#include <vector>

#include "model/model_texts.h"

class QLineEdit;
class QStatusBar;

// Holds the latest texts of the status line and of the fields a long loop rewrites every day,
// and pushes them to the widgets only where someone can see or read them: when the loop
// handles events, when it ends, and on flush(). While nothing holds it, every write goes to
// the widgets at once. Reads through field_text() and message_text() always see the latest
// text, pushed or not.
class DisplayBuffer {
  public:
    void attach(QStatusBar* bar) { bar_ = bar; }
    // the width at the line's end that its permanent widgets take from the message
    void reserve(int pixels) { reserved_ = pixels; }

    // Holds writes for as long as it lives; the outermost one flushes when it ends.
    class Hold {
      public:
        explicit Hold(DisplayBuffer& d) : d_(d) {
            if (d_.depth_++ == 0) ++d_.generation_;
        }
        ~Hold() {
            // a destructor throws nothing: without the memory for them, the texts wait for the
            // next push
            try {
                if (--d_.depth_ == 0) d_.flush();
            } catch (const std::bad_alloc&) {
            }
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        DisplayBuffer& d_;
    };

    // Event handlers that run inside a held loop write at once: pushes what is held, then
    // releases the hold until resume().
    int suspend();
    void resume(int depth) { depth_ = depth; }

    void message(const QString& text, const QString& colour);
    // a loop's progress: in the history it takes the place of the progress before it
    void progress(const QString& text);
    void message_day(const DayReport& report);  // formatted only when pushed or read
    void append(const QString& text);           // " / " and the text behind the message
    QString message_text() const;

    // A field's new text; with home the cursor goes to the start, so the number's start shows.
    void set_field_text(QLineEdit* field, const QString& text, bool home);
    // A field's new value written "%.2f", or "%.2f " with trailing_blank; formatted lazily.
    void set_field_fixed2(QLineEdit* field, double value, bool trailing_blank);
    QString field_text(QLineEdit* field) const;

    void flush();

    // The messages the status line has shown, the newest last, at most history_size: a
    // message extended by append() is one entry, and so is a loop's progress.
    struct Logged {
        QDateTime time;
        QString text;
        bool red = false;
        bool progress = false;
        int generation = 0;
    };
    static constexpr size_t history_size = 200;
    const std::deque<Logged>& history() const { return history_; }

  private:
    struct PendingField {
        QLineEdit* field = nullptr;
        bool lazy = false;
        double value = 0;
        bool trailing_blank = false;
        QString text;
        bool home = false;
        QString render() const;
    };

    PendingField& pending_for(QLineEdit* field);
    void write_field(const PendingField& p);
    void write_message();
    bool longer_than_line(const QString& text);  // it would be cut in the status line

    // each character's own advance in the line's font, measured once: a bound on the width of
    // a text that spares shaping it where the text plainly fits
    QHash<ushort, int> advances_;
    QFont advances_font_;

    QStatusBar* bar_ = nullptr;
    int reserved_ = 0;
    int depth_ = 0;
    std::vector<PendingField> fields_;

    bool message_pending_ = false;
    bool message_is_day_ = false;
    DayReport day_;
    QString message_;
    QString suffix_;
    QString colour_ = "black";
    QString colour_applied_;
    bool message_is_progress_ = false;
    int generation_ = 0;  // of the outermost hold: one loop's progress is one entry
    std::deque<Logged> history_;
    void remember(const QString& text);
};
