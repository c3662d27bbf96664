#include <QApplication>
#include <QLibraryInfo>
#include <QUrl>

#include "chart/chart_canvas.h"
#include "chart/nav_toolbar.h"
#include "common/shown_text.h"
#include "window/about.h"
#include "window/main_window.h"

void MyMainWindow::lang_set_zh() {
    btn_seir_show->setStyleSheet("border-image: url(:/pic/SEIR_equation.png);");
    lang_set("zh");
}

void MyMainWindow::lang_set_en() {
    btn_seir_show->setStyleSheet("border-image: url(:/pic/SEIR_equation_2.png);");
    lang_set("en");
}

void MyMainWindow::lang_set(const QString& lan_type) {
    lang = lan_type;
    // the texts written at run time follow the choice, as the form's do; the report of the
    // choice is the first of them
    Shown::set_english(lan_type == "en");
    // a bare name: the working directory's catalogue, with the loader's own fall-back
    // ("UI_SEIR_zh.qm" reaches "UI_SEIR.qm"); no file leaves the translator empty
    (void)trans.load(lan_type == "zh" ? "UI_SEIR_zh.qm" : "UI_SEIR.qm");
    QApplication::installTranslator(&trans);
    qt_texts(lan_type == "zh");
    info(Shown::text("语言设置为") + lan_type);
    retranslateUi(this);
    about_info = about_text(site_url());
    result_chooser_texts();
    var_header_texts();
    interval_header_texts();
    // the form's text of the results panel came back with the form's others: the report again
    fit_result_update();
    // the kept scenarios stay as they are; their table and the timeline speak the language
    measures_header_texts();
    scenario_header_texts();
    scenario_table_update();
    // the chart's toolbars, the results plot's among them
    for (NavToolbar* toolbar : findChildren<NavToolbar*>()) toolbar->set_texts();
    set_axis_titles(normalised_shown());
    canvas_chart->draw();
    if (state.is_stop && band_.start_day >= 0) chart_update();  // the band's legend entries
    fit_texts();
    message_history_fill();
    model_picture_update();
    dates_in_language();
}

void MyMainWindow::dates_in_language() {
    // a date reads alike in both languages; the calendar's month and day names follow
    date_picker->setDisplayFormat("yyyy-MM-dd");
    date_picker->setLocale(lang == "en" ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                        : QLocale(QLocale::Chinese, QLocale::China));
}

void MyMainWindow::qt_texts(bool chinese) {
    QApplication::removeTranslator(&qt_trans);
    if (!chinese) return;
    // the package qttranslations5-l10n holds them; without it Qt's texts stay English
    if (qt_trans.isEmpty())
        (void)qt_trans.load("qtbase_zh_CN", QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (!qt_trans.isEmpty()) QApplication::installTranslator(&qt_trans);
}

void MyMainWindow::about_software() {
    dialogs().about(this, Shown::text("关于"), Shown::text("软件版本:") + version + about_info);
}

void MyMainWindow::open_pdf() {
    // the manual opens at its half in the language in force
    QUrl address(manual_url());
    address.setFragment(lang == "en" ? "en" : "zh");
    const QString url = address.toString();
    if (!dialogs().open_url(url))
        info(Shown::text("无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: ") + url,
             "red");
}
