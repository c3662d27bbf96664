#include <QApplication>

#include "app/about.h"
#include "app/main_window.h"

void MyMainWindow::lang_set_zh() {
    btn_seir_show->setStyleSheet("border-image: url(:/pic/SEIR_equation.png);");
    lang_set("zh");
}

void MyMainWindow::lang_set_en() {
    btn_seir_show->setStyleSheet("border-image: url(:/pic/SEIR_equation_2.png);");
    lang_set("en");
}

void MyMainWindow::lang_set(const QString& lan_type) {
    info(QStringLiteral("语言设置为") + lan_type);
    lang = lan_type;
    // a bare name: the working directory's catalogue, with the loader's own fall-back
    // ("UI_SEIR_zh.qm" reaches "UI_SEIR.qm"); no file leaves the translator empty
    (void)trans.load(lan_type == "zh" ? "UI_SEIR_zh.qm" : "UI_SEIR.qm");
    QApplication::installTranslator(&trans);
    retranslateUi(this);
    fit_texts();
}

void MyMainWindow::about_software() {
    dialogs().about(this, "关于", QStringLiteral("软件版本:") + version + about_info);
}

void MyMainWindow::open_pdf() {
    const QString url = manual_url();
    if (!dialogs().open_url(url))
        info(QStringLiteral("无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: ") + url,
             "red");
}
