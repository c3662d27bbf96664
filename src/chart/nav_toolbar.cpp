/*
 * Builds the row of tools above the chart and turns clicks into calls on the canvas, which holds
 * the axes, the drag mode and the view history. The constructor creates the actions and the label,
 * then names them, then connects them, because each step uses what the earlier ones made. Signals
 * from the canvas come back the other way to refresh the coordinates and the history buttons.
 * Saving runs from save_figure, which asks for a name and a size, to save_to, which writes the
 * file and reports the outcome.
 */
#include "chart/nav_toolbar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <cmath>

#include "chart/chart_canvas.h"
#include "chart/date_ticker.h"
#include "chart/figure_options.h"
#include "chart/seams.h"
#include "common/shown_text.h"

namespace {

// Small drawn icons for the tools the desktop theme may lack.
QIcon drawn_icon(const std::function<void(QPainter&)>& draw) {
    // The drawings keep their points between 3 and 21 of the 24 pixels, so that the outer half of
    // the 2-pixel pen still falls inside the pixmap.
    QPixmap pm(24, 24);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    return QIcon(pm);
}

QIcon house_icon() {
    return drawn_icon([](QPainter& p) {
        p.drawPolyline(QPolygon({{3, 12}, {12, 4}, {21, 12}}));
        p.drawPolyline(QPolygon({{6, 10}, {6, 20}, {18, 20}, {18, 10}}));
        p.drawRect(10, 14, 4, 6);
    });
}

QIcon pan_icon() {
    return drawn_icon([](QPainter& p) {
        p.drawLine(12, 3, 12, 21);
        p.drawLine(3, 12, 21, 12);
        // The middle point of each head is the tip of one arm of the cross, such as (12, 3) for
        // the upper arm.
        for (const QPolygon& head :
             {QPolygon({{9, 6}, {12, 3}, {15, 6}}), QPolygon({{9, 18}, {12, 21}, {15, 18}}),
              QPolygon({{6, 9}, {3, 12}, {6, 15}}), QPolygon({{18, 9}, {21, 12}, {18, 15}})})
            p.drawPolyline(head);
    });
}

QIcon zoom_icon() {
    return drawn_icon([](QPainter& p) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(14, 14, 21, 21);
        p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
        p.drawRect(7, 7, 6, 6);
    });
}

QIcon margins_icon() {
    return drawn_icon([](QPainter& p) {
        p.drawRect(3, 3, 18, 18);
        // The frame above is already drawn in grey; the new pen colours only the inner rectangle.
        p.setPen(QPen(QColor(30, 110, 200), 2));
        p.drawRect(8, 7, 9, 9);
    });
}

QIcon options_icon() {
    return drawn_icon([](QPainter& p) {
        p.drawLine(3, 20, 21, 20);
        p.drawLine(4, 21, 4, 3);
        p.setPen(QPen(QColor(220, 60, 40), 2));
        p.drawPolyline(QPolygon({{5, 17}, {10, 9}, {14, 13}, {20, 5}}));
    });
}

QIcon themed(const char* name, const QIcon& fallback) {
    return QIcon::fromTheme(name, fallback);
}

}  // namespace

