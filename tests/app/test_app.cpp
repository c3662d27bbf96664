#include <qcustomplot.h>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include "app/form_expectations.h"
#include "chart/chart_canvas.h"
#include "chart/nav_toolbar.h"
#include "common/layout_check.h"
#include "common/record_difference.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "files/text_file.h"
#include "window/about.h"
#include "window/display_buffer.h"
#include "window/program.h"
#include "window/var_table.h"

namespace {
const QString start_text =
    "推演重置 Day:0  总人数:10000 易感人数:9990.000 潜伏期人数:10.000 感染人数:0.000 "
    "移除人数:0.000 "
    "(治愈人数;0.000 死亡人数:0.000) 返易感人数:0.000";

// Counts style sheet changes of a widget.
struct StyleChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange) ++count;
        return false;
    }
};
}  // namespace

class TestApp : public QObject {
    Q_OBJECT

  private slots:

    void start_up_state();
    void status_tooltip_exactly_when_cut_data();
    void status_tooltip_exactly_when_cut();
    void form_matches_its_description();
    void focus_chain();
    void status_line();
    void message_history();

    void reset_reading_rules();
    void reset_after_a_bad_initial_field();
    void bad_population_input_data();
    void bad_population_input();
    void bad_rate_input_data();
    void bad_rate_input();
    void shortcuts_and_leaving_a_field();
    void file_and_edit_menus();
    void menu_keys_data();
    void menu_keys();
    void undo_of_a_rollback();
    void undo_kept_or_cleared_data();
    void undo_kept_or_cleared();
    void undo_refused_while_a_sweep_runs();
    void dialogs_start_in_the_last_folder();

    void languages_without_catalogues();
    void languages_with_catalogues();
    void english_window_shows_no_chinese();
    void messages_follow_the_language_data();
    void messages_follow_the_language();
    void axis_titles_data();
    void axis_titles();
    void qt_own_texts_follow_the_language_data();
    void qt_own_texts_follow_the_language();
    void chinese_falls_back_to_the_english_catalogue();
    void about_and_manual();
    void window_fits_its_texts_data();
    void window_fits_its_texts();
    void window_fits_the_screen();

    void exit_trace_lines_data();
    void exit_trace_lines();
};

// ---- number texts ----

// ---- the window as built ----

