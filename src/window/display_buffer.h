#pragma once

#include <new>

#include <QString>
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

    // Holds writes for as long as it lives; the outermost one flushes when it ends.
    class Hold {
      public:
        explicit Hold(DisplayBuffer& d) : d_(d) { ++d_.depth_; }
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
    void message_day(const DayReport& report);  // formatted only when pushed or read
    void append(const QString& text);           // " / " and the text behind the message
    QString message_text() const;

    // A field's new text; with home the cursor goes to the start, so the number's start shows.
    void set_field_text(QLineEdit* field, const QString& text, bool home);
    // A field's new value written "%.2f", or "%.2f " with trailing_blank; formatted lazily.
    void set_field_fixed2(QLineEdit* field, double value, bool trailing_blank);
    QString field_text(QLineEdit* field) const;

    void flush();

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

    QStatusBar* bar_ = nullptr;
    int depth_ = 0;
    std::vector<PendingField> fields_;

    bool message_pending_ = false;
    bool message_is_day_ = false;
    DayReport day_;
    QString message_;
    QString suffix_;
    QString colour_ = "black";
    QString colour_applied_;
};
