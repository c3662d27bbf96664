/*
 * Measures the widgets of a laid-out window against the space they were given and gathers each
 * misfit as one line of text. A caller makes the object, sets its flag if line edits count too,
 * calls walk() and reads the list. Each visible widget outside scrolled content goes through a
 * text check and a containment check, and overlaps are then looked for in a pass of their own. The
 * text check picks its measure by the widget's type and asks the widget's own style for most of
 * the rectangles. Sizes are read as they stand, so the layouts must have run before the walk.
 */
#pragma once

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>

// Walks every visible widget of a window and says where a text does not fit the room its
// widget gives it, where a widget sticks out of its parent, and where two siblings overlap.
// The room is measured as the style draws the text: a button's label rectangle, a check box's
// text rectangle, a header section less its margins, a cell less its focus margins.
class LayoutCheck {
  public:
    // Grows with each walk and is never cleared, so a second walk on the same object adds to the
    // first one's lines.
    QStringList faults;
    bool fields = false;  // the line edits show their texts whole too (the form's, say)

    void walk(QWidget* top) {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // isVisibleTo() asks whether the widget would show if `top` did, so hidden pages drop
            // out even when `top` itself is not on screen.
            if (!w->isVisibleTo(top) || inside_scrolled_content(w)) continue;
            check_text(w);
            check_in_parent(w);
        }
        check_siblings(top);
    }

  private:
    // A widget without an object name goes by its class, so an unnamed label reads "QLabel" in a
    // fault.
    static QString name(const QWidget* w) {
        return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    }

    // Widgets inside a scroll area's viewport move with it: their room is the scrolled area.
    static bool inside_scrolled_content(const QWidget* w) {
        // The climb starts at the parent, so a scroll area and its viewport do not count as inside
        // themselves. A table's headers are children of the table and not of its viewport, so they
        // are still checked.
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            if (area && area->viewport() == p) return true;
        }
        return false;
    }

    // The width of the longest line, not of the whole string: "ab\nabcdef" needs the room of
    // "abcdef". An empty text needs 0.
    static int widest_line(const QFontMetrics& fm, const QString& text) {
        int widest = 0;
        for (const QString& line : text.split('\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        return widest;
    }

    // `need` and `room` are pixels along the same direction; callers mark a height with "(height)"
    // in the text.
    void fault(const QWidget* w, const QString& text, int need, int room) {
        faults << QString("%1 \"%2\": needs %3 px, has %4").arg(name(w), text).arg(need).arg(room);
    }

    // The first type that matches decides, subclasses included, and a widget of no listed type
    // passes without a text check. An early return ends the check for that widget alone.
    void check_text(QWidget* w) {
        QStyle* style = w->style();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() ||
                !label->pixmap(Qt::ReturnByValue).isNull())
                return;
            // contentsRect() already leaves out the frame; the label's margin lies inside it on
            // both sides, so 100 px with a margin of 4 leave 92 for the text.
            const int room = label->contentsRect().width() - 2 * label->margin();
            const int need = widest_line(label->fontMetrics(), label->text());
            if (need > room) fault(w, label->text(), need, room);
            // a single line needs the height of its ink, more lines their whole line height
            const int lines = label->text().count('\n') + 1;
            const QFontMetrics fm = label->fontMetrics();
            // Two line breaks make three lines, which need three times the font's height, while a
            // single line may sit in a label lower than its font.
            const int tall =
                lines == 1 ? fm.tightBoundingRect(label->text()).height() : lines * fm.height();
            if (tall > label->contentsRect().height())
                fault(w, label->text() + " (height)", tall, label->contentsRect().height());
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            if (box->text().isEmpty()) return;
            QStyleOptionButton opt;
            // initFrom() takes over the rectangle, state and font metrics but no text, so the text
            // is set by hand before the style is asked.
            opt.initFrom(box);
            opt.text = box->text();
            const int room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).width();
            const int need = box->fontMetrics().horizontalAdvance(box->text());
            if (need > room) fault(w, box->text(), need, room);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->text().isEmpty()) return;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            // A style may lay out a flat button differently, so the option must say what the
            // button is.
            if (button->isFlat()) opt.features |= QStyleOptionButton::Flat;
            const QRect r = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            const int need = button->fontMetrics().horizontalAdvance(button->text());
            if (need > r.width()) fault(w, button->text(), need, r.width());
            if (button->fontMetrics().height() > r.height())
                fault(w, button->text() + " (height)", button->fontMetrics().height(), r.height());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // a field shows what it holds whole: the form's text, not scrolled out of sight
            if (!fields || edit->text().isEmpty() || !edit->parentWidget() ||
                qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                return;
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            // The style takes the frame's width off the contents; an edit without a frame has none
            // to lose.
            opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            // Margins set on the edit itself come off besides the style's: contents of 100 px with
            // margins of 3 and 3, less the 4 px below, leave 90.
            const QMargins m = edit->textMargins();
            // the line edit's own margin of 2 px on either side of its text
            const int room =
                style->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - m.left() -
                m.right() - 4;
            const int need = edit->fontMetrics().horizontalAdvance(edit->text());
            if (need > room) fault(w, edit->text(), need, room);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect r =
                style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
            // What is compared is the title's right edge against the box's width, so the "needs"
            // of this fault includes the title's offset from the left.
            if (r.right() > group->width()) fault(w, group->title(), r.right(), group->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            const QRect r = style->subControlRect(QStyle::CC_ComboBox, &opt,
                                                  QStyle::SC_ComboBoxEditField, combo);
            // Only the text chosen now is measured; longer entries in the list go unnoticed until
            // they are current.
            const int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
            if (need > r.width()) fault(w, combo->currentText(), need, r.width());
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (header->orientation() != Qt::Horizontal) return;
            const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                // A hidden section has size 0, so its text would be reported though nobody sees
                // it.
                if (header->isSectionHidden(i)) continue;
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                // The margin counts on both sides: a text of 50 px with a margin of 4 needs a
                // section of 58.
                const int need = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
                if (need > header->sectionSize(i)) fault(w, text, need, header->sectionSize(i));
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            // One pixel more than the focus margin on either side: a style's 2 becomes 3, so a
            // cell needs its text and 6 px.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->item(r, c);
                    if (!item || item->text().isEmpty()) continue;
                    // An item without a font of its own would answer with a default font, not the
                    // table's, and the text would be measured in the wrong one.
                    const QFontMetrics fm(item->data(Qt::FontRole).isValid() ? item->font()
                                                                             : table->font());
                    const int need = fm.horizontalAdvance(item->text()) + 2 * margin;
                    if (need > table->columnWidth(c))
                        fault(w, QString("%1 at %2,%3").arg(item->text()).arg(r).arg(c), need,
                              table->columnWidth(c));
                }
        }
    }

    void check_in_parent(QWidget* w) {
        QWidget* p = w->parentWidget();
        // A window's geometry is in screen coordinates and not in its parent's, so it cannot be
        // compared here.
        if (!p || w->isWindow()) return;
        if (!p->rect().contains(w->geometry()))
            faults << QString("%1 sticks out of %2: %3,%4 %5x%6 in %7x%8")
                          .arg(name(w), name(p))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(p->width())
                          .arg(p->height());
    }

    // Siblings placed by layouts never overlap; a table's and a tab widget's parts are theirs.
    void check_siblings(QWidget* top) {
        for (QWidget* p : top->findChildren<QWidget*>()) {
            if (!p->isVisibleTo(top) || qobject_cast<QAbstractScrollArea*>(p) ||
                qobject_cast<QToolBar*>(p) || inside_scrolled_content(p) ||
                p->inherits("QCustomPlot"))
                continue;
            // Direct children only, since their geometries share the coordinates of `p`. Hidden
            // ones are left out: the pages of a stack share one rectangle.
            QList<QWidget*> kids;
            for (QObject* o : p->children())
                if (auto* k = qobject_cast<QWidget*>(o); k && k->isVisibleTo(top) && !k->isWindow())
                    kids << k;
            // Each pair is taken once. Widgets that merely touch do not intersect: one over x 0 to
            // 99 and one from 100 on pass.
            for (int i = 0; i < kids.size(); ++i)
                for (int j = i + 1; j < kids.size(); ++j)
                    if (kids[i]->geometry().intersects(kids[j]->geometry()))
                        faults << QString("%1 overlaps %2").arg(name(kids[i]), name(kids[j]));
        }
    }
};