void TestApp::start_up_state() {
    WindowFixture f;
    QCOMPARE(f.status(), start_text);
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    QCOMPARE(f->version, QString("2.53"));
    QCOMPARE(f->state.day_cnt, 0);
    QCOMPARE(f->state.day_list, QVector<int>{0});
    CHECK_INVARIANTS(f->state);
    QCOMPARE(f->state.total_num, 10000.0);
    QCOMPARE(f->state.see_rato, 0.231);
    QCOMPARE(f->state.shelf_rato, 0.0);
    QCOMPARE(f->state.escape_rato_k, 1.0);
    QCOMPARE(f->state.escape_success_rato_k, 1.0);
    QVERIFY(f->state.is_dog_bite && f->state.is_stop && f->state.sweep_stop);
    QVERIFY(!f->state.sweep_pause && !f->first_not_reset && f->true_wolf_num);
    QStringList shown;
    for (QLineEdit* e :
         {f->txt_total_2, f->txt_sheep_2, f->txt_dog_2, f->txt_wolf_2, f->txt_lion_2, f->txt_die_2})
        shown << e->text();
    QCOMPARE(shown, (QStringList{"10000.00", "9990.00 ", "10.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(f->txt_sheep_2->cursorPosition(), 0);
    // the start-up reset ran the three factor rules
    QVERIFY(f->txt_see_shelf->isReadOnly());
    QCOMPARE(f->lang, QString("zh"));
    QVERIFY(f->about_info.startsWith("\n简要:"));
    QVERIFY(f->about_info.endsWith("\n微信:None"));
    QCOMPARE(f->about_info.count('\n'), 6);
}

void TestApp::form_matches_its_description() {
    WindowFixture f;
    for (const FormRow& row : form_rows) {
        QObject* o = f->findChild<QObject*>(row.name);
        QVERIFY2(o, row.name);
        QVERIFY2(o->inherits(row.cls), row.name);
        const auto expect = [&](const char* what, const QString& got, const char* want) {
            if (want)
                QVERIFY2(got == QString::fromUtf8(want),
                         qPrintable(QString("%1 %2: \"%3\"").arg(row.name, what, got)));
        };
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            // the start-up reset rewrites the current column; the form's own texts are checked
            // on a form built without the window
            if (!QByteArray(row.name).endsWith("_2")) expect("text", e->text(), row.text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            expect("text", b->text(), row.text);
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            expect("text", l->text(), row.text);
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            expect("title", g->title(), row.text);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            expect("text", a->text(), row.text);
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            expect("title", m->title(), row.text);
        } else if (row.text && QByteArray(row.cls) == "QWidget") {
            expect("tab", f->tabWidget->tabText(f->tabWidget->indexOf(qobject_cast<QWidget*>(o))),
                   row.text);
        }
        if (auto* w = qobject_cast<QWidget*>(o)) {
            expect("tooltip", w->toolTip(), row.tooltip);
            expect("status tip", w->statusTip(), row.status_tip);
        }
        if (row.checked >= 0)
            QVERIFY2(qobject_cast<QAbstractButton*>(o)->isChecked() == bool(row.checked), row.name);
        if (row.read_only >= 0) {
            auto* e = qobject_cast<QLineEdit*>(o);
            // the start-up reset makes the isolation field read-only, as its box is clear
            const bool want = QByteArray(row.name) == "txt_see_shelf" ? true : bool(row.read_only);
            QVERIFY2(e->isReadOnly() == want, row.name);
        }
    }
    // the current column as the form builds it, before any reset
    QMainWindow bare;
    Ui_MainWindow form;
    form.setupUi(&bare);
    QStringList shown;
    for (QLineEdit* e : {form.txt_total_2, form.txt_sheep_2, form.txt_dog_2, form.txt_wolf_2,
                         form.txt_lion_2, form.txt_die_2})
        shown << e->text();
    QCOMPARE(shown, (QStringList{"10000", "9990", "10", "0", "0", "0"}));
    QVERIFY(!form.txt_see_shelf->isReadOnly());
    QCOMPARE(bare.size(), QSize(1112, 726));
    QCOMPARE(form.date_picker->date(), QDate(2020, 1, 19));
    QCOMPARE(form.date_picker->currentSection(), QDateTimeEdit::MonthSection);
    QVERIFY(form.date_picker->calendarPopup());
    QCOMPARE(form.tabWidget->currentIndex(), 0);
    QCOMPARE(form.gpb_sweep->maximumWidth(), 308);
    QCOMPARE(form.btn_seir_show->styleSheet(),
             QString("border-image: url(:/pic/SEIR_equation.png);"));
    QCOMPARE(form.graphicsView->styleSheet(), QString("border-image: url(:/pic/logo.png);"));
    const QFont big = form.btn_reset->font();
    QVERIFY(big.bold() && big.pointSize() == 18);
    QCOMPARE(form.btn_next_day->font().pointSize(), 15);
    QVERIFY(form.btn_wolf_change->font().underline() && form.btn_wolf_change->isFlat());
    QVERIFY(!bare.windowIcon().isNull());
    // the built-in pictures
    const QPair<const char*, QSize> pictures[] = {{":/pic/logo.png", {300, 300}},
                                                  {":/pic/SEIR_equation.png", {1280, 530}},
                                                  {":/pic/SEIR_equation_2.png", {461, 197}},
                                                  {":/pic/ico.ico", {100, 100}}};
    for (const auto& [path, size] : pictures) {
        const QImage image(path);
        QVERIFY2(!image.isNull(), path);
        QCOMPARE(image.size(), size);
        QVERIFY2(image.hasAlphaChannel(), path);
    }
}

void TestApp::focus_chain() {
    WindowFixture f;
    // every widget of the chain hands the focus to the next one
    for (size_t k = 0; k + 1 < std::size(tab_order); ++k) {
        auto* w = f->findChild<QWidget*>(tab_order[k]);
        auto* next = f->findChild<QWidget*>(tab_order[k + 1]);
        QVERIFY2(w && next, tab_order[k]);
        QWidget* n = w->nextInFocusChain();
        // skip widgets inside w (a date edit's line edit, a table's viewport) and proxies
        while (n && n != next &&
               (w->isAncestorOf(n) || n->focusPolicy() == Qt::NoFocus || n->focusProxy()))
            n = n->nextInFocusChain();
        QVERIFY2(n == next, qPrintable(QString("%1 -> %2, found %3")
                                           .arg(tab_order[k], tab_order[k + 1],
                                                n ? n->objectName() : "nothing")));
    }
}

void TestApp::status_line() {
    WindowFixture f;
    f->show();  // a shown, polished status bar reports each style sheet change
    StyleChanges changes;
    f->statusbar->installEventFilter(&changes);
    f->info("first");
    f->info_("second");
    QCOMPARE(f.status(), QString("first / second"));
    f->info("again");
    f->info("again");
    QCOMPARE(changes.count, 0);  // still black: the style sheet is left alone
    f->info("alarm", "red");
    f->info_("more");
    QCOMPARE(f.status(), QString("alarm / more"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(changes.count, 1);
    f->info("calm");
    QCOMPARE(f.colour(), QString("color:black"));
    f->statusbar->clearMessage();  // as the toolkit does for a status tip
    f->info_("alone");
    QCOMPARE(f.status(), QString(" / alone"));
    // a tip under the pointer, a widget's or a menu entry's, leaves the message standing
    f->info("导入失败:第3行有不是数字的计数", "red");
    QTest::mouseMove(f->btn_back);
    QStatusTipEvent widget_tip(QStringLiteral("a widget's tip"));
    QApplication::sendEvent(f->btn_back, &widget_tip);
    f->menu_lan->actions().first()->hover();
    QStatusTipEvent leaving{QString()};
    QApplication::sendEvent(f->btn_back, &leaving);
    QCOMPARE(f.status(), QString("导入失败:第3行有不是数字的计数"));
}

// ---- the reset ----

void TestApp::reset_reading_rules() {
    WindowFixture f;
    f->chk_shelf->setChecked(true);
    f->txt_total->setText("10000.7");
    f->btn_reset->click();
    QCOMPARE(f->state.shelf_rato, 0.7);
    QCOMPARE(f->state.shelf_rato_list[0], 0.7);
    QCOMPARE(f->state.total_num, 10000.7);
    QVERIFY2(f.status().startsWith("推演重置 Day:0  总人数:10000 易感"), qPrintable(f.status()));
    f->chk_shelf->setChecked(false);
    f->txt_see_shelf->setText("0.9");
    f->btn_reset->click();
    QCOMPARE(f->state.shelf_rato_list[0], 0.0);

    f->state.con_num_list = {1, 2};
    f->state.cure_num_list = {0, 1};
    f->state.death_num_list = {0, 0};
    f->chk_normlized->setChecked(true);
    f->txt_total->setText("10000");
    f->btn_reset->click();
    QVERIFY(f->state.con_num_list.isEmpty() && f->state.cure_num_list.isEmpty() &&
            f->state.death_num_list.isEmpty());
    QCOMPARE(f->txt_total_2->text(), QString("1.00"));
    QCOMPARE(f->txt_wolf_2->text(), QString("0.00"));

    f->chk_update_current->setChecked(true);  // clears the normalised display
    f->txt_sheep_2->setText("1.00 +0.2");
    f->btn_reset->click();
    QCOMPARE(f->txt_total_2->text(), QString("10000.000"));
    QCOMPARE(f->txt_wolf_2->text(), QString("0.000"));
    QCOMPARE(f->txt_sheep_2->text(), QString("9990.000 +0.2"));
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    CHECK_INVARIANTS(f->state);
}

void TestApp::reset_after_a_bad_initial_field() {
    WindowFixture f;
    f.run("5");  // E, I, H, D and R now differ from the fields
    const ModelState before = f->state;
    f->txt_total->setText("20000");
    f->txt_sheep->setText("19990");
    f->txt_dog->setText("abc");
    f->btn_reset->click();
    QCOMPARE(f->state.total_num, 20000.0);
    QCOMPARE(f->state.sheep_num, 19990.0);
    QCOMPARE(f->state.dog_num, before.dog_num);
    QCOMPARE(f->state.wolf_num, before.wolf_num);
    QCOMPARE(f->state.die_num, before.die_num);
    QCOMPARE(f->state.remove_num, before.remove_num);
    QVERIFY2(f.status().startsWith("推演重置 Day:0  总人数:20000 "), qPrintable(f.status()));
    QCOMPARE(f.colour(), QString("color:black"));
    CHECK_INVARIANTS(f->state);
}

void TestApp::bad_population_input_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    const char* fields[] = {"txt_total", "txt_sheep", "txt_dog", "txt_wolf", "txt_lion", "txt_die"};
    for (const char* field : fields)
        for (const char* text : {"abc", "", "1e400", " 12 "})
            QTest::newRow(qPrintable(QString("%1 '%2'").arg(field, text))) << field << text;
}

void TestApp::bad_population_input() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    WindowFixture f;
    f.run("3");
    const ModelState before = f->state;
    f->findChild<QLineEdit*>(field)->setText(text);
    f->btn_reset->click();
    const bool valid = text == " 12 ";
    const double ModelState::*targets[] = {&ModelState::total_num, &ModelState::sheep_num,
                                           &ModelState::dog_num,   &ModelState::wolf_num,
                                           &ModelState::lion_num,  &ModelState::die_num};
    const QStringList names = {"txt_total", "txt_sheep", "txt_dog",
                               "txt_wolf",  "txt_lion",  "txt_die"};
    const double defaults[] = {10000, 9990, 10, 0, 0, 0};
    const int bad = names.indexOf(field);
    for (int k = 0; k < 6; ++k) {
        // fields before the bad one are stored; it and the later ones keep their values
        const double want = k == bad && valid  ? 12.0
                            : k < bad || valid ? defaults[k]
                                               : before.*targets[k];
        QCOMPARE(f->state.*targets[k], want);
    }
    QVERIFY(f.status().startsWith("推演重置 Day:0 "));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(f->state.day_cnt, 0);
    CHECK_INVARIANTS(f->state);
    // leaving the field runs its total rule, which reports a bad part and changes nothing
    const QString total = f->txt_total->text(), sheep = f->txt_sheep->text();
    emit f->findChild<QLineEdit*>(field)->editingFinished();
    if (!valid) {
        QCOMPARE(f.status(), QString("数据有误"));
        QCOMPARE(f->txt_sheep->text(), sheep);
        if (field != "txt_total") QCOMPARE(f->txt_total->text(), total);
    }
}

void TestApp::bad_rate_input_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("box");  // ticked first, for the factor fields
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");  // the rate read from " 12 "
    const struct {
        const char* field;
        const char* box;
        double stored;
    } fields[] = {{"txt_see", "", 12},
                  {"txt_hunt", "", 12},
                  {"txt_escape", "", 12},
                  {"txt_escape_success", "", 12},
                  {"txt_sheep_again", "", 12},
                  {"txt_see_shelf", "chk_shelf", 12},
                  {"txt_escape_ga", "chk_help_escape", 10},                     // capped: 1 / 0.1
                  {"txt_escape_success_ga", "chk_help_escape_success", 1.25}};  // 1 / 0.8
    for (const auto& r : fields)
        for (const char* text : {"abc", "", "1e400", " 12 "})
            QTest::newRow(qPrintable(QString("%1 '%2'").arg(r.field, text)))
                << r.field << r.box << text << r.stored;
}

void TestApp::bad_rate_input() {
    QFETCH(QString, field);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(double, stored);
    WindowFixture f;
    if (!box.isEmpty()) f->findChild<QCheckBox*>(box)->setChecked(true);
    f->findChild<QLineEdit*>(field)->setText(text);
    f.run("1");
    if (text == " 12 ") {
        QCOMPARE(f->state.day_cnt, 1);
        const QMap<QString, double> got = {
            {"txt_see", f->state.see_rato},
            {"txt_hunt", f->state.hunt_rato},
            {"txt_escape", f->state.escape_rato},
            {"txt_escape_success", f->state.escape_success_rato},
            {"txt_sheep_again", f->state.be_sheep_rato},
            {"txt_see_shelf", f->state.shelf_rato},
            {"txt_escape_ga", f->state.escape_rato_k},
            {"txt_escape_success_ga", f->state.escape_success_rato_k}};
        QCOMPARE(got.value(field), stored);
    } else {
        QCOMPARE(f.status(), QString("传播参数设置有误,请检查 / 推演未开始"));
        QCOMPARE(f.colour(), QString("color:red"));
        QCOMPARE(f->state.day_cnt, 0);
        QVERIFY(f->state.is_stop);
    }
    CHECK_INVARIANTS(f->state);
}

void TestApp::shortcuts_and_leaving_a_field() {
    WindowFixture f;
    f->show();
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    // a button's shortcut animates the press, which clicks a moment later
    QWindow* window = f->windowHandle();
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(f->state.day_cnt, 1);
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(f->state.day_cnt, 2);
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(f->state.day_cnt, 1);
    QCOMPARE(f.status(), QString("数据回退到1天前"));
    QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(f->state.day_cnt, 0);
    QTRY_COMPARE(f.status(), start_text);
    // leaving an unchanged field with Tab still runs its rule
    f->txt_see->setFocus();
    QTest::keyClick(f->txt_see, Qt::Key_Tab);
    QCOMPARE(f.status(), QString("该参数下，病毒携带者人均感染率为1.155"));
}

// ---- menus, keys and undo ----

namespace {
// A shown window that takes the keyboard, as the desktop gives it to the window in front.
void activate(WindowFixture& f) {
    f->show();
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
}

QStringList current_texts(MyMainWindow& w) {
    QStringList texts;
    for (QLineEdit* e :
         {w.txt_total_2, w.txt_sheep_2, w.txt_dog_2, w.txt_wolf_2, w.txt_lion_2, w.txt_die_2})
        texts << e->text();
    return texts;
}

// 回退 of four days out of ten, clicked as a person clicks it (the button takes the focus)
void roll_back_four_of_ten(WindowFixture& f) {
    f.run("10");
    f->txt_sim_day->setText("4");
    QTest::mouseClick(f->btn_back, Qt::LeftButton);
    QCOMPARE(f->state.day_cnt, 6);
}
}  // namespace

// The menus in the desktop's order, each entry with its key; the buttons keep their Alt keys.
void TestApp::file_and_edit_menus() {
    WindowFixture f;
    QStringList titles;
    for (QAction* a : f->menubar->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"文件", "编辑", "语言/language", "帮助"}));
    const auto entries = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
        return out;
    };
    QCOMPARE(entries(f->menu_file),
             (QStringList{"导入… Ctrl+O", "导出… Ctrl+S", "打开为情景… ", "-", "退出 Ctrl+Q"}));
    QCOMPARE(entries(f->menu_edit), (QStringList{"撤销 Ctrl+Z", "保留为情景 Ctrl+K"}));
    QCOMPARE(entries(f->menu_help), (QStringList{"使用手册 F1", "关于 "}));
    const std::pair<QPushButton*, const char*> alt_keys[] = {
        {f->btn_next_day, "Alt+P"},  {f->btn_reset, "Alt+R"},       {f->btn_back, "Alt+B"},
        {f->btn_var_fun, "Alt+D"},   {f->btn_sweep_start, "Alt+S"}, {f->btn_sweep_stop, "Alt+T"},
        {f->btn_quick_diff, "Alt+C"}};
    for (const auto& [button, key] : alt_keys)
        QVERIFY2(button->shortcut() == QKeySequence(key), key);
}

