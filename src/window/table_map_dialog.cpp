/*
 * Builds a form that maps a table's columns onto an import, preset from a proposed mapping, and
 * reads the answers back from the widgets. A column travels as the item data of its combo entry,
 * with -1 for none, and column_of() gets it out again. The constructor fills the choosers,
 * connects the handlers that depend on them, then runs those handlers once so the first display
 * matches the preset. mapping() builds its result afresh from the widgets at each call.
 */
#include "window/table_map_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/shown_text.h"

namespace {
// a column chooser: none first (item data -1), then the header's names (their index)
QComboBox* column_chooser(QWidget* parent, const QStringList& names, int chosen) {
    auto* box = new QComboBox(parent);
    box->addItem(Shown::text("(无)"), -1);
    for (int c = 0; c < names.size(); ++c) box->addItem(names[c], c);
    // Entry 0 is none, so column c sits at entry c + 1: a chosen of -1 selects entry 0, a chosen
    // of 2 selects entry 3.
    box->setCurrentIndex(chosen + 1);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}
// Reads the entry's data and not its index, so the offset of one stays inside column_chooser().
int column_of(const QComboBox* box) {
    return box->currentData().toInt();
}
}  // namespace

TableMapDialog::TableMapDialog(QWidget* parent, const QString& title, const TableLayout& layout,
                               const TableMapping& first)
    : QDialog(parent), layout_(layout) {
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(Shown::text("日期(YYYY-MM-DD)"), this), row, 0);
    date_column = column_chooser(this, layout.names, first.date);
    grid->addWidget(date_column, row++, 1);
    // The macro only marks these literals for the translation tools; the loop below hands them to
    // Shown::text().
    const char* const labels[] = {QT_TRANSLATE_NOOP("MainWindow", "确诊"),
                                  QT_TRANSLATE_NOOP("MainWindow", "治愈"),
                                  QT_TRANSLATE_NOOP("MainWindow", "死亡")};
    // The order must match the labels above and the series array in mapping(), as all three are
    // joined by index alone.
    const SeriesColumn* chosen[] = {&first.confirmed, &first.cured, &first.deaths};
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(new QLabel(Shown::text(labels[k]), this), row, 0);
        series_columns[size_t(k)] = column_chooser(this, layout.names, chosen[k]->column);
        grid->addWidget(series_columns[size_t(k)], row, 1);
        daily[size_t(k)] = new QCheckBox(Shown::text("逐日数"), this);
        daily[size_t(k)]->setToolTip(Shown::text("选中:这一列是每天的新增数,导入时逐日累加"));
        daily[size_t(k)]->setChecked(chosen[k]->daily);
        grid->addWidget(daily[size_t(k)], row++, 2);
    }
    grid->addWidget(new QLabel(Shown::text("地区列"), this), row, 0);
    key_column = column_chooser(this, layout.names, first.key);
    grid->addWidget(key_column, row++, 1);
    grid->addWidget(new QLabel(Shown::text("地区"), this), row, 0);
    key_value = new QComboBox(this);
    key_value->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(key_value, row++, 1, 1, 2);
    fill = new QCheckBox(Shown::text("填补缺失的天和空格(沿用前一天的值)"), this);
    fill->setChecked(first.fill);
    grid->addWidget(fill, row++, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Shown::text("导入"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Shown::text("取消"));
    grid->addWidget(buttons, row++, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // only a table with a confirmed column can be imported
    const auto can_import = [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(column_of(series_columns[0]) >= 0);
    };
    connect(series_columns[0], qOverload<int>(&QComboBox::currentIndexChanged), this, can_import);
    // Connecting does not report the selection already made, so the handler runs once by hand.
    can_import();
    // a series without a column has no counts to call daily
    for (size_t k = 0; k < 3; ++k) {
        // k is captured by value because the lambda outlives its turn of the loop.
        const auto has_column = [this, k] {
            daily[k]->setEnabled(column_of(series_columns[k]) >= 0);
        };
        connect(series_columns[k], qOverload<int>(&QComboBox::currentIndexChanged), this,
                has_column);
        has_column();
    }
    connect(key_column, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TableMapDialog::key_values);
    key_values();
    // Looked up only after key_values() has filled the list, which clears whatever was selected;
    // findText() gives -1 for a value not listed.
    const int at = key_value->findText(first.key_value);
    if (at >= 0) key_value->setCurrentIndex(at);
}

void TableMapDialog::key_values() {
    key_value->clear();
    const int c = column_of(key_column);
    key_value->setEnabled(c >= 0);
    // A column without a list of values leaves the chooser empty instead of indexing past the end.
    if (c < 0 || c >= layout_.values.size()) return;
    key_value->addItems(layout_.values[c]);
    // a column of more values than are listed is typed into
    key_value->setEditable(layout_.more_values.value(c));
}

TableMapping TableMapDialog::mapping() const {
    TableMapping m;
    m.date = column_of(date_column);
    SeriesColumn* series[] = {&m.confirmed, &m.cured, &m.deaths};
    for (size_t k = 0; k < 3; ++k) {
        // A box that is disabled can still be checked, so daily counts only together with a
        // column.
        const int column = column_of(series_columns[k]);
        *series[k] = {column, column >= 0 && daily[k]->isChecked()};
    }
    m.key = column_of(key_column);
    // The text may have been typed, so spaces around it are dropped; without a key column
    // key_value keeps its default.
    if (m.key >= 0) m.key_value = key_value->currentText().trimmed();
    m.fill = fill->isChecked();
    return m;
}
