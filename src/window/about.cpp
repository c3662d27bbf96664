/*
 * Supplies the web and manual addresses and the about box's text. Both addresses go through one
 * lookup, where an environment variable wins over the build-time default; the manual's then gets a
 * check that its file exists.
 */
#include "window/about.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "common/shown_text.h"

#ifndef CORVANE_DEFAULT_SITE_URL
#define CORVANE_DEFAULT_SITE_URL "https://quillmarsh.example"
#endif
#ifndef CORVANE_DEFAULT_MANUAL_URL
#define CORVANE_DEFAULT_MANUAL_URL "file:///usr/local/share/doc/corvane/manual.html"
#endif

namespace {
QString setting(const char* variable, const char* fallback) {
    // A variable set to nothing counts as unset.
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(value);
}
}  // namespace

QString site_url() {
    return setting("CORVANE_SITE_URL", CORVANE_DEFAULT_SITE_URL);
}

QString manual_url() {
    const QString url = setting("CORVANE_MANUAL_URL", CORVANE_DEFAULT_MANUAL_URL);
    const QUrl u(url);
    // Only a built-in local path whose file is missing goes on to the search; an address from the
    // environment is returned even if its file is absent.
    if (!qEnvironmentVariableIsEmpty("CORVANE_MANUAL_URL") || !u.isLocalFile() ||
        QFileInfo::exists(u.toLocalFile()))
        return url;
    // the build folder's copy, or the installed one under another prefix
    const QString here = QCoreApplication::applicationDirPath();
    // The first copy found wins, and its canonical path removes the "..". With neither there, the
    // default address is returned as it was.
    for (const QString& copy :
         {here + "/docs/manual.html", here + "/../share/doc/corvane/manual.html"})
        if (QFileInfo::exists(copy))
            return QUrl::fromLocalFile(QFileInfo(copy).canonicalFilePath()).toString();
    return url;
}

QString about_text(const QString& site) {
    const QStringList lines = {
        Shown::text("简要:添加导入历史参数数据功能，添加仅扫描保存文件模式,无需导入数据"),
        Shown::text("加入特征标志,加入拟合度统计,人群参数支持仿真动态修改,"),
        Shown::text("支持模式修改如\"+0.1\"代表每日加0.1+"),
        Shown::text("公司:Quillmarsh"),
        Shown::text("网站:") + site,
        Shown::text("微信:None"),
    };
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}