void TestApp::menu_keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("asked");  // the start of the dialog's call; empty: the window closes
    QTest::newRow("F1 opens the manual") << int(Qt::Key_F1) << int(Qt::NoModifier) << "url|";
    QTest::newRow("Ctrl+O imports observed data")
        << int(Qt::Key_O) << int(Qt::ControlModifier)
        << "open|导入数据,格式 确诊人数 治愈人数 死亡人数|";
    QTest::newRow("Ctrl+S exports the series shown")
        << int(Qt::Key_S) << int(Qt::ControlModifier) << "save|数据保存:(日期  ";
    QTest::newRow("Ctrl+Q quits") << int(Qt::Key_Q) << int(Qt::ControlModifier) << QString();
}

// Each key does what its menu entry and its button do, also while a field is being typed in.
void TestApp::menu_keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, asked);
    WindowFixture f;
    activate(f);
    f->txt_see->setFocus();
    f.dialogs->file_answers = {""};  // a file dialog is cancelled
    QTest::keyClick(f->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (asked.isEmpty()) {
        QTRY_VERIFY(!f->isVisible());
        QVERIFY(f.dialogs->calls.isEmpty());
        return;
    }
    QCOMPARE(f.dialogs->calls.size(), 1);
    QVERIFY2(f.dialogs->calls.first().startsWith(asked), qPrintable(f.dialogs->calls.first()));
    QVERIFY(f->isVisible());
}

