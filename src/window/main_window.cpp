#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include "window/main_window.h"

#include <QApplication>
#include <cstdio>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "window/about.h"
#include "window/frame_pacer.h"
#include "window/resources.h"

namespace {
std::function<void(const QString&)> msg_sink;
}

void msg(const QString& whole) {
    // a trace line carries file names and cell texts: a huge one is cut, not copied whole
    constexpr int longest = 200;
    const QString text = whole.size() > longest ? whole.left(longest) + QStringLiteral("…") : whole;
    if (msg_sink) return msg_sink(text);
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

std::function<void(const QString&)> set_msg_sink(std::function<void(const QString&)> sink) {
    std::swap(sink, msg_sink);
    return sink;
}

namespace {
// The form's sizes are made for a 9-point font; platforms without a desktop theme (the
// offscreen one among them) offer 12 points, which would not fit the window.
void use_form_font() {
    QFont font = QApplication::font();
    if (font.pointSizeF() == 9) return;
    font.setPointSizeF(9);
    QApplication::setFont(font);
}
}  // namespace

MyMainWindow::MyMainWindow(QWidget* parent, Seams seams)
    : QMainWindow(parent), seams_(with_real_defaults(std::move(seams))) {
    ensure_resources();
    use_form_font();
    // Qt's own texts in the language the run-time texts are in, before any widget is made
    qt_texts(!Shown::english());
    setupUi(this);
    // a long run rewrites fields and the status line every day; a person sees one frame
    new FramePacer(this);
    display_.attach(statusbar);
    message_history_init();
    info(Shown::text("启动成功"));
    title = "Corvane Simulator";
    setWindowTitle(title);
    version = "2.53";
    about_info = about_text(site_url());
    lang = "zh";
    connect_controls();
    ui_init();
    dates_in_language();
    btn_reset_fun();
    var_panel_init();
    measures_init();
    scenario_header_texts();
    scenario_table_update();
    for (QPushButton* b : {btn_back, btn_diff_calc, btn_add, btn_del, btn_sweep_start,
                           btn_sweep_puse, btn_sweep_stop, btn_sweep_export, btn_sweep_import,
                           btn_sweep_draw, btn_var_fun, btn_quick_diff, btn_wolf_change})
        text_buttons_.emplace_back(b, b->minimumWidth());
    for (QPushButton* b : {btn_next_day, btn_stop, btn_reset, btn_export, btn_import}) {
        // the columns' stretch shares the row out; the font follows the room it gets
        QSizePolicy policy = b->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        b->setSizePolicy(policy);
        fitted_fonts_.push_back(new FitFont(b));
    }
    fit_texts();
    first_not_reset = false;
    state.sweep_stop = true;
    state.sweep_pause = false;
}

// The members die before the widgets: once the window goes, no widget may reach an operation.
// Hiding first lets the focus leave its field (and run its rule) while everything still lives.
bool MyMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) return true;
    // the manager has framed the window: its frame is known now, and placed in the room
    if (frame_pending_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry() != geometry()) {
        frame_pending_ = false;
        QTimer::singleShot(0, this, &MyMainWindow::fit_screen);
    }
    return QMainWindow::event(event);
}

void MyMainWindow::closeEvent(QCloseEvent* event) {
    // the loops test these flags after every day and every grid point; what was written whole
    // stays, and the program ends once they have returned to the event loop
    state.is_stop = true;
    state.sweep_stop = true;
    state.sweep_pause = false;
    QMainWindow::closeEvent(event);
}

MyMainWindow::~MyMainWindow() {
    hide();
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

void MyMainWindow::fit_texts() {
    for (const auto& [button, form_minimum] : text_buttons_) keep_text_width(button, form_minimum);
    for (FitFont* f : fitted_fonts_) f->refit();
}

void MyMainWindow::sweep_start_text(const char* source) {
    btn_sweep_start->setText(Shown::text(source));
    fit_texts();  // "继续" is longer than "开始" in English: the button widens for it
}

void MyMainWindow::info(const QString& text, const QString& colour) {
    display_.message(text, colour);
}

void MyMainWindow::info_(const QString& text) {
    display_.append(text);
}

std::optional<double> MyMainWindow::read_field(QLineEdit* field) {
    return read_decimal(field->text());
}

std::array<QLineEdit*, 6> MyMainWindow::current_column() const {
    return {txt_total_2, txt_sheep_2, txt_dog_2, txt_wolf_2, txt_lion_2, txt_die_2};
}

void MyMainWindow::fit_screen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect room = s->availableGeometry();
    // the window system's frame: as it is once the manager has framed the window, or until
    // then a title bar above and a border around, looked at again once it is known
    const QRect frame = frameGeometry(), client = geometry();
    const bool framed = frame != client;
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QMargins margins =
        framed ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                          frame.right() - client.right(), frame.bottom() - client.bottom())
               : QMargins(4, std::max(title, 24), 4, 4);
    frame_pending_ = !framed && isVisible();
    const QSize free(room.width() - margins.left() - margins.right(),
                     room.height() - margins.top() - margins.bottom());
    const bool scrolls = bool(qobject_cast<QScrollArea*>(centralWidget()));
    if (!scrolls && width() <= free.width() && height() <= free.height() &&
        (!framed || room.contains(frame)))
        return;
    QSize size(std::min(width(), free.width()), std::min(height(), free.height()));
    const QSize least = minimumSizeHint();
    if (scrolls || least.width() > free.width() || least.height() > free.height()) {
        if (!scrolls) {
            // the form cannot be made as small as the room: it scrolls inside it, as small
            // as it can be laid out and as large as the room, the menu and the status line
            // in view
            QWidget* form = takeCentralWidget();
            form->setMinimumSize(form->minimumSizeHint());
            auto* scroll = new QScrollArea(this);
            scroll->setObjectName("form_scroll");
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setWidget(form);
            setCentralWidget(scroll);
            layout()->activate();  // the window's minimum is the scroll area's now
        }
        size = free;  // the form takes all the room there is
    }
    // placed by its client area, so that the frame about it lies inside the room
    const int left = room.left() + std::max(0, (free.width() - size.width()) / 2);
    setGeometry(QRect(QPoint(left + margins.left(), room.top() + margins.top()), size));
}