// The canvas must not be null: its signals are connected and its history is read here. It and the
// dialogs are borrowed, not owned. report has to hold a function, since save_to calls it without a
// test.
NavToolbar::NavToolbar(ChartCanvas* canvas, Dialogs& dialogs,
                       std::function<void(const QString&)> report, QWidget* parent)
    : QToolBar(parent), canvas_(canvas), dialogs_(dialogs), report_(std::move(report)) {
    setIconSize(QSize(18, 18));
    QStyle* s = style();
    home_action = addAction(themed("go-home", house_icon()), QString());
    back_action =
        addAction(themed("go-previous", s->standardIcon(QStyle::SP_ArrowBack)), QString());
    forward_action =
        addAction(themed("go-next", s->standardIcon(QStyle::SP_ArrowForward)), QString());
    addSeparator();
    pan_action = addAction(themed("transform-move", pan_icon()), QString());
    pan_action->setCheckable(true);
    zoom_action = addAction(themed("zoom-select", zoom_icon()), QString());
    zoom_action->setCheckable(true);
    addSeparator();
    margins_action = addAction(themed("preferences-desktop", margins_icon()), QString());
    options_action = addAction(themed("document-properties", options_icon()), QString());
    save_action =
        addAction(themed("document-save", s->standardIcon(QStyle::SP_DialogSaveButton)), QString());
    // The empty widget takes all the spare width and so pushes the coordinates to the far end of
    // the bar.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    coordinates = new QLabel(this);
    // Needs every action and the label to exist already, because it sets a text or tip on each of
    // them.
    set_texts();
    // x over y in a small font, as wide as the widest position it can show, so that every
    // position shows whole and the tools keep their room
    QFont small = coordinates->font();
    // A font sized in pixels gives -1 as its point size; the lower bound turns that into 6 rather
    // than an invalid size.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    coordinates->setFont(small);
    const QFontMetrics fm(small);
    // The samples follow the formats of show_coordinates: a date to the minute, and a signed
    // number of six digits with a three-digit exponent. A change of format there needs a new
    // sample here.
    const int widest = std::max({fm.horizontalAdvance("x=8888-88-88 88:88"),
                                 fm.horizontalAdvance("x=-8.88888e+888"),
                                 fm.horizontalAdvance("y=-8.88888e+888")});
    coordinates->setFixedWidth(widest + 2 * coordinates->margin() + 4);
    coordinates->setMinimumHeight(2 * fm.height());
    coordinates->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    coordinates->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addWidget(coordinates);

    connect(home_action, &QAction::triggered, canvas_, &ChartCanvas::home);
    connect(back_action, &QAction::triggered, canvas_, &ChartCanvas::back);
    connect(forward_action, &QAction::triggered, canvas_, &ChartCanvas::forward);
    // Pan and zoom exclude each other, yet both may be off, which gives Mode::none. Switching one
    // on unchecks the other, and that runs the other's handler before this one goes on.
    connect(pan_action, &QAction::toggled, this, [this](bool on) {
        if (on) zoom_action->setChecked(false);
        canvas_->set_mode(on                         ? ChartCanvas::Mode::pan
                          : zoom_action->isChecked() ? ChartCanvas::Mode::zoom_rect
                                                     : ChartCanvas::Mode::none);
    });
    // With pan on, a click on zoom unchecks pan first; pan's handler then finds zoom checked and
    // sets zoom_rect, not none, and this handler sets zoom_rect again. The canvas therefore never
    // passes through none on the way.
    connect(zoom_action, &QAction::toggled, this, [this](bool on) {
        if (on) pan_action->setChecked(false);
        canvas_->set_mode(on                        ? ChartCanvas::Mode::zoom_rect
                          : pan_action->isChecked() ? ChartCanvas::Mode::pan
                                                    : ChartCanvas::Mode::none);
    });
    connect(margins_action, &QAction::triggered, this, &NavToolbar::open_margins);
    connect(options_action, &QAction::triggered, this, &NavToolbar::open_figure_options);
    connect(save_action, &QAction::triggered, this, &NavToolbar::save_figure);
    connect(canvas_, &QCustomPlot::mouseMove, this, &NavToolbar::show_coordinates);
    connect(canvas_, &ChartCanvas::views_changed, this, &NavToolbar::update_history_buttons);
    // views_changed tells only of later changes, so the buttons get their first state here.
    update_history_buttons();
}

// QT_TRANSLATE_NOOP only marks the texts for extraction and leaves them as they are; Shown::text
// gets them anew at each call, so a further call can rename the tools without rebuilding them.
void NavToolbar::set_texts() {
    const struct {
        QAction* action;
        const char* text;
        const char* tip;
    } actions[] = {{home_action, QT_TRANSLATE_NOOP("MainWindow", "主页"),
                    QT_TRANSLATE_NOOP("MainWindow", "主页:回到上次更新图表时的视图")},
                   {back_action, QT_TRANSLATE_NOOP("MainWindow", "后退"),
                    QT_TRANSLATE_NOOP("MainWindow", "后退到上一个视图")},
                   {forward_action, QT_TRANSLATE_NOOP("MainWindow", "前进"),
                    QT_TRANSLATE_NOOP("MainWindow", "前进到下一个视图")},
                   {pan_action, QT_TRANSLATE_NOOP("MainWindow", "平移"),
                    QT_TRANSLATE_NOOP("MainWindow", "平移:按住左键拖动视图,按住右键缩放视图")},
                   {zoom_action, QT_TRANSLATE_NOOP("MainWindow", "缩放"),
                    QT_TRANSLATE_NOOP("MainWindow", "缩放到用左键画出的矩形")},
                   {margins_action, QT_TRANSLATE_NOOP("MainWindow", "边距"),
                    QT_TRANSLATE_NOOP("MainWindow", "绘图区在图中的边距")},
                   {options_action, QT_TRANSLATE_NOOP("MainWindow", "选项"),
                    QT_TRANSLATE_NOOP("MainWindow", "图表选项:坐标轴、曲线与图例")},
                   {save_action, QT_TRANSLATE_NOOP("MainWindow", "保存"),
                    QT_TRANSLATE_NOOP("MainWindow", "把图表保存为PNG、JPG或PDF")}};
    for (const auto& a : actions) {
        a.action->setText(Shown::text(a.text));
        a.action->setToolTip(Shown::text(a.tip));
    }
    coordinates->setToolTip(Shown::text("光标在数据坐标中的位置"));
}

void NavToolbar::update_history_buttons() {
    back_action->setEnabled(canvas_->can_back());
    forward_action->setEnabled(canvas_->can_forward());
}