// Ctrl+Z after 回退 puts back every day it cut, the current column as it read, and says so;
// one step: then nothing is left, the entry is off, and a call of it says so in red.
void TestApp::undo_of_a_rollback() {
    WindowFixture f;
    activate(f);
    QVERIFY(!f->action_undo->isEnabled());
    f.run("10");
    const ModelState before = f->state;
    const QStringList column = current_texts(*f.w);
    f->txt_sim_day->setText("4");
    QTest::mouseClick(f->btn_back, Qt::LeftButton);
    QCOMPARE(f.status(), QString("数据回退到4天前"));
    QCOMPARE(f->state.day_cnt, 6);
    QVERIFY(current_texts(*f.w) != column);
    QVERIFY(f->action_undo->isEnabled());
    QTest::keyClick(f->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.status(), QString("已撤销回退"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(f->state.day_cnt, 10);
    QCOMPARE(record_difference(f->state, before), QString());
    QCOMPARE(f->state.sheep_num, before.sheep_num);
    QCOMPARE(f->state.dog_num, before.dog_num);
    QCOMPARE(f->state.wolf_num, before.wolf_num);
    QCOMPARE(f->state.lion_num, before.lion_num);
    QCOMPARE(f->state.die_num, before.die_num);
    QCOMPARE(current_texts(*f.w), column);
    QCOMPARE(f->txt_sim_day->text(), QString("4"));
    QCOMPARE(f->line_dog->data()->size(), 11);  // the chart holds the days again
    CHECK_INVARIANTS(f->state);
    // the next press goes on from day 10
    f.run("1");
    QCOMPARE(f->state.day_cnt, 11);
    QCOMPARE(f->state.sheep_num_list.mid(0, 11), before.sheep_num_list);
    QVERIFY(!f->action_undo->isEnabled());
    QTest::keyClick(f->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->state.day_cnt, 11);
    f->undo();
    QCOMPARE(f.status(), QString("没有可撤销的操作"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(f->state.day_cnt, 11);
}

void TestApp::undo_kept_or_cleared_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("a press") << "press" << true;
    QTest::newRow("a reset") << "reset" << true;
    QTest::newRow("an import of observed data") << "import" << true;
    QTest::newRow("a press refused") << "refused press" << false;
    QTest::newRow("an import cancelled") << "cancelled import" << false;
    QTest::newRow("a change of the chart's boxes") << "boxes" << false;
}

// What moves on from the state a rollback left (a press, a reset, an import) clears its undo;
// what changes nothing of the model keeps it.
void TestApp::undo_kept_or_cleared() {
    QFETCH(QString, action);
    QFETCH(bool, cleared);
    WindowFixture f;
    f->show();
    roll_back_four_of_ten(f);
    QTemporaryDir dir;
    if (action == "press") {
        f.run("2");
    } else if (action == "reset") {
        f->btn_reset->click();
    } else if (action == "import") {
        const QString file = dir.filePath("observed.txt");
        QVERIFY(write_text_file(file, "确诊 治愈 死亡\n10 0 0\n12 1 0\n15 1 1\n"));
        f.dialogs->file_answers = {file};
        f->btn_import->click();
        QCOMPARE(f->state.con_num_list.size(), 3);
    } else if (action == "refused press") {
        f.run("abc");
        QCOMPARE(f.status(), QString("推演天数应为整数"));
    } else if (action == "cancelled import") {
        f.dialogs->file_answers = {""};
        f->btn_import->click();
    } else if (action == "boxes") {
        f->chk_sheep->setChecked(true);
        f->chk_log_y->setChecked(true);
    }
    const int days = f->state.day_cnt;
    QCOMPARE(f->action_undo->isEnabled(), !cleared);
    f->undo();
    QCOMPARE(f.status(), cleared ? QString("没有可撤销的操作") : QString("已撤销回退"));
    QCOMPARE(f->state.day_cnt, cleared ? days : 10);
    CHECK_INVARIANTS(f->state);
}

// Ctrl+Z while a sweep runs is refused as every operation then is, and the rollback it would
// undo stays to be undone once the sweep has ended.
void TestApp::undo_refused_while_a_sweep_runs() {
    WindowFixture f;
    activate(f);
    roll_back_four_of_ten(f);
    f->cbx_var_list->setCurrentIndex(0);
    f->txt_var_range->setText("0.2:0.3");
    f->txt_var_times->setText("2");
    f->btn_add->click();
    // its row's update box: the sweep handles events after every value
    f->table_var_info->item(0, col_update)->setCheckState(Qt::Checked);
    f.dialogs->question_answers = {QMessageBox::Yes};  // no observed data: statistics only
    bool running = false;
    QString said;
    QTimer::singleShot(0, f.w.get(), [&] {
        running = f->sweep.active;
        QTest::keyClick(f->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        said = f.status();
    });
    f->btn_sweep_start->click();
    f.settle();
    QVERIFY(running);
    QVERIFY2(said.endsWith(" / 正在运行,请先停止"), qPrintable(said));
    QCOMPARE(f->state.day_cnt, 6);  // the sweep ends on the day it started from
    QVERIFY(f->action_undo->isEnabled());
    QTest::keyClick(f->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.status(), QString("已撤销回退"));
    QCOMPARE(f->state.day_cnt, 10);
    CHECK_INVARIANTS(f->state);
}

// The file dialogs start in the folder of the last file chosen in any of them, each with its
// own default name there; a cancelled one leaves it; the next run of the program starts there.
void TestApp::dialogs_start_in_the_last_folder() {
    QTemporaryDir settings_dir, a, b;
    const QString settings_file = settings_dir.filePath("corvane.ini");
    {
        WindowFixture f(std::make_shared<QSettings>(settings_file, QSettings::IniFormat));
        f.run("3");
        f.dialogs->file_answers = {a.filePath("run.txt")};
        f->btn_export->click();
        QVERIFY(QFileInfo(a.filePath("run.txt")).size() > 0);
        f.dialogs->file_answers = {"", "", b.filePath("rates.txt"), ""};
        f->fig_btn_chart->save_action->trigger();
        f->btn_import->click();
        f->btn_sweep_export->click();
        f->btn_export->click();
        QCOMPARE(f.dialogs->dirs, (QStringList{"export_data.txt", a.filePath("figure.png"),
                                               a.path(), a.path(), b.filePath("export_data.txt")}));
    }
    WindowFixture next_run(std::make_shared<QSettings>(settings_file, QSettings::IniFormat));
    next_run.dialogs->file_answers = {""};
    next_run->btn_export->click();
    QCOMPARE(next_run.dialogs->dirs, QStringList{b.filePath("export_data.txt")});
}

// ---- languages, about, manual ----

namespace {
// Every text of the form a user can see: titles, labels, buttons, tips, tabs, menus, actions.
QStringList form_texts(MyMainWindow& w) {
    QStringList texts;
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        // the status line's tooltip is its message, not the form's
        if (widget == w.statusbar) continue;
        const QString name = widget->objectName();
        if (auto* l = qobject_cast<QLabel*>(widget)) texts << name + " text: " + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(widget)) texts << name + " text: " + b->text();
        if (auto* g = qobject_cast<QGroupBox*>(widget)) texts << name + " title: " + g->title();
        if (auto* m = qobject_cast<QMenu*>(widget)) texts << name + " title: " + m->title();
        if (auto* t = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < t->count(); ++i) texts << name + " tab: " + t->tabText(i);
        texts << name + " tooltip: " + widget->toolTip()
              << name + " status tip: " + widget->statusTip();
    }
    for (QAction* a : w.findChildren<QAction*>())
        texts << a->objectName() + " action: " + a->text();
    return texts;
}

bool has_chinese(const QString& text) {
    for (QChar c : text)
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) ||
            (c.unicode() >= 0xff00 && c.unicode() <= 0xffef))
            return true;
    return false;
}

// A working directory of its own, with the chosen built catalogues in it.
struct CatalogueFolder {
    QTemporaryDir dir;
    QString before = QDir::currentPath();
    explicit CatalogueFolder(const QStringList& catalogues) {
        for (const QString& c : catalogues)
            QFile::copy(QString(CORVANE_BUILD_DIR) + "/" + c, dir.filePath(c));
        QDir::setCurrent(dir.path());
    }
    ~CatalogueFolder() { QDir::setCurrent(before); }
};
}  // namespace

// The messages the status line showed, each with its time: a message and what was added to it
// are one entry, a press's days one entry, a refusal stays red, the last 200 are kept. The
// history opens from the status line's own menu and its button, in the language in force.
void TestApp::message_history() {
    WindowFixture f;
    f->show();
    const auto history = [&] {
        QStringList texts;
        for (const DisplayBuffer::Logged& m : f->display().history()) texts << m.text;
        return texts;
    };
    const int at_start = history().size();
    QCOMPARE(history().last(), f.status());  // the reset's
    f->info("first");
    f->info_("second");
    f->info("alarm", "red");
    f->chk_update->setChecked(true);  // a live press shows every day
    f.run("5");
    const QString first_press = f.status();
    f.run("3");
    QCOMPARE(history().mid(at_start),
             (QStringList{"first / second", "alarm", first_press, f.status()}));
    QVERIFY(first_press != f.status());
    QVERIFY(f->display().history()[at_start + 1].red && !f->display().history()[at_start].red);
    for (int k = 0; k < 250; ++k) f->info(QString("m%1").arg(k));
    QCOMPARE(history().size(), 200);
    QCOMPARE(history().first(), QString("m50"));

    QCOMPARE(f->statusbar->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(f->statusbar->actions().contains(f->action_message_history));
    auto* button = f->statusbar->findChild<QToolButton*>("btn_message_history");
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = f->findChild<QDialog*>("message_history");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("消息记录"));
    auto* list = dialog->findChild<QListWidget*>();
    QCOMPARE(list->count(), 200);
    const QString last = list->item(199)->text();
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d  m249$").match(last).hasMatch(),
             qPrintable(last));
    dialog->findChild<QPushButton*>("message_history_copy")->click();
    QVERIFY(QApplication::clipboard()->text().endsWith("  m249\n"));
    {
        CatalogueFolder folder({"UI_SEIR.qm"});
        f->lang_set_en();
    }
    QCOMPARE(dialog->windowTitle(), QString("Message history"));
    QCOMPARE(list->item(list->count() - 1)->text().section("  ", 1), QString("Language set to en"));
}

