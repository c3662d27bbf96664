#include "window/text_room.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr double smallest_points = 7;  // below this a label is no longer read

// The part of a button's width that its label area does not get.
int button_frame(const QPushButton* button) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    if (button->isFlat()) opt.features |= QStyleOptionButton::Flat;
    const QRect label =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    return button->width() - label.width();
}

// The frame, and a little air, so that a text is never drawn edge to edge.
int button_room(const QPushButton* button) {
    return button->width() - button_frame(button) - 4;
}

int button_width_for_text(const QPushButton* button) {
    return button->fontMetrics().horizontalAdvance(button->text()) + button_frame(button) + 4;
}

int header_width_for_text(const QTableWidget* table, const QString& text) {
    const QHeaderView* header = table->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(text) + 2 * margin;
}

int cell_width_for_text(const QTableWidget* table, const QString& text) {
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // and the fraction of a pixel that the rounded advance leaves out, which elides a text
    // that would just fit
    return table->fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
}
}  // namespace

void keep_text_width(QPushButton* button, int form_minimum) {
    button->setMinimumWidth(std::max(form_minimum, button_width_for_text(button)));
}

namespace {
// an absurd value (a 300-digit rate) gets at most the table's width, and is elided there
int capped(const QTableWidget* table, int need) {
    return std::min(need, std::max(table->viewport()->width(), 200));
}

QString header_text(const QTableWidget* table, int column) {
    return table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text()
                                               : QString();
}
}  // namespace

void widen_column_for(QTableWidget* table, int column, const QString& text) {
    const int need = std::max(cell_width_for_text(table, text),
                              header_width_for_text(table, header_text(table, column)));
    const int width = capped(table, need);
    if (width > table->columnWidth(column)) table->setColumnWidth(column, width);
}

void widen_column_for_cell(QTableWidget* table, int column, const QString& text) {
    // a sweep writes the same few texts again and again: each is measured once per font
    static QHash<QString, int> measured;
    static QFont measured_in;
    if (table->font() != measured_in || measured.size() > 4096) {
        measured.clear();
        measured_in = table->font();
    }
    auto known = measured.find(text);
    if (known == measured.end()) known = measured.insert(text, cell_width_for_text(table, text));
    const int width = capped(table, *known);
    if (width > table->columnWidth(column)) table->setColumnWidth(column, width);
}

void fit_columns_to_text(QTableWidget* table) {
    for (int c = 0; c < table->columnCount(); ++c) {
        int need = header_width_for_text(table, header_text(table, c));
        for (int r = 0; r < table->rowCount(); ++r)
            if (const QTableWidgetItem* item = table->item(r, c))
                need = std::max(need, cell_width_for_text(table, item->text()));
        table->setColumnWidth(c, capped(table, need));
    }
}

FitFont::FitFont(QPushButton* button)
    : QObject(button), button_(button), largest_(button->font().pointSizeF()) {
    button->installEventFilter(this);
}

void FitFont::refit() {
    const QString text = button_->text();
    if (text.isEmpty() || button_->width() <= 0) return;
    const int room = button_room(button_);
    const int tall = button_->height() - 4;
    QFont font = button_->font();
    double points = largest_;
    for (; points > smallest_points; points -= 0.5) {
        font.setPointSizeF(points);
        const QFontMetrics fm(font);
        if (fm.horizontalAdvance(text) <= room && fm.height() <= tall) break;
    }
    font.setPointSizeF(std::max(points, smallest_points));
    if (font.pointSizeF() != button_->font().pointSizeF()) button_->setFont(font);
}

bool FitFont::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && event->type() == QEvent::Resize) refit();
    return false;
}
