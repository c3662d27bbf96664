#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/random_source.h"
#include "observed/published_table.h"

class QSettings;
class QWidget;

// What a test cannot click or wait for: modal dialogs, the wall clock and chance (the chart's
// toolbar asks its save dialog through them too), and the settings kept between runs. The
// window holds one of each; production uses the real ones (window/seams.cpp), tests install
// fakes that answer and record, and settings of their own.

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual QString open_file(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) = 0;
    virtual QString save_file(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter) = 0;
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title,
                                                 const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton default_button) = 0;
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void about(QWidget* parent, const QString& title, const QString& text) = 0;
    // one of `items`, `current` preselected; an empty text when the user cancels
    virtual QString choose(QWidget* parent, const QString& title, const QString& label,
                           const QStringList& items, int current) = 0;
    // the columns of a published table: `mapping` holds the first choice and gets the
    // user's; false when the user cancels
    virtual bool map_table(QWidget* parent, const QString& title, const TableLayout& layout,
                           TableMapping* mapping) = 0;
    // hands an address to the desktop (the web browser); gives at once, false when the
    // desktop has nothing that opens it
    virtual bool open_url(const QString& url) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() = 0;  // seconds since the epoch
};

struct Seams {
    std::shared_ptr<Dialogs> dialogs;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<RandomSource> random;
    std::shared_ptr<QSettings> settings;  // the user's: organisation Quillmarsh
};

// Fills every seam left empty with the real implementation. The file dialogs, real or not,
// then start in the folder of the last file chosen in any of them, kept in the settings.
Seams with_real_defaults(Seams seams);