void TestApp::languages_without_catalogues() {
    CatalogueFolder folder({});
    WindowFixture f;
    const QStringList chinese = form_texts(*f.w);
    f->actionEnglish->trigger();
    QCOMPARE(f.status(), QString("语言设置为en"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(f->btn_seir_show->styleSheet(),
             QString("border-image: url(:/pic/SEIR_equation_2.png);"));
    QCOMPARE(f->lang, QString("en"));
    QCOMPARE(form_texts(*f.w), chinese);
    f->actionChinese->trigger();
    QCOMPARE(f.status(), QString("语言设置为zh"));
    QCOMPARE(f->btn_seir_show->styleSheet(),
             QString("border-image: url(:/pic/SEIR_equation.png);"));
}

void TestApp::languages_with_catalogues() {
    CatalogueFolder folder({"UI_SEIR.qm", "UI_SEIR_zh.qm"});
    WindowFixture f;
    const QStringList chinese = form_texts(*f.w);
    f->btn_wolf_change->click();  // texts changed at run time are set back by the switch
    f->btn_sweep_start->setText("继续");
    f->setWindowTitle("Corvane Simulator   [obs.txt]");
    f->txt_see->setText("0.3");
    // every field keeps what the user typed there, whatever the form's default
    QList<QLineEdit*> fields = f->findChildren<QLineEdit*>(QRegularExpression("^txt_"));
    QVERIFY(fields.size() >= 38);
    for (int k = 0; k < fields.size(); ++k) fields[k]->setText(QString("typed %1").arg(k));
    f->actionEnglish->trigger();
    for (int k = 0; k < fields.size(); ++k)
        QVERIFY2(fields[k]->text() == QString("typed %1").arg(k),
                 qPrintable(fields[k]->objectName()));
    f->txt_see->setText("0.3");
    f->actionEnglish->trigger();  // twice gives the same as once
    for (const QString& t : form_texts(*f.w)) QVERIFY2(!has_chinese(t), qPrintable(t));
    QCOMPARE(f->gpb_chart->title().isEmpty(), false);
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator   [obs.txt]"));
    QCOMPARE(f->txt_see->text(), QString("0.3"));
    f->actionChinese->trigger();
    QCOMPARE(form_texts(*f.w), chinese);
    QCOMPARE(f->btn_wolf_change->text(), QString("确感人数(I)"));
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    QVERIFY(!f->true_wolf_num);  // the mode stays; its next switch labels the button again
}

namespace {
// Every text the program shows, in its windows and dialogs: labels, buttons, titles, tooltips,
// choosers, table headers and cells, chart labels and legend entries, items on the chart.
QStringList shown_texts(MyMainWindow& w) {
    QStringList texts = form_texts(w);
    texts.removeAll("menu_lan title: 语言/language");  // the one bilingual text
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        texts << "window title: " + top->windowTitle();
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets << top;
        for (QWidget* widget : widgets) {
            const QString name = widget->objectName();
            if (auto* c = qobject_cast<QComboBox*>(widget))
                for (int i = 0; i < c->count(); ++i) texts << name + " item: " + c->itemText(i);
            if (auto* t = qobject_cast<QTableWidget*>(widget)) {
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->horizontalHeaderItem(c))
                        texts << name + " header: " + t->horizontalHeaderItem(c)->text();
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int c = 0; c < t->columnCount(); ++c)
                        if (t->item(r, c)) texts << name + " cell: " + t->item(r, c)->text();
            }
            if (auto* plot = qobject_cast<QCustomPlot*>(widget)) {
                for (QCPAxis* a : plot->axisRect()->axes()) texts << name + " axis: " + a->label();
                for (int i = 0; i < plot->plottableCount(); ++i)
                    texts << name + " line: " + plot->plottable(i)->name();
                for (int i = 0; i < plot->itemCount(); ++i)
                    if (auto* item = qobject_cast<QCPItemText*>(plot->item(i)))
                        texts << name + " item: " + item->text();
            }
            if (auto* tb = qobject_cast<QToolBar*>(widget))
                for (QAction* a : tb->actions()) texts << name + " tool: " + a->toolTip();
        }
    }
    return texts;
}
}  // namespace

// In English every text the window shows comes from the catalogue: the form, the status line,
// the dialogs, the choosers and the chart, driven through the person's actions.
void TestApp::english_window_shows_no_chinese() {
    CatalogueFolder folder({"UI_SEIR.qm", "UI_SEIR_zh.qm"});
    WindowFixture f;
    f->resize(1112, 726);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QStringList status;
    QObject::connect(f->statusbar, &QStatusBar::messageChanged,
                     [&](const QString& m) { status << m; });
    QStringList seen;
    const auto look = [&](const char* after) {
        QApplication::processEvents();
        for (const QString& t : shown_texts(*f.w)) seen << QString(after) + " | " + t;
    };
    f->actionEnglish->trigger();
    look("English chosen");
    f->actionAbout->trigger();
    f.dialogs->desktop_opens_urls = false;
    f->actionmannual->trigger();
    // fields, the I display, a run, a rollback, a reset
    f.finish(f->txt_see, "abc");
    f.finish(f->txt_see, "0.3");
    f.finish(f->txt_escape_success, "2");
    f.finish(f->txt_unescape, "2");
    f.finish(f->txt_total, "x");
    f.finish(f->txt_total, "10000");
    f->btn_wolf_change->click();
    f->btn_wolf_change->click();
    f.run("30");
    look("a run");
    f->txt_sim_day->setText("5");
    f->btn_back->click();
    f->btn_reset->click();
    // observed data, the error, a sweep paused and continued, its results, the refinement
    QTemporaryDir dir;
    QString observed = "confirmed cured dead\n";
    {
        WindowFixture truth;
        truth->txt_see->setText("0.250");
        truth.run("29");
        for (int d = 0; d < 30; ++d)
            observed += QString("%1 %2 %3\n")
                            .arg(truth->state.wolf_num_list2[d])
                            .arg(truth->state.lion_num_list[d])
                            .arg(truth->state.die_num_list[d]);
    }
    const QString obs_file = dir.filePath("obs.txt");
    QVERIFY(write_text_file(obs_file, observed));
    f.dialogs->file_answers = {obs_file};
    f->btn_import->click();
    f->btn_diff_calc->click();
    f->txt_sweep_days->setText("20");
    f->btn_diff_calc->click();
    f->cbx_var_list->setCurrentIndex(0);
    f->txt_var_range->setText("0.2:0.3");
    f->txt_var_times->setText("3");
    f->btn_add->click();
    f->table_var_info->item(0, col_update)->setCheckState(Qt::Checked);
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (l.startsWith("--Data res add") && trace.count("--Data res add") == 1)
            QMetaObject::invokeMethod(f->btn_sweep_puse, &QPushButton::click, Qt::QueuedConnection);
    };
    f->btn_sweep_start->click();
    f.settle();
    trace.hook = {};
    look("a paused sweep");
    QCOMPARE(f->btn_sweep_start->text(), QString("Resume"));
    f->btn_sweep_start->click();
    f.settle();
    f->tabWidget->setCurrentIndex(1);
    f->cbx_sweep_z->setCurrentIndex(1);
    f->btn_sweep_draw->click();
    look("the results plot");
    f->btn_sweep_refine->click();
    f.settle();
    for (QCheckBox* target : {f->chk_wolf_target, f->chk_lion_target, f->chk_die_target})
        target->setChecked(true);
    f->chk_fit_band->setChecked(true);
    f.settle();
    look("the band");
    f->txt_fit_tol->setText("x");
    f->btn_sweep_refine->click();
    f.settle();
    QVERIFY(seen.filter("line: I' band").size() > 0);
    // the readout, a tip, the figure saved
    const QPoint centre = f->ax_chart->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, centre, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(f->canvas_chart, &e);
        f.clock->t += 0.1;
    }
    look("the readout");
    f.dialogs->file_answers = {dir.filePath("figure.png")};
    for (QAction* a : f->fig_btn_chart->actions())
        if (a->text() == "Save") a->trigger();
    // files: the data, the rates out and back in
    f.dialogs->file_answers = {dir.filePath("data.txt"), dir.filePath("rates.txt"),
                               dir.filePath("rates.txt")};
    f->btn_export->click();
    f->btn_sweep_export->click();
    f->btn_sweep_import->click();
    f.dialogs->file_answers = {};
    f->btn_export->click();
    f->btn_sweep_import->click();
    // a sweep past the data asks; a sweep without data asks; scan only
    f.run("40");
    f.dialogs->question_answers = {QMessageBox::Cancel};
    f->btn_sweep_start->click();
    f.settle();
    f->btn_reset->click();
    f.dialogs->question_answers = {QMessageBox::Retry};
    f->txt_sweep_days->setText("60");
    f->btn_sweep_start->click();
    f.settle();
    f->chk_just_sweep->setChecked(true);
    f->btn_sweep_start->click();
    f.settle();
    f->chk_just_sweep->setChecked(false);
    f->btn_sweep_refine->click();
    f.settle();
    look("the end");

    for (const QString& m : status) seen << "status | " + m;
    for (const QString& c : f.dialogs->calls) seen << "dialog | " + c;
    QStringList chinese;
    for (const QString& t : seen)
        if (has_chinese(t)) chinese << t;
    chinese.removeDuplicates();
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join("\n")));
    // the path reached what it was meant to: the dialogs and the messages of each action
    QVERIFY2(status.size() > 40, qPrintable(status.join("\n")));
    for (const char* kind : {"about|", "url|", "open|", "save|", "question|", "choose|"})
        QVERIFY2(!f.dialogs->calls.filter(kind).isEmpty(), kind);
    QVERIFY(status.contains("Import done"));
    QVERIFY(status.filter("Refinement done").size() > 0);
}

