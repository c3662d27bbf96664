// A monkey at the real window: a seeded random sequence of actions on every control, also
// while a run, a replay or a sweep handles events, with the dialogs answering at random (real,
// broken, huge and special files). It also closes the window and shows it again, presses
// day counts no memory holds, and squeezes the address space for a few actions. After every
// action the model's invariants must hold. CORVANE_MONKEY_SEED repeats a run,
// CORVANE_MONKEY_ACTIONS sets its length.
#include <qcustomplot.h>
#include <QSettings>
#include <QtTest>
#include <cmath>
#include <random>

#include "chart/chart_canvas.h"
#include "common/fakes.h"
#include "common/memory_limit.h"
#include "common/text_format.h"
#include "files/text_file.h"
#include "window/main_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// Typed into fields and table cells as they stand: padded and full-width digits, ranges with a
// missing or reversed end, operators, and numbers such as 1e400 and 1e-400 that leave a double's
// range in either direction.
const QStringList hostile_texts = {"",       "abc",     "1e400",
                                   " 12 ",   "-1",      "0",
                                   "0.5",    "1",       "2",
                                   "3",      "10",      "25",
                                   "0.1",    "0.231",   "9990+10",
                                   "+0.2",   "*1.01",   "/2",
                                   "-0.1",   "5:3",     "60",
                                   "1:3",    "0:0.5",   "0.1:0.4",
                                   "1:",     ":",       "../x",
                                   "nan",    "inf",     "-0",
                                   "1e-400", "１２",    "0.001",
                                   "5/0",    "2.5",     " ",
                                   "#",      "1,5",     "99999999999999999999",
                                   "\t7\t",  "I(λ)",    "0:0",
                                   "-3:3",   "0.3:0.1", "4",
                                   "7"};
// texts a careful user types: half of all typing, so runs and sweeps get going
const QStringList plain_texts = {"0.1", "0.2", "0.3", "0.5",     "0.8",      "1",   "2", "3",
                                 "5",   "10",  "20",  "0.1:0.4", "0.05:0.2", "5:3", "60"};

// Draws its answers from the generator that also picks the actions, so a dialog shifts every later
// draw and belongs to the sequence a seed gives. rng and both answer lists must be filled in
// before a dialog opens, since pick() takes a remainder by the list's size.
class RandomDialogs final : public Dialogs {
  public:
    std::mt19937* rng = nullptr;
    QStringList open_answers, save_answers;
    // Gives 0 to n-1, and n must be above 0. The remainder is taken unsigned, so the cast back to
    // int cannot turn negative.
    int pick(int n) { return int((*rng)() % unsigned(n)); }
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override {
        return open_answers[pick(open_answers.size())];
    }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override {
        return save_answers[pick(save_answers.size())];
    }
    // Ignores which buttons the caller offered, so callers may get Retry or Cancel from a box that
    // did not show them.
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override {
        const QMessageBox::StandardButton answers[] = {QMessageBox::Yes, QMessageBox::Retry,
                                                       QMessageBox::Cancel};
        return answers[pick(3)];
    }
    void critical(QWidget*, const QString&, const QString&) override {}
    void about(QWidget*, const QString&, const QString&) override {}
    QString choose(QWidget*, const QString&, const QString&, const QStringList& items,
                   int) override {
        // One number more than there are items stands for cancelling: with two items k is 0, 1 or
        // 2, and 2 returns the null string. An empty list leaves just the cancelled case.
        const int k = pick(items.size() + 1);  // or cancelled
        return k < items.size() ? items[k] : QString();
    }
    bool map_table(QWidget*, const QString&, const TableLayout& layout,
                   TableMapping* mapping) override {
        // the first choice, any column as confirmed, or cancelled
        const int k = pick(3);
        // k = 0 accepts the mapping as it came in and k = 2 rejects it. With no column names k = 1
        // accepts it unchanged too, which also keeps pick() from a remainder by zero.
        if (k == 1 && !layout.names.isEmpty())
            mapping->confirmed.column = pick(layout.names.size());
        return k < 2;
    }
    // Reports success without opening a browser, so a random click stays inside the test.
    bool open_url(const QString&) override { return true; }
};

