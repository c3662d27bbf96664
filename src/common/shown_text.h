#pragma once

#include <QCoreApplication>
#include <QString>

// The texts the program writes at run time (status lines, dialog titles and texts, chart labels)
// are written in Chinese, their source. Once English is chosen each comes from the language
// catalogue under the form's context "MainWindow"; in Chinese they stay exactly as written, even
// where the only catalogue found is the English one. A source the catalogue lacks shows as
// written. The command line never chooses English.
//
// A literal goes through `Shown::text("…")`; a table of sources is marked with
// QT_TRANSLATE_NOOP("MainWindow", "…") and goes through `Shown::text` where it is shown.
class Shown {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    static void set_english(bool on);
    static bool english();
    static QString text(const char* source);
    static QString text(const QString& source);
};