void TestApp::messages_follow_the_language_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("said");  // each a part of one of the messages shown
    QTest::addColumn<QString>("colour");    // of the last one
    const struct {
        const char* action;
        QStringList chinese, english;
        const char* colour;
    } rows[] = {
        {"rollback refused",
         {"回退天数有误:应为1到当前天数之间的整数"},
         {"Days to roll back must be a whole number from 1 to the current day"},
         "red"},
        {"days not whole", {"推演天数应为整数"}, {"The days to run must be a whole number"}, "red"},
        {"sweep without rows",
         {"请先在扫描变量表中添加扫描参数"},
         {"Add a parameter to the sweep table first"},
         "red"},
        {"rates reset",
         {"发病率(σ)应大于0,已重置为0.25", "平均潜伏期应大于0天,已重置为4天"},
         {"Onset (σ) must be above 0; reset to 0.25",
          "Latency must be above 0 days; reset to 4 days"},
         "red"},
        {"sweep range, count and step",
         {"扫描范围有误:应为冒号隔开的两个数,如0:0.5", "扫描次数有误:应为数字",
          "扫描间隔有误:范围与间隔应为数字,且间隔不能为0"},
         {"The sweep range must be two numbers with a colon between them, such as 0:0.5",
          "The sweep count must be a number",
          "The sweep step is wrong: the range and the step must be numbers, and the step not 0"},
         "red"},
        {"rows deleted",
         {"请先选择要删除的行", "已删除第1行"},
         {"Choose the row to delete first", "Row 1 deleted"},
         "black"},
        {"isolation on", {" / 隔离强度(k1)已更新"}, {" / Isolation (k1) updated"}, "black"},
        {"during a run",
         {" / 正在运行,请先停止", " / 正在运行,改动在下次重画时生效",
          " / 正在运行,特征标志在结束后检查", " / 推演已停止"},
         {" / Still running: stop it first", " / Running: the change shows at the next redraw",
          " / Running: the end-of-outbreak markers are checked when the run ends",
          " / Run stopped"},
         "black"},
        {"statistics-only sweep",
         {" / 扫描用时", " / 扫描完成", "仅统计的扫描完成,可在结果页绘制结果"},
         {" / Sweep time ", " / Sweep done",
          "Statistics-only sweep done: draw its results on the Results tab"},
         "black"},
        {"rollback undone",
         {"已撤销回退", "没有可撤销的操作"},
         {"Rollback undone", "Nothing to undo"},
         "red"}};
    for (const auto& r : rows)
        for (bool english : {false, true})
            QTest::addRow("%s, %s", r.action, english ? "English" : "Chinese")
                << english << QString(r.action) << (english ? r.english : r.chinese)
                << QString(r.colour);
}

// The messages the program writes follow the language chosen: in English no Chinese comes
// through, in Chinese none of the developer's English words they once were.
void TestApp::messages_follow_the_language() {
    QFETCH(bool, english);
    QFETCH(QString, action);
    QFETCH(QStringList, said);
    QFETCH(QString, colour);
    CatalogueFolder folder({"UI_SEIR.qm", "UI_SEIR_zh.qm"});
    WindowFixture f;
    QStringList shown;
    bool ran = false;
    // the language is the program's, not the window's: the next test starts in Chinese
    const struct Back {
        WindowFixture& f;
        ~Back() { f->actionChinese->trigger(); }
    } back{f};
    (english ? f->actionEnglish : f->actionChinese)->trigger();
    QObject::connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        shown << m;
        if (action == "during a run" && !ran && m.startsWith("Day:2 - ")) {
            ran = true;
            f->btn_next_day->click();
            f->chk_sheep->setChecked(!f->chk_sheep->isChecked());
            f->chk_end_dog->setChecked(!f->chk_end_dog->isChecked());
            f->btn_stop->click();
        }
    });
    const auto add_row = [&] {
        f->cbx_var_list->setCurrentIndex(0);
        f->txt_var_range->setText("0.2:0.3");
        f->txt_var_times->setText("2");
        f->btn_add->click();
    };
    if (action == "rollback refused") {
        f->txt_sim_day->setText("abc");
        f->btn_back->click();
    } else if (action == "days not whole") {
        f.run("abc");
    } else if (action == "sweep without rows") {
        f->btn_sweep_start->click();
        f.settle();
    } else if (action == "rates reset") {
        f.finish(f->txt_hunt, "0");
        f.finish(f->txt_hunt_day, "0");
    } else if (action == "sweep range, count and step") {
        f.finish(f->txt_var_range, "x");
        f->txt_var_range->setText("0:0.5");
        f.finish(f->txt_var_times, "x");
        f->txt_var_times->setText("10");
        f.finish(f->txt_var_interval, "0");
    } else if (action == "rows deleted") {
        f->btn_del->click();
        add_row();
        f->table_var_info->setCurrentCell(0, col_name);
        f->btn_del->click();
    } else if (action == "isolation on") {
        f->chk_shelf->setChecked(true);
    } else if (action == "during a run") {
        QVERIFY(f->chk_update->isChecked());  // the run handles events between its days
        f.run("30");
        QVERIFY(ran);
    } else if (action == "statistics-only sweep") {
        f.run("3");
        add_row();
        f.dialogs->question_answers = {QMessageBox::Yes};
        f->btn_sweep_start->click();
        f.settle();
    } else if (action == "rollback undone") {
        f.run("3");
        f->btn_back->click();
        f->action_undo->trigger();
        f->undo();  // the entry is off now; the operation itself says why
    }
    for (const QString& part : said)
        QVERIFY2(!shown.filter(part).isEmpty(), qPrintable(part + "\n" + shown.join("\n")));
    QCOMPARE(f.colour(), "color:" + colour);
    const QStringList developer_words = {
        "reutrn",          "Be pause",   "Be stop",           "No sweep parameter",
        "Error back",      "Sim day",    "must be digital",   "row del",
        "No chose",        "Num error",  "Running not check", "Auto update",
        "Draw sweep data", "shelf rato", "Reset parameter",   "Stopped",
        "sweep time",      "Min_diff",   "reset 0.25",        "hide day",
        "people None",     "Done"};
    for (const QString& m : shown) {
        if (english) {
            QVERIFY2(!has_chinese(m), qPrintable(m));
            continue;
        }
        for (const QString& word : developer_words) QVERIFY2(!m.contains(word), qPrintable(m));
    }
}