// A NaN fails both comparisons and so counts as out of range. The escape rates are checked alone
// and multiplied by their factors, because a factor above 1 can push a sound rate past 1. A false
// result is no failure: it only makes the run wild in tick.
bool sane_rates(const ModelState& s) {
    const auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    return in(s.see_rato, 0, 1) && in(s.shelf_rato, 0, 1) && in(s.hunt_rato, 0, 1) &&
           in(s.escape_rato * s.escape_rato_k, 0, 1) && in(s.escape_rato, 0, 1) &&
           in(s.escape_success_rato, 0, 1) &&
           in(s.escape_success_rato * s.escape_success_rato_k, 0, 1) && in(s.be_sheep_rato, 0, 1);
}

bool sane_population(const ModelState& s) {
    // Written as a negated "in range" so that NaN is rejected as well; v < 0 || v >= 1e12 would
    // let it through.
    for (double v : {s.sheep_num, s.dog_num, s.wolf_num, s.lion_num, s.die_num})
        if (!(v >= 0 && v < 1e12)) return false;
    return true;
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

  private slots:
    void monkey();
};

// Sets up files, dialogs and window, then lets three timers call tick until the actions are used
// up or a check fails. The verdict comes last, after the thread is joined and the folder restored,
// because the QtTest macros return from the function at once.
void TestMonkey::monkey() {
    // Text that is no number reads as 0, here and for the action count below; 0 actions makes the
    // first tick stop the loop.
    const unsigned seed = qEnvironmentVariableIsSet("CORVANE_MONKEY_SEED")
                              ? qEnvironmentVariable("CORVANE_MONKEY_SEED").toUInt()
                              : 20261215u;
    const int actions = qEnvironmentVariableIsSet("CORVANE_MONKEY_ACTIONS")
                            ? qEnvironmentVariable("CORVANE_MONKEY_ACTIONS").toInt()
                            : 20000;
    std::printf("monkey seed %u, %d actions\n", seed, actions);
    std::mt19937 rng(seed);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // Relative paths now land in the temporary folder. The old folder is kept in before and
    // restored ahead of the folder's removal.
    QDir::setCurrent(dir.path());

    // real and broken files for the dialogs to point at
    QString observed = "确诊 治愈 死亡\n";
    // Day 7, for example, gives the line "31 7 1": 10 + 7 * 3, 7 and 7 / 5 in whole numbers.
    for (int d = 0; d < 30; ++d)
        observed += QString("%1 %2 %3\n").arg(10 + d * 3).arg(d).arg(d / 5);
    write_text_file(dir.filePath("observed.txt"), observed);
    write_text_file(
        dir.filePath("history.txt"),
        "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;death_num:0\n"
        "# t\n0.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
        "1.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
        "2.000 0.3 0.200 0.100 0.800 0.000 0.700 1.200 1.000\n");
    write_text_file(dir.filePath("broken.txt"), "t\n1 2\nx y z\n");
    {
        QString big = "确诊 治愈 死亡\n";
        // A hundred thousand rows, the last one "100009 49999 11111", to load a file far longer
        // than the thirty-day one.
        for (int d = 0; d < 100000; ++d)
            big += QString("%1 %2 %3\n").arg(10 + d).arg(d / 2).arg(d / 9);
        write_text_file(dir.filePath("big.txt"), big);
    }
    // a published table: two regions interleaved, one with a gap
    write_text_file(dir.filePath("table.csv"),
                    "location,date,total_cases,new_deaths\nA,2020-03-01,5,0\nB,2020-03-01,1,0\n"
                    "A,2020-03-02,9,1\nB,2020-03-03,4,\nA,2020-03-03,20,2\n");
    // a FIFO that a reader drains, so a save into it ends
    const QString fifo = dir.filePath("fifo");
    // Checked before the reader thread starts: a failing QVERIFY returns here, and returning with
    // an unjoined std::thread would end the process.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    std::atomic<bool> draining{true};
    // The lambda holds fifo and draining by reference, so the thread has to be joined before this
    // function returns.
    std::thread drain([&] {
        // held open all along, so a writer always finds a reader; nothing to read: a nap
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        char buffer[4096];
        // O_NONBLOCK lets open() succeed without a writer and read() return at once, with 0 when
        // no writer is connected or -1 when one has sent nothing. Both lead to the nap, after
        // which draining is looked at again, so the thread can be stopped.
        while (fd >= 0 && draining)
            if (::read(fd, buffer, sizeof buffer) <= 0) QThread::msleep(2);
        if (fd >= 0) ::close(fd);
    });
    auto dialogs = std::make_shared<RandomDialogs>();
    dialogs->rng = &rng;
    // Besides the sound files: one that does not exist, a folder, a FIFO that may have no writer,
    // and /dev/zero, which has no end of file.
    dialogs->open_answers = QStringList{dir.filePath("observed.txt"),
                                        dir.filePath("history.txt"),
                                        dir.filePath("broken.txt"),
                                        dir.filePath("missing.txt"),
                                        dir.path(),
                                        dir.filePath("big.txt"),
                                        dir.filePath("table.csv"),
                                        fifo,
                                        "/dev/zero",
                                        ""};
    // Covers different ways for a save to fail: a missing parent folder, a folder in place of a
    // file, and /dev/full, which refuses writes as a full disk would. /dev/null accepts everything
    // and keeps nothing.
    dialogs->save_answers = QStringList{dir.filePath("out.txt"),
                                        dir.filePath("out.xlsx"),
                                        dir.filePath("no/such/folder.txt"),
                                        dir.path(),
                                        fifo,
                                        "/dev/full",
                                        "/dev/null",
                                        ""};
    auto clock = std::make_shared<FakeClock>();
    auto random = std::make_shared<FakeRandom>();
    // the window is closed and shown again: that is no end of the test
    QApplication::setQuitOnLastWindowClosed(false);
    // settings of its own: the answers' folders are never the user's last folder
    auto settings = std::make_shared<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
    MyMainWindow w(nullptr, Seams{dialogs, clock, random, settings});
    w.resize(1112, 726);
    w.show();

    QList<QLineEdit*> fields = w.findChildren<QLineEdit*>();
    // Qt gives the line edits inside its own compound widgets names that begin with qt_; those are
    // left out. remove_if only moves the kept ones forward, and erase cuts off the rest.
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [](QLineEdit* e) { return e->objectName().startsWith("qt_"); }),
                 fields.end());
    const QList<QCheckBox*> boxes = w.findChildren<QCheckBox*>();
    QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
    const QList<QAction*> menu_actions = {w.actionChinese, w.actionEnglish, w.actionmannual,
                                          w.actionAbout, w.action_undo};
    const QList<QComboBox*> choosers = w.findChildren<QComboBox*>();

    // depth counts the ticks now on the call stack; the others feed the summary, except that done
    // also ends the run.
    int done = 0, depth = 0, deepest = 0, longest_run = 0, records = 0, nested = 0;
    int closes = 0, memory_texts = 0, escaped = 0, squeezes = 0;
    // Outlives the action that sets it, unlike the limit of a single huge press. While it holds a
    // value, no second limit is started.
    std::optional<MemoryLimit> squeeze;
    int squeeze_left = 0;  // actions until the squeeze is lifted
    connect(w.statusbar, &QStatusBar::messageChanged, &w,
            [&](const QString& m) { memory_texts += m.contains("内存"); });
    qint64 points = 0, points_seen = 0;
    // Set once typed values have driven rates or populations out of their sane range; the check
    // for finite series is then skipped until a state at day 0 is seen.
    bool wild = false;
    QString failure, last_action;
    QEventLoop loop;
    // a timer does not fire again inside its own handler: three of them take turns, so actions
    // also land inside the loops that an action starts
    QTimer timers[3];
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const auto text = [&] {
        // Two draws per text: the first chooses the list, the second the entry.
        return pick(2) ? hostile_texts[pick(hostile_texts.size())]
                       : plain_texts[pick(plain_texts.size())];
    };
    // Performs one action, chosen by a number from 0 to 99. Of a hundred, 3 go to the rare actions
    // and sweeps, 27 to typing, 20 to check boxes, 30 to buttons, 4 to the menu, 8 to table cells,
    // 4 to choosers and 4 to the mouse. last_action is set before the action itself, so a failure
    // report can name it.
    const auto act = [&] {
        const int kind = pick(100);
        // The second draw cuts this to one action in 400; the other three quarters fall through to
        // the sweep below, as they do for kinds 1 and 2.
        if (kind == 0 && pick(4) == 0) {
            // the window system's close, also inside a running loop, then the window again
            last_action = "close the window and show it again";
            ++closes;
            w.close();
            w.show();
            return;
        }
        if (kind == 1 && pick(4) == 0) {
            // a press no memory holds; with the address space limited, also smaller ones
            static const char* const huge[] = {"2000000000", "100000000", "3000000"};
            const int which = pick(3);
            last_action = QString("press %1 days").arg(huge[which]);
            std::optional<MemoryLimit> limit;
            // Limits to between 100 and 300 MiB, and only if no squeeze is in force. It is lifted
            // when this block is left.
            if (which > 0 && memory_limits_work && !squeeze) limit.emplace((100 + pick(201)) << 20);
            w.txt_sim_day->setText(huge[which]);
            // The largest count is pressed in any case. The two smaller ones are pressed only
            // under a limit, as without one they might fit into memory and run for very long.
            if (which == 0 || limit) w.btn_next_day->click();
            // Puts a short count back, so that a later random click on the button does not repeat
            // the huge press.
            w.txt_sim_day->setText("30");
            return;
        }
        if (kind == 2 && pick(4) == 0 && memory_limits_work && !squeeze) {
            // little memory left for a few actions: whatever fails must fail cleanly
            last_action = "squeeze the address space";
            ++squeezes;
            // Between 8 and 64 MiB, held for 1 to 30 outermost ticks; this tick counts as the
            // first if it is itself outermost.
            squeeze.emplace((8 + pick(57)) << 20);
            squeeze_left = 1 + pick(30);
            return;
        }
        if (kind < 3) {
            // a careful sweep: sound weights, days and rows, then start
            last_action = "set up and start a sweep";
            for (QLineEdit* e : {w.txt_con_w, w.txt_cure_w, w.txt_die_w, w.txt_pos_w})
                e->setText("1");
            w.txt_diff_w->setText(pick(2) ? "0" : "0.5");
            w.txt_sweep_days->setText(QString::number(1 + pick(15)));
            // An empty table needs a row before a sweep can vary anything; otherwise a row is
            // added one time in three, so the table grows slowly.
            if (w.table_var_info->rowCount() == 0 || pick(3) == 0) {
                w.cbx_var_list->setCurrentIndex(pick(w.cbx_var_list->count()));
                // Entries 11 and 12 of plain_texts are its two rising ranges, "0.1:0.4" and
                // "0.05:0.2". Inserting a text before them there would change what is typed here.
                w.txt_var_range->setText(plain_texts[11 + pick(2)]);
                w.txt_var_times->setText(QString::number(1 + pick(4)));
                w.btn_add->click();
            }
            // Earlier actions may have left hostile texts in any row, so each range and count is
            // overwritten, with counts of 1 to 3 to keep the sweep small. item() returns null for
            // a cell that was never filled.
            for (int r = 0; r < w.table_var_info->rowCount(); ++r) {
                if (QTableWidgetItem* range = w.table_var_info->item(r, 2))
                    range->setText("0.1:0.3");
                if (QTableWidgetItem* count = w.table_var_info->item(r, 3))
                    count->setText(QString::number(1 + pick(3)));
            }
            w.btn_sweep_start->click();
            return;
        }
        if (kind < 30) {
            QLineEdit* e = fields[pick(fields.size())];
            QString t = text();
            // Two characters at most get through, so a typed day count stays below 100.
            if (e == w.txt_sim_day && t.size() > 2) t = "30";  // long presses would only take time
            last_action = "type \"" + t + "\" into " + e->objectName();
            e->setText(t);
            // setText() does not emit editingFinished, which Qt sends when a user leaves the field
            // or presses Enter, so it is emitted by hand.
            emit e->editingFinished();
        } else if (kind < 50) {
            QCheckBox* b = boxes[pick(boxes.size())];
            last_action = "toggle " + b->objectName();
            b->toggle();
        } else if (kind < 80) {
            QPushButton* b = buttons[pick(buttons.size())];
            last_action = "click " + b->objectName();
            // Slots connected directly run before click() returns. If one of them handles events,
            // the other timers can start further actions on top of this one.
            b->click();
        } else if (kind < 84) {
            QAction* a = menu_actions[pick(menu_actions.size())];
            last_action = "trigger " + a->objectName();
            a->trigger();
        } else if (kind < 92) {
            QTableWidget* t = w.table_var_info;
            if (t->rowCount() == 0) return;
            // Column 0 is left out of the edits, though the current cell set below may be in it.
            const int row = pick(t->rowCount()), column = 1 + pick(t->columnCount() - 1);
            QString value = text();
            // Column 3 holds the count: long texts and fractions become "3", so a random edit
            // cannot ask for a huge sweep.
            if (column == 3 && (value.size() > 2 || value.contains('.'))) value = "3";
            last_action = QString("cell %1,%2 = \"%3\"").arg(row).arg(column).arg(value);
            if (QTableWidgetItem* item = t->item(row, column)) item->setText(value);
            t->setCurrentCell(row, pick(t->columnCount()));
        } else if (kind < 96) {
            QComboBox* c = choosers[pick(choosers.size())];
            if (c->count() == 0) return;
            last_action = "choose in " + c->objectName();
            c->setCurrentIndex(pick(c->count()));
        } else {
            // The window's clock moves only by these steps, so chart presses follow each other at
            // both short and long distances.
            clock->t += pick(2) ? 0.1 : 5;
            QCustomPlot* canvas = w.canvas_chart;
            // max() keeps pick() from a remainder by zero while the canvas has no width or height.
            const QPoint at(pick(std::max(1, canvas->width())),
                            pick(std::max(1, canvas->height())));
            last_action = "mouse on the chart";
            // sendEvent() delivers before it returns, so the events can live on the stack.
            QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(canvas, &press);
            // Three pixels to the right with no button held; no release is sent after the press.
            QMouseEvent move(QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(canvas, &move);
        }
    };
    // May be called from a nested tick. quit() then takes effect once the outer handlers have
    // returned to the loop, and with the timers stopped no new action starts meanwhile.
    const auto stop_all = [&] {
        for (QTimer& t : timers) t.stop();
        loop.quit();
    };
    // One timer shot: perform an action, then check the model. It can be entered again while act()
    // handles events, so the counters and failure are shared by all levels.
    const auto tick = [&] {
        // Tested before done is raised, so nested ticks cannot push it past the requested number.
        if (done >= actions || !failure.isEmpty()) return stop_all();
        ++depth;
        ++done;
        deepest = std::max(deepest, depth);
        if (depth > 1) ++nested;  // an action while a step, replay or sweep handles events
        try {
            act();
        } catch (const std::bad_alloc&) {
            // as the program's event handling takes what escapes a handler
            ++escaped;
        }
        // Only outermost ticks count down, so actions nested in a long run do not use up the
        // squeeze. A squeeze_left of 1 set by this very tick is lifted right here.
        if (squeeze && depth == 1 && --squeeze_left <= 0) squeeze.reset();
        // Lowered before the checks: from here on, depth 0 means that no action is left on the
        // stack.
        --depth;
        // the checks allocate too: under a squeeze they may fail, and are skipped then
        try {
            const ModelState& s = w.state;
            longest_run = std::max(longest_run, s.day_cnt);
            records = std::max(records, int(w.sweep.sweep_data_res.size()));
            // Adds only growth since the last look. Seen values of 5, 8, 2 and 4 add 5, 3, 0 and
            // 2: a drop means the counter restarted, and the points up to 2 are missed, which is
            // why the summary says "about".
            points += w.sweep.var_cnt > points_seen ? w.sweep.var_cnt - points_seen : 0;
            points_seen = w.sweep.var_cnt;
            const QString where =
                QString(" (seed %1, action %2: %3)").arg(seed).arg(done).arg(last_action);
            const QString broken = invariant_violation(s);
            // Seventeen significant digits identify a double exactly, so a tiny breach of an
            // invariant stays visible in the report.
            if (!broken.isEmpty())
                failure = broken + where +
                          QString(" R=%1 H=%2 D=%3 day %4 stopped %5 status \"%6\"")
                              .arg(s.remove_num, 0, 'g', 17)
                              .arg(s.lion_num, 0, 'g', 17)
                              .arg(s.die_num, 0, 'g', 17)
                              .arg(s.day_cnt)
                              .arg(s.is_stop)
                              .arg(w.statusbar->currentMessage().left(300));
            // Cleared before the check below, so a state at day 0 that already has insane values
            // is marked wild again.
            if (s.day_cnt == 0) wild = false;
            if (!sane_rates(s) || !sane_population(s)) wild = true;
            if (failure.isEmpty() && !wild) {
                for (const QVector<double>* series : s.value_series())
                    for (double v : *series)
                        if (!std::isfinite(v))
                            failure = "a series holds " + QString::number(v) + where;
            }
            // Checked only at depth 0, since inside a nested tick a step or sweep may rightly be
            // in progress.
            if (failure.isEmpty() && depth == 0 && (!s.is_stop || w.sweep.active))
                failure = "no loop runs, yet a step or sweep is marked running" + where;
        } catch (const std::bad_alloc&) {
            // The checks cut short here are made again after the next action; a failure already
            // recorded still stops the run below.
            ++escaped;
        }
        if (!failure.isEmpty()) stop_all();
    };
    for (QTimer& t : timers) {
        t.setInterval(0);
        // Each connection copies the lambda, but its captures are references, so all three timers
        // work on the same counters.
        connect(&t, &QTimer::timeout, &w, tick);
        t.start();
    }
    loop.exec();
    // The run may end with a squeeze still in force; it is lifted before the clean-up and the
    // report need memory.
    squeeze.reset();
    // The flag has to fall before join(), or the reader would loop on and join() would not return.
    draining = false;
    drain.join();
    QDir::setCurrent(before);
    // Printed ahead of the verdict, so the figures also appear when the test fails.
    std::printf(
        "monkey: %d actions, %d of them inside running loops (nesting %d), longest run "
        "%d days, largest fit %d points, about %lld grid points run; %d closes, %d squeezes, "
        "%d status texts about memory, %d failures of memory that escaped an action\n",
        done, nested, deepest, longest_run, records, points, closes, squeezes, memory_texts,
        escaped);
    // Comes before the count, because a failure stops the run early and the count alone would hide
    // the reason.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(done, actions);
}

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
