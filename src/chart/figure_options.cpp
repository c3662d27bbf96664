/*
 * Two dialogs that edit a chart canvas in different ways. FigureOptions copies the axis ranges,
 * titles and line looks into its fields, keeps the edits per line, and writes them back when
 * applied, after every range and colour has been checked. MarginsDialog has no such step: each
 * change of a box goes to the canvas at once.
 */
#include "chart/figure_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chart/chart_canvas.h"
#include "chart/date_ticker.h"
#include "chart/line_style.h"
#include "common/shown_text.h"
#include "common/text_format.h"

namespace {
// A row's position here is also its index in the line style box, which load_line() and
// store_line() rely on.
const QVector<QPair<const char*, Qt::PenStyle>> styles = {
    {QT_TRANSLATE_NOOP("MainWindow", "实线"), Qt::SolidLine},
    {QT_TRANSLATE_NOOP("MainWindow", "虚线"), Qt::DashLine},
    {QT_TRANSLATE_NOOP("MainWindow", "点划线"), Qt::DashDotLine},
    {QT_TRANSLATE_NOOP("MainWindow", "点线"), Qt::DotLine},
    {QT_TRANSLATE_NOOP("MainWindow", "无"), Qt::NoPen}};
// Shared by axis_text() and apply(), so that a field left alone reads back in the form it was
// written.
const char* const date_form = "yyyy-MM-dd HH:mm:ss";
}  // namespace

FigureOptions::FigureOptions(ChartCanvas* canvas, QWidget* parent)
    : QDialog(parent), canvas_(canvas) {
    setWindowTitle(Shown::text("图表选项"));
    // The ticker's type tells whether x holds seconds since the epoch; with another ticker the
    // cast gives null and the x fields show plain numbers.
    const bool dates = bool(canvas_->xAxis->ticker().dynamicCast<DateTicker>());
    auto* axes = new QGroupBox(Shown::text("坐标轴"));
    auto* af = new QFormLayout(axes);
    af->addRow(Shown::text("x起点"),
               x_min = new QLineEdit(axis_text(canvas_->xAxis->range().lower, dates)));
    af->addRow(Shown::text("x终点"),
               x_max = new QLineEdit(axis_text(canvas_->xAxis->range().upper, dates)));
    af->addRow(Shown::text("x标题"), x_title = new QLineEdit(canvas_->xAxis->label()));
    af->addRow(Shown::text("y起点"),
               y_min = new QLineEdit(axis_text(canvas_->yAxis->range().lower, false)));
    af->addRow(Shown::text("y终点"),
               y_max = new QLineEdit(axis_text(canvas_->yAxis->range().upper, false)));
    af->addRow(Shown::text("y标题"), y_title = new QLineEdit(canvas_->yAxis->label()));

    auto* curves = new QGroupBox(Shown::text("曲线"));
    auto* cf = new QFormLayout(curves);
    cf->addRow(Shown::text("选择曲线"), line_choice = new QComboBox);
    cf->addRow(Shown::text("标签"), label = new QLineEdit);
    cf->addRow(Shown::text("线型"), line_style = new QComboBox);
    cf->addRow(Shown::text("线宽(磅)"), width = new QDoubleSpinBox);
    cf->addRow(Shown::text("颜色"), colour = new QLineEdit);
    cf->addRow(Shown::text("标记"), marker = new QComboBox);
    cf->addRow(Shown::text("标记大小(磅)"), marker_size = new QDoubleSpinBox);
    for (const auto& s : styles) line_style->addItem(Shown::text(s.first));
    marker->addItems(marker_names());
    width->setRange(0, 20);
    width->setSingleStep(0.5);
    marker_size->setRange(0, 50);
    colour->setToolTip(Shown::text("颜色的名称(如red、tomato)或#rrggbb"));
    rebuild_legend = new QCheckBox(Shown::text("按标签重建图例"));
    rebuild_legend->setChecked(true);

    // lines_, edits_ and the choice box are filled in step, so one index means the same line in
    // all three. A graph must be skipped before the first append.
    for (int i = 0; i < canvas_->graphCount(); ++i) {
        QCPGraph* g = canvas_->graph(i);
        const QVariant shown = g->property("shown_name");
        if (!shown.isValid()) continue;      // a forecast band's edge
        if (g->data()->isEmpty()) continue;  // no points yet: nothing of it shows
        lines_.append(g);
        // A graph drawn without a line still has a pen style, so it is mapped to NoPen to select
        // the matching row.
        Qt::PenStyle style = g->lineStyle() == QCPGraph::lsNone ? Qt::NoPen : g->pen().style();
        // Sizes are held in points while the dialog is open, though the graph keeps them in
        // pixels.
        edits_.append({g->name(), style, pixels_to_points(g->pen().widthF()),
                       g->pen().color().name(), int(marker_of(g->scatterStyle())),
                       pixels_to_points(g->scatterStyle().size())});
        // The list shows the shown_name property while the label field edits the graph's name(),
        // so a changed label does not rename the entry.
        line_choice->addItem(Shown::text(shown.toString()));
    }
    // Connected after the box is filled, because adding the first item already changes the current
    // index. The slot stores the line being left before load_line() overwrites the fields and
    // shown_.
    connect(line_choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        store_line(shown_);
        load_line(i);
    });
    // With no lines, -1 makes load_line() and store_line() return before they touch edits_.
    load_line(lines_.isEmpty() ? -1 : 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply |
                                         QDialogButtonBox::Cancel);
    // OK closes the dialog only when apply() succeeds; otherwise it stays open with the fields as
    // typed. The Apply button leaves it open either way.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply()) accept();
    });
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &FigureOptions::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(axes);
    layout->addWidget(curves);
    layout->addWidget(rebuild_legend);
    layout->addWidget(buttons);
}