void TestApp::axis_titles_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("shares");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("days and persons") << false << false << false << "天数"
                                      << "人数";
    QTest::newRow("dates and shares") << false << true << true << "日期"
                                      << "占总人数的比例";
    QTest::newRow("English days and persons") << true << false << false << "Days"
                                              << "Persons";
    QTest::newRow("English dates and shares") << true << true << true << "Date"
                                              << "Share of the population";
}

// The chart's axes are titled in the language chosen, on screen and in the figure the toolbar
// saves; a change of language retitles them at once.
void TestApp::axis_titles() {
    QFETCH(bool, english);
    QFETCH(bool, dates);
    QFETCH(bool, shares);
    QFETCH(QString, x);
    QFETCH(QString, y);
    CatalogueFolder folder({"UI_SEIR.qm", "UI_SEIR_zh.qm"});
    WindowFixture f;
    const struct Back {
        WindowFixture& f;
        ~Back() { f->actionChinese->trigger(); }
    } back{f};
    f->resize(1112, 726);
    f->show();
    f.run("20");
    f->chk_date->setChecked(dates);
    f->chk_normlized->setChecked(shares);
    if (english) f->actionEnglish->trigger();
    QCOMPARE(f->canvas_chart->xAxis->label(), x);
    QCOMPARE(f->canvas_chart->yAxis->label(), y);
    f.run("1");  // and every update keeps them
    QCOMPARE(f->canvas_chart->xAxis->label(), x);
    QCOMPARE(f->canvas_chart->yAxis->label(), y);
    f->show_chart = false;
    f->seir_show();
    QTemporaryDir dir;
    const QString file = dir.filePath("figure.png");
    f.dialogs->file_answers = {file};
    f->fig_btn_chart->save_action->trigger();
    QVERIFY(QFileInfo(file).size() > 0);
    QCOMPARE(QImage(file).size(), 2 * f->canvas_chart->size());
}

void TestApp::qt_own_texts_follow_the_language_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// Qt's own buttons (of its message boxes, file and input dialogs) speak the language chosen:
// Chinese from the start, English once English is chosen, Chinese again after.
void TestApp::qt_own_texts_follow_the_language() {
    QFETCH(bool, english);
    if (!QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        QSKIP("Qt's Chinese catalogue is not installed (qttranslations5-l10n)");
    const auto ok_text = [] {
        const QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Ok)->text() + " " +
               box.button(QDialogButtonBox::Cancel)->text();
    };
    Shown::set_english(false);  // as the program starts
    WindowFixture f;
    const struct Back {
        WindowFixture& f;
        ~Back() { f->actionChinese->trigger(); }
    } back{f};
    QVERIFY2(has_chinese(ok_text()), qPrintable(ok_text()));
    // to English and back to Chinese; the English row goes to English again
    f->actionEnglish->trigger();
    f->actionChinese->trigger();
    if (english) f->actionEnglish->trigger();
    QVERIFY2(has_chinese(ok_text()) != english, qPrintable(ok_text()));
}

void TestApp::chinese_falls_back_to_the_english_catalogue() {
    CatalogueFolder folder({"UI_SEIR.qm"});
    WindowFixture f;
    f->actionChinese->trigger();
    QCOMPARE(f.status(), QString("语言设置为zh"));
    QCOMPARE(f->btn_seir_show->styleSheet(),
             QString("border-image: url(:/pic/SEIR_equation.png);"));
    QVERIFY(!has_chinese(f->gpb_chart->title()));
    QVERIFY(!has_chinese(f->btn_next_day->text()));
}

void TestApp::window_fits_its_texts_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// On a screen whose free area holds the window, it keeps the form's size; on a smaller one (or
// a larger scale) it fits the free area with the status line in view, and its form scrolls at
// the size its texts were laid out for. Run on the offscreen platform's 800 x 600 screen, and
// under Xvfb at 1366 x 768 and at 1920 x 1080 with a scale of 1.5.
void TestApp::window_fits_the_screen() {
    WindowFixture f;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f->fit_screen();
    // under a window manager the frame comes a moment later, and the window is fitted again
    if (!qEnvironmentVariableIsEmpty("XVFB_WM")) {
        QTRY_VERIFY_WITH_TIMEOUT(f->frameGeometry() != f->geometry(), 3000);
        QTest::qWait(200);
    }
    QApplication::processEvents();
    const QRect room = f->screen()->availableGeometry(), frame = f->frameGeometry();
    const bool wrapped = bool(qobject_cast<QScrollArea*>(f->centralWidget()));
    qInfo("screen %dx%d, frame %d,%d %dx%d, window %dx%d%s", room.width(), room.height(), frame.x(),
          frame.y(), frame.width(), frame.height(), f->width(), f->height(),
          wrapped ? ", the form scrolls" : "");
    // the whole window, its title bar included, lies on the screen's free area
    QVERIFY2(room.contains(frame),
             qPrintable(QString("frame at %1,%2").arg(frame.x()).arg(frame.y())));
    const QRect bar(f->statusbar->mapToGlobal(QPoint(0, 0)), f->statusbar->size());
    QVERIFY2(room.contains(bar) && f->statusbar->isVisible() && bar.height() > 0,
             qPrintable(QString("status line at %1,%2").arg(bar.x()).arg(bar.y())));
    if (room.width() >= 1112 + 20 && room.height() >= 726 + 60) {
        QCOMPARE(f->size(), QSize(1112, 726));
        QVERIFY(!wrapped);
        return;
    }
    // nothing of the form is cut on first view: the run buttons and the day field show whole
    const QWidget* view =
        wrapped ? qobject_cast<QScrollArea*>(f->centralWidget())->viewport() : f->centralWidget();
    const QRect seen(view->mapToGlobal(QPoint(0, 0)), view->size());
    if (f->centralwidget->minimumSizeHint().height() <= view->height())
        for (QWidget* w : std::initializer_list<QWidget*>{f->btn_next_day, f->txt_sim_day,
                                                          f->btn_reset, f->btn_import}) {
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            QVERIFY2(seen.contains(r), qPrintable(w->objectName() + " cut"));
        }
    if (!wrapped) return;
    // the form uses the width it is given, and scrolls only the way it must
    const auto* scroll = qobject_cast<QScrollArea*>(f->centralWidget());
    QVERIFY(scroll->widget() == f->centralwidget);
    QVERIFY(f->centralwidget->width() >= scroll->viewport()->width());
    if (f->centralwidget->minimumSizeHint().width() <= room.width() - 40)
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    f->fit_screen();  // again: nothing changes, nothing is wrapped twice
    QCOMPARE(scroll, qobject_cast<QScrollArea*>(f->centralWidget()));
    f->info("status in view");
    QCOMPARE(f->statusbar->currentMessage(), QString("status in view"));
}

