/*
 * Shows the messages kept in display_ in a list window, opened from the status bar. The window is
 * built on first use and then kept, while its texts and rows are refilled from display_.history()
 * at each opening. The filling step finds the widgets by object name, so the names given when
 * building and those looked up must agree.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/shown_text.h"
#include "window/main_window.h"

void MyMainWindow::message_history_init() {
    // under the status line: its own menu (a right click) and a button at its end
    statusbar->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The menu and the button share one action, so its text, enabled state and trigger are the
    // same in both.
    statusbar->addAction(action_message_history);
    auto* button = new QToolButton(statusbar);
    button->setObjectName("btn_message_history");
    button->setDefaultAction(action_message_history);
    button->setAutoRaise(true);
    // no taller than the message beside it: the line keeps its height
    button->setMaximumHeight(statusbar->fontMetrics().height() + 4);
    statusbar->addPermanentWidget(button);
    // Measured after the action is set, because the size hint depends on it. A hint of 60 pixels
    // reserves 68.
    display_.reserve(button->sizeHint().width() + 8);
}

void MyMainWindow::message_history_show() {
    if (!history_dialog_) {
        auto* d = new QDialog(this);
        d->setObjectName("message_history");
        d->resize(640, 360);
        auto* layout = new QVBoxLayout(d);
        auto* list = new QListWidget(d);
        list->setObjectName("message_history_list");
        list->setWordWrap(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(d);
        // The text stays empty here; message_history_fill sets it, so it follows the language at
        // each filling.
        QPushButton* copy = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
        copy->setObjectName("message_history_copy");
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        layout->addWidget(buttons);
        connect(close, &QPushButton::clicked, d, &QDialog::close);
        // Copies every row, not just the selected ones. Rows "a" and "b" become two lines, each
        // ended by a newline.
        connect(copy, &QPushButton::clicked, this, [list] {
            QStringList lines;
            for (int k = 0; k < list->count(); ++k) lines << list->item(k)->text();
            QApplication::clipboard()->setText(lines.join('\n') + '\n');
        });
        history_dialog_ = d;
    }
    // Filled before showing, so a reopened window includes the messages since last time. If it is
    // already open, the calls below bring it to the front.
    message_history_fill();
    history_dialog_->show();
    history_dialog_->raise();
    history_dialog_->activateWindow();
}

void MyMainWindow::message_history_fill() {
    // Nothing to fill until the window has first been opened.
    if (!history_dialog_) return;
    history_dialog_->setWindowTitle(Shown::text("消息记录"));
    if (auto* copy = history_dialog_->findChild<QPushButton*>("message_history_copy"))
        copy->setText(Shown::text("全部复制"));
    auto* list = history_dialog_->findChild<QListWidget*>("message_history_list");
    list->clear();
    for (const DisplayBuffer::Logged& m : display_.history()) {
        // Giving the list as parent appends the item and hands over its ownership; the clear()
        // above deletes the old ones.
        auto* item = new QListWidgetItem(m.time.toString("HH:mm:ss") + "  " + m.text, list);
        if (m.red) item->setForeground(Qt::red);
    }
    list->scrollToBottom();
}
