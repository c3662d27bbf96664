/*
 * Keeps the newest text of the status line and of each held field, and writes them to the widgets
 * at once when depth_ is 0 or at the next flush otherwise. Field writes replace one another in
 * fields_, while the message is kept in parts (a text or a day report, plus a suffix) and put
 * together when pushed or read. Each pushed message also goes into a bounded history, where
 * repeats, extensions and one loop's progress overwrite the last entry.
 */
#include "window/display_buffer.h"

#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

#include "common/text_format.h"

// A lazy entry is formatted here, so a value overwritten before the next push costs no formatting:
// 3.14159 with trailing_blank gives "3.14 ".
QString DisplayBuffer::PendingField::render() const {
    if (!lazy) return text;
    QString t = fmt_fixed(value, 2);
    if (trailing_blank) t += QLatin1Char(' ');
    return t;
}

// The returned depth must go back through resume(), or the loop's later writes would no longer be
// held. A nested suspend() returns 0, so its resume() leaves the buffer released, as the outer one
// expects.
int DisplayBuffer::suspend() {
    const int depth = depth_;
    depth_ = 0;
    flush();
    return depth;
}

void DisplayBuffer::message(const QString& text, const QString& colour) {
    message_is_day_ = false;
    message_is_progress_ = false;
    message_ = text;
    suffix_.clear();
    colour_ = colour;
    message_pending_ = true;
    if (depth_ == 0) write_message();
}

void DisplayBuffer::progress(const QString& text) {
    message(text, QStringLiteral("black"));
    // Set after message(), which clears the flag.
    message_is_progress_ = true;
}

void DisplayBuffer::message_day(const DayReport& report) {
    message_is_day_ = true;
    message_is_progress_ = true;
    day_ = report;
    suffix_.clear();
    colour_ = QStringLiteral("black");
    message_pending_ = true;
    if (depth_ == 0) write_message();
}

void DisplayBuffer::append(const QString& text) {
    // With nothing pending, the text now on the bar becomes the base. The day flag has to go, or
    // message_text() would build the base from the old day report instead.
    if (!message_pending_) {
        message_is_day_ = false;
        message_ = bar_->currentMessage();
        // what it extends is in the history already; the longer text takes its place
        suffix_.clear();
        message_pending_ = true;
    }
    suffix_ += QStringLiteral(" / ") + text;
    if (depth_ == 0) write_message();
}

QString DisplayBuffer::message_text() const {
    if (!message_pending_) return bar_->currentMessage();
    return (message_is_day_ ? day_text(day_) : message_) + suffix_;
}

// Keeps at most one entry for a field. The reference holds until fields_ next grows or is cleared,
// so callers assign through it at once.
DisplayBuffer::PendingField& DisplayBuffer::pending_for(QLineEdit* field) {
    for (PendingField& p : fields_)
        if (p.field == field) return p;
    fields_.push_back(PendingField{});
    fields_.back().field = field;
    return fields_.back();
}

void DisplayBuffer::set_field_text(QLineEdit* field, const QString& text, bool home) {
    PendingField p;
    p.field = field;
    p.text = text;
    p.home = home;
    if (depth_ == 0) {
        write_field(p);
        return;
    }
    // The whole entry is replaced, so a lazy value held earlier for this field cannot show
    // through.
    pending_for(field) = p;
}

void DisplayBuffer::set_field_fixed2(QLineEdit* field, double value, bool trailing_blank) {
    PendingField p;
    p.field = field;
    p.lazy = true;
    p.value = value;
    p.trailing_blank = trailing_blank;
    p.home = true;
    if (depth_ == 0) {
        write_field(p);
        return;
    }
    pending_for(field) = p;
}

QString DisplayBuffer::field_text(QLineEdit* field) const {
    for (const PendingField& p : fields_)
        if (p.field == field) return p.render();
    return field->text();
}

void DisplayBuffer::write_field(const PendingField& p) {
    const QString text = p.render();
    // An equal text is not set again, since setText() drops the selection and the undo history
    // even then.
    if (p.field->text() != text) p.field->setText(text);
    if (p.home) p.field->setCursorPosition(0);
}

void DisplayBuffer::write_message() {
    // the message is shown before its colour is set, as a single status update
    const QString text = message_text();
    // The text was taken while the message was still pending; once the flag is cleared below,
    // message_text() answers from the bar instead.
    bar_->showMessage(text);
    message_pending_ = false;
    remember(text);
    // a message longer than the line shows whole, wrapped, under the pointer
    const bool cut = longer_than_line(text);
    const QString tip =
        cut ? QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>") : QString();
    if (bar_->toolTip() != tip) bar_->setToolTip(tip);
    if (colour_ != colour_applied_) {
        bar_->setStyleSheet(QStringLiteral("color:") + colour_);
        colour_applied_ = colour_;
    }
}

bool DisplayBuffer::longer_than_line(const QString& text) {
    // With a bar 600 wide and 100 reserved, room is 484. Advances summing to 400 give 400 + 50 + 8
    // = 458, which fits without measuring the whole text; a sum of 430 gives 491, so the text is
    // measured as drawn.
    const int room = bar_->width() - 16 - reserved_;
    const QFontMetrics metrics = bar_->fontMetrics();
    // Cached advances belong to one font, so a changed font empties the cache.
    if (bar_->font() != advances_font_) {
        advances_.clear();
        advances_font_ = bar_->font();
    }
    // the characters' own advances, with an eighth and a few pixels more for what shaping may
    // add between them: a text within that bound fits; any other is measured as drawn
    qint64 bound = 0;
    for (const QChar c : text) {
        // Half of a surrogate pair has no width of its own, so such a text is measured whole.
        if (c.isSurrogate()) return metrics.horizontalAdvance(text) > room;
        auto at = advances_.constFind(c.unicode());
        if (at == advances_.constEnd())
            at = advances_.insert(c.unicode(), metrics.horizontalAdvance(c));
        // A negative advance counts as 0, so it cannot pull the bound below what the other
        // characters need.
        bound += std::max(0, *at);
    }
    if (bound + bound / 8 + 8 <= room) return false;
    return metrics.horizontalAdvance(text) > room;
}

// Works on the last entry alone: after "A", a push of "A" or "A / B" overwrites it, while "B" adds
// a new one. Progress overwrites progress only within the same generation_, so a new outermost
// hold starts its own entry. An overwritten entry takes the new time and colour.
void DisplayBuffer::remember(const QString& text) {
    if (text.isEmpty()) return;
    const bool red = colour_ == QLatin1String("red");
    if (!history_.empty()) {
        Logged& last = history_.back();
        const bool extends = text.startsWith(last.text + QStringLiteral(" / "));
        const bool same_loop =
            message_is_progress_ && last.progress && last.generation == generation_;
        if (text == last.text || extends || same_loop) {
            last = {QDateTime::currentDateTime(), text, red, message_is_progress_, generation_};
            return;
        }
    }
    history_.push_back(
        {QDateTime::currentDateTime(), text, red, message_is_progress_, generation_});
    // A call adds at most one entry, so dropping one keeps the limit.
    if (history_.size() > history_size) history_.pop_front();
}

void DisplayBuffer::flush() {
    // The list is cleared after every field is written: if a write runs out of memory, the entries
    // remain for the next flush, and writing one twice does no harm.
    for (const PendingField& p : fields_) write_field(p);
    fields_.clear();
    if (message_pending_) write_message();
}
