#include "window/program.h"

#include <QApplication>
#include <QSplashScreen>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "common/shown_text.h"
#include "files/text_file.h"
#include "window/main_window.h"
#include "window/resources.h"

namespace {

// No error ever ends the program: one that escapes an event handler is traced and dropped.
class Application final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            // the operations that hold long series end themselves cleanly and say so; any
            // other that memory ended is said here
            msg(QStringLiteral("error in event handler: not enough memory"));
            for (QWidget* w : topLevelWidgets())
                if (auto* window = qobject_cast<MyMainWindow*>(w))
                    window->info(Shown::text("内存不足,操作未能完成"), "red");
        } catch (const std::exception& e) {
            msg(QStringLiteral("error in event handler: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            msg(QStringLiteral("error in event handler"));
        }
        return false;
    }
};

}  // namespace

namespace {
// The window needs a display to open on: where the toolkit would look for an X display and none
// is named, it would abort. Another platform, or one given by option, is the toolkit's to try.
bool display_named(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-platform", "-display"})
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0) return true;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
    return !qgetenv("DISPLAY").isEmpty();
}
}  // namespace

int run_program(int argc, char** argv, const std::function<void(MyMainWindow&)>& after_show) {
    if (!display_named(argc, argv)) {
        std::fputs(
            "corvane: no display to open the window on (DISPLAY is not set); start it in a "
            "desktop session, or work without a window on the command line (see "
            "corvane --help)\n",
            stderr);
        return 2;
    }
    // a write past a file-size limit is a failed write that the program reports, not its end
    std::signal(SIGXFSZ, SIG_IGN);
    // file names and arguments in the locale's encoding, as the files themselves
    std::setlocale(LC_ALL, "");
    use_locale_encoding();
    Application app(argc, argv);
    ensure_resources();
    QSplashScreen splash(QPixmap(":/pic/logo.png"));
    splash.show();
    splash.showMessage(Shown::text("正在加载……"));
    try {
        MyMainWindow window;
        splash.hide();
        window.show();
        window.fit_screen();
        if (after_show) after_show(window);
        app.exec();
        msg("normal exit");
    } catch (...) {
        msg("error exit");
    }
    msg("finally exit");
    return 0;
}