// Outside the plot area, over the tick labels for instance, the text is cleared, as the axes would
// still turn such a pixel into numbers beyond the view.
void NavToolbar::show_coordinates(QMouseEvent* e) {
    QCPAxisRect* rect = canvas_->axisRect();
    if (!rect || !rect->rect().contains(e->pos())) {
        coordinates->clear();
        return;
    }
    const double x = canvas_->xAxis->pixelToCoord(e->pos().x());
    const double y = canvas_->yAxis->pixelToCoord(e->pos().y());
    // The kind of ticker decides how x reads. With a DateTicker x is in seconds since the epoch
    // and shown in UTC, so 86400 gives 1970-01-02 00:00; otherwise 1234567 gives 1.23457e+06.
    const bool dates = bool(canvas_->xAxis->ticker().dynamicCast<DateTicker>());
    const QString xs =
        dates
            ? QDateTime::fromMSecsSinceEpoch(qint64(x * 1000), Qt::UTC).toString("yyyy-MM-dd HH:mm")
            : QString::number(x, 'g', 6);
    coordinates->setText(QStringLiteral("x=%1\ny=%2").arg(xs, QString::number(y, 'g', 6)));
}

// The dialog deletes itself when closed, so the returned pointer must not be used after that. Each
// call makes another dialog, and one still open goes with the toolbar, its parent.
MarginsDialog* NavToolbar::open_margins() {
    auto* d = new MarginsDialog(canvas_, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return d;
}

// The same lifetime as in open_margins: the pointer holds only until the dialog is closed.
FigureOptions* NavToolbar::open_figure_options() {
    auto* d = new FigureOptions(canvas_, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return d;
}

// Each entry pairs the text to show with the scale and dpi that save_to needs, so the order here
// is also the order of the choices.
QVector<FigureSize> figure_sizes(QSize screen) {
    const auto pixels = [screen](double scale) {
        return QStringLiteral("%1 × %2 px")
            .arg(std::lround(screen.width() * scale))
            .arg(std::lround(screen.height() * scale));
    };
    QVector<FigureSize> sizes;
    // The factor 2 stands first because save_figure preselects entry 0. A figure of 800 by 600
    // gives 1600 × 1200 px at 192 dpi there, the resolution growing with the scale from 96.
    for (double scale : {2.0, 1.0, 3.0, 4.0})
        sizes.append({Shown::text("屏幕的%1倍(%2),%3 dpi")
                          .arg(scale)
                          .arg(pixels(scale))
                          .arg(std::lround(96 * scale)),
                      scale, int(std::lround(96 * scale))});
    // a figure 10 cm wide printed at 300 and 600 dots per inch
    for (int dpi : {300, 600}) {
        // 10 cm at 300 dpi are 300 * 10 / 2.54, about 1181 pixels; for a figure 800 wide the scale
        // is about 1.476, and a height of 600 becomes 886. The lower bound of 1 avoids a division
        // by zero.
        const double scale = dpi * 10 / 2.54 / std::max(1, screen.width());
        sizes.append({Shown::text("宽10厘米,%1 dpi(%2)").arg(dpi).arg(pixels(scale)), scale, dpi});
    }
    return sizes;
}

void NavToolbar::save_figure() {
    const QString file = dialogs_.save_file(this, Shown::text("保存图表"), "figure.png",
                                            "PNG (*.png);;JPEG (*.jpg *.jpeg);;PDF (*.pdf)");
    if (file.isEmpty()) return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    // Only pixel formats lead to the question about size. A PDF, an unknown suffix or none at all
    // goes straight to save_to, which writes the PDF or reports the format as unsupported.
    if (suffix != "png" && suffix != "jpg" && suffix != "jpeg") return void(save_to(file));
    // a picture of pixels: as many as print needs, twice the screen's unless chosen otherwise
    const QVector<FigureSize> sizes = figure_sizes(canvas_->size());
    QStringList items;
    for (const FigureSize& s : sizes) items << s.text;
    const QString chosen =
        dialogs_.choose(this, Shown::text("图片尺寸"), Shown::text("保存的图片的像素:"), items, 0);
    // The choice comes back as text and is looked up among the items, so the texts of figure_sizes
    // have to differ from one another. A cancelled dialog gives an empty text, which matches none.
    const int k = items.indexOf(chosen);
    if (k < 0) return;  // cancelled
    save_to(file, sizes[k].scale, sizes[k].dpi);
}

// The suffix alone picks the format, in either case of letters. The result is false for an
// unsupported format as well as for a failed write, and the user gets a message each time.
bool NavToolbar::save_to(const QString& file, double scale, int dpi) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    canvas_->draw_now();
    bool ok = false;
    // A width and height of 0 mean the canvas's own size, which the scale then multiplies; the dpi
    // is only recorded and changes no pixel count. A canvas 800 wide at scale 2 gives 1600 pixels
    // whatever the dpi.
    const auto unit = QCP::ruDotsPerInch;
    if (suffix == "pdf")
        ok = canvas_->savePdf(file);  // lines and text as they are: no pixels to choose
    else if (suffix == "jpg" || suffix == "jpeg")
        ok = canvas_->saveJpg(file, 0, 0, scale, -1, dpi, unit);
    else if (suffix == "png")
        ok = canvas_->savePng(file, 0, 0, scale, -1, dpi, unit);
    else
        return report_(Shown::text("图片格式不支持: ") + file), false;
    report_(ok ? Shown::text("图片已保存: ") + file : Shown::text("图片保存失败: ") + file);
    return ok;
}