QString FigureOptions::axis_text(double v, bool dates) const {
    if (dates) return QDateTime::fromMSecsSinceEpoch(qint64(v * 1000), Qt::UTC).toString(date_form);
    // Ten significant digits drop binary noise: 0.30000000000000004 is shown as 0.3.
    return QString::number(v, 'g', 10);
}

void FigureOptions::load_line(int index) {
    // Set before the early return, so that a later store_line(shown_) knows when no line is shown.
    shown_ = index;
    if (index < 0) return;
    const Edit& e = edits_[index];
    label->setText(e.label);
    for (int k = 0; k < styles.size(); ++k)
        if (styles[k].second == e.style) line_style->setCurrentIndex(k);
    width->setValue(e.width);
    colour->setText(e.colour);
    marker->setCurrentIndex(e.marker);
    marker_size->setValue(e.marker_size);
}

void FigureOptions::store_line(int index) {
    if (index < 0) return;
    Edit& e = edits_[index];
    e.label = label->text();
    e.style = styles[line_style->currentIndex()].second;
    e.width = width->value();
    e.colour = colour->text().trimmed();
    // The box's index doubles as the Marker value: the constructor stores int(marker_of(...)) and
    // apply() casts it back, so marker_names() has to follow the enum's order.
    e.marker = marker->currentIndex();
    e.marker_size = marker_size->value();
}