// The window opens at the form's size with every control inside it, and every text has the
// room it needs: at start, after a run with rows in both tables, on both tabs of the sweep.
void TestApp::window_fits_its_texts() {
    QFETCH(bool, english);
    CatalogueFolder folder({"UI_SEIR.qm", "UI_SEIR_zh.qm"});
    WindowFixture f;
    if (english) f->actionEnglish->trigger();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QCOMPARE(f->size(), QSize(1112, 726));
    QVERIFY2(f->minimumSizeHint().height() <= 726,
             qPrintable(QString::number(f->minimumSizeHint().height())));
    const auto check = [&](const char* when, bool fields = false) {
        QApplication::processEvents();
        LayoutCheck layout;
        layout.fields = fields;
        layout.walk(f.w.get());
        QVERIFY2(layout.faults.isEmpty(), qPrintable(when + (": " + layout.faults.join("\n"))));
        // the two tables of the sweep panel show every column whole, side by side
        for (QTableWidget* t : {f->table_var_info, f->table_var_sweep})
            QVERIFY2(
                t->horizontalHeader()->length() <= t->viewport()->width(),
                qPrintable(
                    QString("%1 %2: columns %3 px, room %4 px")
                        .arg(
                            when, t->objectName() +
                                      [t] {
                                          QString d;
                                          for (int c = 0; c < t->columnCount(); ++c)
                                              d += QString(" %1:%2").arg(c).arg(t->columnWidth(c)) +
                                                   (t->rowCount()
                                                        ? "[" +
                                                              (t->item(0, c) ? t->item(0, c)->text()
                                                                             : QString()) +
                                                              "]"
                                                        : QString());
                                          return d;
                                      }())
                        .arg(t->horizontalHeader()->length())
                        .arg(t->viewport()->width())));
    };
    // the fields show the form's texts whole, on both tabs of the sweep panel
    check("at start", true);
    f->tabWidget->setCurrentIndex(1);
    check("the results tab at start", true);
    f->tabWidget->setCurrentIndex(0);
    f->txt_var_range->setText("0.02:0.2");
    f->btn_add->click();
    f->cbx_var_list->setCurrentIndex(2);
    f->btn_add->click();
    f->txt_see->setText("1.5");
    f.run("120");
    check("after a run");
    f->tabWidget->setCurrentIndex(1);
    check("on the results tab");
    // the intervals of a fit of data the model made, one bound on a range's edge
    f->btn_reset->click();
    {
        WindowFixture truth;
        truth.run("20");
        f->state.con_num_list = truth->state.wolf_num_list2;
        f->state.cure_num_list = truth->state.lion_num_list;
        f->state.death_num_list = truth->state.die_num_list;
    }
    f->txt_fit_tol->setText("100000");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->table_fit_interval->rowCount(), 2);
    QVERIFY(f->table_fit_interval->item(0, 2)->text().startsWith("≤"));
    check("with the fit's intervals");
    // the status line shows itself whole above the window's lower edge
    const QRect bar = f->statusbar->geometry();
    QVERIFY(bar.bottom() < f->height() && bar.height() > 0);
    // a message longer than the line is whole in its tooltip; a short one needs none
    const QString report = QString("最优参数边界检查 / I(λ)不在边界,范围合理 / ").repeated(12);
    f->info(report);
    f->ui_update();
    QCOMPARE(f->statusbar->toolTip(), "<p>" + report.toHtmlEscaped() + "</p>");
    f->info("导入成功");
    f->ui_update();
    QCOMPARE(f->statusbar->toolTip(), QString());
}

void TestApp::status_tooltip_exactly_when_cut_data() {
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<int>("point_size");
    QTest::newRow("digits and Latin") << QString("Day:3 - 0123456789.,ffi WAVATo") << 9;
    QTest::newRow("Chinese") << QString("第天感染人数小于推演停止，。：（）") << 9;
    QTest::newRow("mixed, large") << QString("λσγ I(λ)不在边界/ ≤ ÅéŠ—…") << 14;
    QTest::newRow("combining marks") << QString("e\u0301a\u0308o\u0302 ") << 9;
}

// A status text has its whole in a tooltip exactly when the line cuts it, as measured drawn:
// every length of texts from each alphabet, one character more at a time, across the edge.
void TestApp::status_tooltip_exactly_when_cut() {
    QFETCH(QString, alphabet);
    QFETCH(int, point_size);
    QStatusBar bar;
    QFont font = bar.font();
    font.setPointSize(point_size);
    bar.setFont(font);
    bar.resize(300, 24);
    DisplayBuffer buffer;
    buffer.attach(&bar);
    buffer.reserve(40);
    const int room = bar.width() - 16 - 40;
    QString text;
    int cut = 0, whole = 0;
    for (int k = 0; k < 300; ++k) {
        text += alphabet[k * 7 % alphabet.size()];
        buffer.message(text, "black");
        const bool longer = bar.fontMetrics().horizontalAdvance(text) > room;
        QCOMPARE(!bar.toolTip().isEmpty(), longer);
        (longer ? cut : whole) += 1;
    }
    QVERIFY(cut > 0 && whole > 0);
}

void TestApp::about_and_manual() {
    WindowFixture f;
    f->actionAbout->trigger();
    QCOMPARE(f.dialogs->calls.last(),
             "about|关于|软件版本:2.53\n简要:添加导入历史参数数据功能，添加仅扫描保存文件模式,"
             "无需导入数据\n"
             "加入特征标志,加入拟合度统计,人群参数支持仿真动态修改,\n支持模式修改如\"+0."
             "1\"代表每日加0.1+\n"
             "公司:Quillmarsh\n网站:" +
                 site_url() + "\n微信:None");
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    f->actionmannual->trigger();
    QCOMPARE(f.dialogs->calls.last(), "url|" + manual_url() + "#zh");
    QVERIFY(manual_url().startsWith("file://") || manual_url().startsWith("http"));
    qputenv("CORVANE_MANUAL_URL", "https://example.org/manual");
    qputenv("CORVANE_SITE_URL", "https://example.org");
    f->actionmannual->trigger();
    QCOMPARE(f.dialogs->calls.last(), QString("url|https://example.org/manual#zh"));
    // in English at the manual's English half, the model's diagrams with English captions
    f->lang_set_en();
    f->actionmannual->trigger();
    QCOMPARE(f.dialogs->calls.last(), QString("url|https://example.org/manual#en"));
    for (QWidget* picture : std::initializer_list<QWidget*>{f->btn_seir_show, f->graphicsView}) {
        f->btn_seir_show->click();  // the enlarged diagram as well as the small one
        QVERIFY2(picture->styleSheet().contains("SEIR_equation_2.png"),
                 qPrintable(picture->styleSheet()));
    }
    f->lang_set_zh();
    QVERIFY(f->graphicsView->styleSheet().contains("SEIR_equation.png"));
    // a date the same in both languages
    QCOMPARE(f->date_picker->text(), QString("2020-01-19"));
    // a desktop that cannot open the address: the status line gives it, in red
    f.dialogs->desktop_opens_urls = false;
    f->actionmannual->trigger();
    QCOMPARE(f.status(), QString("无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: "
                                 "https://example.org/manual#zh"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(site_url(), QString("https://example.org"));
    qunsetenv("CORVANE_MANUAL_URL");
    qunsetenv("CORVANE_SITE_URL");
}

// ---- the whole program ----

void TestApp::exit_trace_lines_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("closed") << "close"
                            << "normal exit\nfinally exit\n";
    QTest::newRow("quit with a rate field in focus")
        << "focus"
        << "quit, focus in txt_see\nnormal exit\nfinally exit\n";
    QTest::newRow("error in a handler")
        << "throw"
        << "error in event handler: boom\nnormal exit\nfinally exit\n";
    QTest::newRow("memory ran out in a handler")
        << "memory"
        << "error in event handler: not enough memory\nstatus 内存不足,操作未能完成 color:red\n"
           "normal exit\nfinally exit\n";
}

void TestApp::exit_trace_lines() {
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--child-run", mode});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(out.endsWith(expected), qPrintable(out));
}

// Runs the real program in a child process; the window closes itself once shown.
static int child_run(int argc, char** argv, const QByteArray& mode) {
    int child_argc = 1;
    (void)argc;
    // the program's own settings, in the test location: never the user's
    QStandardPaths::setTestModeEnabled(true);
    return run_program(child_argc, argv, [mode](MyMainWindow& w) {
        if (mode == "throw") QTimer::singleShot(0, &w, [] { throw std::runtime_error("boom"); });
        if (mode == "memory") {
            QTimer::singleShot(0, &w, [] { throw std::bad_alloc(); });
            QTimer::singleShot(5, &w, [&w] {
                msg("status " + w.statusbar->currentMessage() + ' ' + w.statusbar->styleSheet());
            });
        }
        if (mode == "focus") {
            // the window is still shown when the event loop ends and the window is destroyed
            w.activateWindow();
            w.txt_see->setFocus();
            w.txt_see->setText("0.3");
            QTimer::singleShot(50, qApp, [&w] {
                if (QApplication::focusWidget() == w.txt_see) msg("quit, focus in txt_see");
                QCoreApplication::quit();
            });
            return;
        }
        QTimer::singleShot(10, &w, &QWidget::close);
    });
}

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]) == "--child-run") return child_run(argc, argv, argv[2]);
    QApplication app(argc, argv);
    TestApp t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_app.moc"
