/*
 * Checks what the user entered for a sweep and settles how it is to run. sweep_input_error reads
 * the fields and the variable table and returns the first fault as a text, or a null string when
 * there is none. sweep_var_check then compares the days to sweep with the imported data and asks
 * the user when they run past it. Its answer is spread over the return value, sweep_just_result,
 * retry_days_ and the day field.
 */
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "common/memory_budget.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/grid.h"
#include "window/main_window.h"
#include "window/var_table.h"

namespace {
// Why the folder of the scan-only files cannot be made, or nothing when it is there or made now.
QString sweep_folder_error() {
    if (QDir("sweep").exists()) return {};
    // QFileInfo::exists follows links and is false for one whose target is gone, so isSymLink is
    // needed to catch a dangling link.
    if (QFileInfo::exists("sweep") || QFileInfo("sweep").isSymLink())
        return Shown::text("工作目录中的sweep不是文件夹(是文件或链接),请移走或改名后再用仅扫描");
    if (!QDir().mkdir("sweep")) return Shown::text("无法创建sweep文件夹,请检查工作目录的写权限");
    return {};
}
}  // namespace

// Reports a folder problem as soon as the box is ticked. The box stays ticked, and
// sweep_input_error tests the folder again.
void MyMainWindow::chk_just_sweep_set() {
    if (!chk_just_sweep->isChecked()) return;
    const QString error = sweep_folder_error();
    if (!error.isEmpty()) info(error, "red");
}

// With fresh false only the day count and the weights are checked and rows is not touched. With
// fresh true rows must not be null; after a faulty table row it holds just the rows read before
// it.
QString MyMainWindow::sweep_input_error(bool fresh, std::vector<FitRow>* rows) {
    const auto bad = [](const QString& what) { return Shown::text("扫描参数有误,请检查:") + what; };
    if (!sweep_day_count()) return bad(Shown::text("扫描天数"));
    // each grid point adds its days before they are rolled back
    if (const qint64 fit = count_that_fits(bytes_per_day); *sweep_day_count() > fit)
        return bad(Shown::text("扫描天数(内存最多容纳约%1天)").arg(fit));
    for (const WeightField& w : weight_fields())
        if (!read_field(w.field)) return bad(Shown::text(w.label));
    if (!fresh) return {};
    // the days held out leave the fit at least one observed day after the start day
    const FitCheck holdout =
        check_holdout(read_field(txt_holdout), state.day_cnt,
                      chk_just_sweep->isChecked() ? 0 : state.con_num_list.size());
    if (holdout.fault == FitFault::holdout) return bad(Shown::text("检验天数"));
    if (!holdout.ok())
        return bad(Shown::text("检验天数(留出这些天后,扫描开始日之后没有可拟合的观测日)"));
    rows->clear();
    for (int r = 0; r < table_var_info->rowCount(); ++r) {
        FitRow row;
        const FitCheck c = read_fit_row(swept_rate_in(cell_text(table_var_info, r, col_name)),
                                        cell_text(table_var_info, r, col_range),
                                        cell_text(table_var_info, r, col_times), r, &row);
        // Rows count from 0 here and from 1 for the user, so r = 2 is reported as row 3.
        const QString where = Shown::text("扫描变量表第%1行的").arg(r + 1);
        if (c.fault == FitFault::range) return bad(where + Shown::text("范围"));
        if (!c.ok()) return bad(where + Shown::text("次数"));
        rows->push_back(row);
    }
    // more points than a million a second could score in a year cannot run
    if (const FitCheck grid = check_grid(*rows); !grid.ok())
        return bad(Shown::text("扫描变量表的times(网格共%1个点,最多%2个)")
                       .arg(fmt_shortest(grid.points), fmt_trunc(fit_limits::points)));
    // Left to the end because it may create the folder: input refused above leaves the disk as it
    // was.
    if (chk_just_sweep->isChecked()) return sweep_folder_error();
    return {};
}

// The fraction is cut off, so 30.7 becomes 30. check_days runs first, so a refused entry never
// reaches the dereference or the conversion.
std::optional<int> MyMainWindow::sweep_day_count() {
    const auto days = read_field(txt_sweep_days);
    if (!check_days(days).ok()) return std::nullopt;
    return int(std::trunc(*days));
}

// False means the user cancelled. True is not enough to start on: retry_days_ may hold 0, which
// leaves nothing to sweep.
bool MyMainWindow::sweep_var_check() {
    msg("sweep var check");
    retry_days_.reset();
    const int n = sweep_day_count().value_or(0);
    const qint64 D = state.day_cnt, m = state.con_num_list.size();
    // s is the first observation count the sweep needs and e the last. With day_cnt 10 and 25 days
    // to sweep they are 11 and 36.
    const qint64 s = D + 1, e = D + 1 + n;
    if (chk_just_sweep->isChecked()) {
        info(Shown::text("仅扫描参数,不优化结果,保存扫描结果到sweep文件夹"));
        return true;
    }
    // Not even the first swept day has an observation, so no fit is possible and only a sweep for
    // statistics is offered.
    if (s > m) {
        info(Shown::text("仿真天数已经大于导入数据,询问是否仅用于结果统计而不是用于最优拟合"));
        const QString first =
            m == 0 ? Shown::text("没有导入数据") : Shown::text("仿真推演的天数已经大于导入的数据");
        const auto answer = dialogs().question(
            this, Shown::text("扫描警告"),
            first + Shown::text(",扫描将仅用于统计最终变化结果而不是用于最优拟合?"
                                "\n确认将用于统计结果,取消将不进行扫描"),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
        // a question answered no leaves everything as it was, the last sweep's kind too
        if (answer != QMessageBox::Yes) {
            info_(Shown::text("取消扫描任务"));
            return false;
        }
        sweep_just_result = true;
        info_(Shown::text("扫描将仅用于结果统计"));
        txt_sim_day->setText(QString::number(n));
        return true;
    }
    if (e > m) {
        info(Shown::text("扫描的结束天数将超出导入的数据,询问"));
        const auto answer = dialogs().question(
            this, Shown::text("扫描警告"),
            Shown::text("将要扫描的结束天数会超过导入的数据,"
                        "是否仍然尝试以较小的数据进行最优拟合并统计结果?\n"
                        "确定将会以小于扫描天数的数据进行拟合并统计扫描结果,"
                        "\n\n重试将减小扫描天数进行扫描\n"
                        "取消将取消任务"),
            QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            sweep_just_result = false;
            info_(Shown::text("继续扫描"));
            txt_sim_day->setText(QString::number(n));
            return true;
        }
        if (answer == QMessageBox::Retry) {
            // With s = 11, e = 36 and 30 observations, r is 25 - 6 = 19, and 11 + 19 = 30. When s
            // equals m, r is 0.
            const int r = int(n - (e - m));  // every grid point ends on the last observed day
            retry_days_ = r;
            // no day is left to sweep: refused before the day field changes
            if (r < 1) return true;
            sweep_just_result = false;
            info_(Shown::text("减小天数进行扫描"));
            txt_sim_day->setText(QString::number(r));
            return true;
        }
        info_(Shown::text("取消任务"));
        return false;
    }
    sweep_just_result = false;
    return true;
}
