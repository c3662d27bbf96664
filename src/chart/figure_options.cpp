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
#include "common/text_format.h"

namespace {
const QVector<QPair<QString, Qt::PenStyle>> styles = {{"solid", Qt::SolidLine},
                                                      {"dashed", Qt::DashLine},
                                                      {"dash-dot", Qt::DashDotLine},
                                                      {"dotted", Qt::DotLine},
                                                      {"none", Qt::NoPen}};
const char* const date_form = "yyyy-MM-dd HH:mm:ss";
}  // namespace

FigureOptions::FigureOptions(ChartCanvas* canvas, QWidget* parent)
    : QDialog(parent), canvas_(canvas) {
    setWindowTitle("Figure options");
    const bool dates = bool(canvas_->xAxis->ticker().dynamicCast<DateTicker>());
    auto* axes = new QGroupBox("Axes");
    auto* af = new QFormLayout(axes);
    af->addRow("x from", x_min = new QLineEdit(axis_text(canvas_->xAxis->range().lower, dates)));
    af->addRow("x to", x_max = new QLineEdit(axis_text(canvas_->xAxis->range().upper, dates)));
    af->addRow("x title", x_title = new QLineEdit(canvas_->xAxis->label()));
    af->addRow("y from", y_min = new QLineEdit(axis_text(canvas_->yAxis->range().lower, false)));
    af->addRow("y to", y_max = new QLineEdit(axis_text(canvas_->yAxis->range().upper, false)));
    af->addRow("y title", y_title = new QLineEdit(canvas_->yAxis->label()));

    auto* curves = new QGroupBox("Curves");
    auto* cf = new QFormLayout(curves);
    cf->addRow("curve", line_choice = new QComboBox);
    cf->addRow("label", label = new QLineEdit);
    cf->addRow("line style", line_style = new QComboBox);
    cf->addRow("width (pt)", width = new QDoubleSpinBox);
    cf->addRow("colour", colour = new QLineEdit);
    cf->addRow("marker", marker = new QComboBox);
    cf->addRow("marker size (pt)", marker_size = new QDoubleSpinBox);
    for (const auto& s : styles) line_style->addItem(s.first);
    marker->addItems(marker_names());
    width->setRange(0, 20);
    width->setSingleStep(0.5);
    marker_size->setRange(0, 50);
    colour->setToolTip("A colour name such as red or tomato, or #rrggbb");
    rebuild_legend = new QCheckBox("Rebuild the legend from the labels");
    rebuild_legend->setChecked(true);

    for (int i = 0; i < canvas_->graphCount(); ++i) {
        QCPGraph* g = canvas_->graph(i);
        if (!g->property("line_name").isValid()) continue;  // a forecast band's edge
        lines_.append(g);
        Qt::PenStyle style = g->lineStyle() == QCPGraph::lsNone ? Qt::NoPen : g->pen().style();
        edits_.append({g->name(), style, pixels_to_points(g->pen().widthF()),
                       g->pen().color().name(), int(marker_of(g->scatterStyle())),
                       pixels_to_points(g->scatterStyle().size())});
        line_choice->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(
            g->name().isEmpty() ? g->property("line_name").toString() : g->name()));
    }
    connect(line_choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        store_line(shown_);
        load_line(i);
    });
    load_line(lines_.isEmpty() ? -1 : 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply |
                                         QDialogButtonBox::Cancel);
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
    return QString::number(v, 'g', 10);
}

void FigureOptions::load_line(int index) {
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
    e.marker = marker->currentIndex();
    e.marker_size = marker_size->value();
}

bool FigureOptions::apply() {
    store_line(shown_);
    const bool dates = bool(canvas_->xAxis->ticker().dynamicCast<DateTicker>());
    const auto read_x = [&](QLineEdit* f) -> std::optional<double> {
        if (!dates) return read_decimal(f->text());
        QDateTime t = QDateTime::fromString(f->text().trimmed(), date_form);
        if (!t.isValid()) return std::nullopt;
        t.setTimeSpec(Qt::UTC);
        return double(t.toMSecsSinceEpoch()) / 1000.0;
    };
    const auto x0 = read_x(x_min), x1 = read_x(x_max);
    const auto y0 = read_decimal(y_min->text()), y1 = read_decimal(y_max->text());
    if (!x0 || !x1 || !y0 || !y1) {
        error_ = "An axis limit is not a number";
        return false;
    }
    for (const Edit& e : edits_) {
        if (!QColor::isValidColor(e.colour)) {
            error_ = "Not a colour: " + e.colour;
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
    if (rebuild_legend->isChecked()) {
        QCPLegend* legend = canvas_->legend;
        legend->clearItems();
        for (QCPGraph* g : lines_)
            if (!g->name().isEmpty()) g->addToLegend(legend);
    }
    canvas_->push_view();
    canvas_->draw();
    return true;
}

MarginsDialog::MarginsDialog(ChartCanvas* canvas, QWidget* parent)
    : QDialog(parent), canvas_(canvas) {
    setWindowTitle("Margins of the plot area");
    auto* form = new QFormLayout(this);
    const QMarginsF shares = canvas_->margin_shares();
    const auto add = [&](const char* name, double value) {
        auto* box = new QDoubleSpinBox;
        box->setRange(0, 0.45);
        box->setSingleStep(0.01);
        box->setDecimals(3);
        box->setSpecialValueText("automatic");
        box->setValue(value);
        form->addRow(name, box);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] {
            canvas_->set_margin_shares(
                QMarginsF(left->value(), top->value(), right->value(), bottom->value()));
            canvas_->draw();
        });
        return box;
    };
    left = add("left", shares.left());
    top = add("top", shares.top());
    right = add("right", shares.right());
    bottom = add("bottom", shares.bottom());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Reset);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, [this] {
        for (QDoubleSpinBox* b : {left, top, right, bottom}) b->setValue(0);
    });
    form->addRow(buttons);
}