bool FigureOptions::apply() {
    // The fields of the line on show reach edits_ only when stored; without this its latest
    // changes would be missed.
    store_line(shown_);
    const bool dates = bool(canvas_->xAxis->ticker().dynamicCast<DateTicker>());
    const auto read_x = [&](QLineEdit* f) -> std::optional<double> {
        if (!dates) return read_decimal(f->text());
        QDateTime t = QDateTime::fromString(f->text().trimmed(), date_form);
        if (!t.isValid()) return std::nullopt;
        // The text is parsed as local time. This keeps the clock reading and only declares it UTC,
        // as axis_text() wrote it, so "1970-01-02 00:00:00" gives 86400 in any time zone.
        t.setTimeSpec(Qt::UTC);
        return double(t.toMSecsSinceEpoch()) / 1000.0;
    };
    // Everything is read and checked before the canvas is touched, so a refused apply() leaves the
    // chart as it was.
    const auto x0 = read_x(x_min), x1 = read_x(x_max);
    const auto y0 = read_decimal(y_min->text()), y1 = read_decimal(y_max->text());
    if (!x0 || !x1 || !y0 || !y1) {
        error_ = Shown::text("坐标轴的范围不是数字");
        return false;
    }
    // Goes over every line, not just the one on show, since a bad colour may have been typed
    // before switching to another.
    for (const Edit& e : edits_) {
        if (!QColor::isValidColor(e.colour)) {
            error_ = Shown::text("不是颜色: ") + e.colour;
            return false;
        }
    }
    error_.clear();
    canvas_->xAxis->setRange(*x0, *x1);
    canvas_->yAxis->setRange(*y0, *y1);
    canvas_->xAxis->setLabel(x_title->text());
    canvas_->yAxis->setLabel(y_title->text());
    for (int i = 0; i < lines_.size(); ++i) {
        const Edit& e = edits_[i];
        lines_[i]->setName(e.label);
        style_line(lines_[i], QColor(e.colour), e.style, e.width, Marker(e.marker), e.marker_size);
    }
    // Clearing removes entries of graphs outside lines_ too. Only listed lines with a label
    // return, in list order, so an empty label keeps a line out of the legend.
    if (rebuild_legend->isChecked()) {
        QCPLegend* legend = canvas_->legend;
        legend->clearItems();
        for (QCPGraph* g : lines_)
            if (!g->name().isEmpty()) g->addToLegend(legend);
    }
    // Comes after the new ranges are set, because push_view() records the axes as they stand;
    // back() then returns to the view before this one. Each successful apply adds a view, even
    // with unchanged ranges.
    canvas_->push_view();
    canvas_->draw();
    return true;
}

MarginsDialog::MarginsDialog(ChartCanvas* canvas, QWidget* parent)
    : QDialog(parent), canvas_(canvas) {
    setWindowTitle(Shown::text("绘图区的边距"));
    auto* form = new QFormLayout(this);
    const QMarginsF shares = canvas_->margin_shares();
    const auto add = [&](const char* name, double value) {
        auto* box = new QDoubleSpinBox;
        // Two opposite margins take at most 0.9 of the canvas as shares, which leaves a tenth for
        // the plot.
        box->setRange(0, 0.45);
        box->setSingleStep(0.01);
        box->setDecimals(3);
        // Shown in place of the number at the box's minimum, 0, which is the share the canvas
        // takes as automatic.
        box->setSpecialValueText(Shown::text("自动"));
        // Set before the connection below, so filling the boxes does not run the slot, which reads
        // all four pointers while some are still unassigned.
        box->setValue(value);
        form->addRow(Shown::text(name), box);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] {
            canvas_->set_margin_shares(
                QMarginsF(left->value(), top->value(), right->value(), bottom->value()));
            canvas_->draw();
        });
        return box;
    };
    left = add(QT_TRANSLATE_NOOP("MainWindow", "左"), shares.left());
    top = add(QT_TRANSLATE_NOOP("MainWindow", "上"), shares.top());
    right = add(QT_TRANSLATE_NOOP("MainWindow", "右"), shares.right());
    bottom = add(QT_TRANSLATE_NOOP("MainWindow", "下"), shares.bottom());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Reset);
    // Close has the reject role, hence this signal. Nothing needs saving or undoing, since the
    // canvas already has the values.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, [this] {
        // Each box not yet at 0 emits its own change, so the canvas is updated up to four times
        // and ends with four automatic margins.
        for (QDoubleSpinBox* b : {left, top, right, bottom}) b->setValue(0);
    });
    form->addRow(buttons);
}
