/*
 * Fills the members of a Seams value that the caller left null with working dialogs, clock, random
 * numbers and settings. RealDialogs passes requests on to Qt's dialogs or, for mapping a table, to
 * TableMapDialog. FolderKeepingDialogs wraps whichever Dialogs is in use: its file dialogs start
 * from a remembered folder, and a choice made in them updates that folder in the shared QSettings.
 * Its other methods pass straight through. with_real_defaults puts this wrapper on last, once
 * dialogs and settings both exist.
 */
#include "chart/seams.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>

#include "files/dialog_start.h"
#include "window/table_map_dialog.h"

namespace {

class RealDialogs final : public Dialogs {
  public:
    QString open_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString save_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton default_button) override {
        return QMessageBox::question(parent, title, text, buttons, default_button);
    }
    void critical(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::critical(parent, title, text);
    }
    void about(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::about(parent, title, text);
    }
    // The false argument makes the list pick-only, so nothing can be typed. Cancel gives a null
    // string, which isNull tells apart from a chosen item with empty text.
    QString choose(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current) override {
        bool ok = false;
        const QString item =
            QInputDialog::getItem(parent, title, label, items, current, false, &ok);
        return ok ? item : QString();
    }
    // mapping is both input and output and must not be null. The dialog opens on its present
    // value, and only acceptance overwrites it, so after a cancel the caller still has the mapping
    // it passed in.
    bool map_table(QWidget* parent, const QString& title, const TableLayout& layout,
                   TableMapping* mapping) override {
        TableMapDialog dialog(parent, title, layout, *mapping);
        if (dialog.exec() != QDialog::Accepted) return false;
        *mapping = dialog.mapping();
        return true;
    }
    bool open_url(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};

// The dialogs given, the file dialogs started in the folder last used.
class FolderKeepingDialogs final : public Dialogs {
  public:
    FolderKeepingDialogs(std::shared_ptr<Dialogs> dialogs, std::shared_ptr<QSettings> settings)
        : d_(std::move(dialogs)), settings_(std::move(settings)) {}
    QString open_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return kept(d_->open_file(parent, caption, start(dir), filter));
    }
    QString save_file(QWidget* parent, const QString& caption, const QString& dir,
                      const QString& filter) override {
        return kept(d_->save_file(parent, caption, start(dir), filter));
    }
    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton default_button) override {
        return d_->question(parent, title, text, buttons, default_button);
    }
    void critical(QWidget* parent, const QString& title, const QString& text) override {
        d_->critical(parent, title, text);
    }
    void about(QWidget* parent, const QString& title, const QString& text) override {
        d_->about(parent, title, text);
    }
    QString choose(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current) override {
        return d_->choose(parent, title, label, items, current);
    }
    bool map_table(QWidget* parent, const QString& title, const TableLayout& layout,
                   TableMapping* mapping) override {
        return d_->map_table(parent, title, layout, mapping);
    }
    bool open_url(const QString& url) override { return d_->open_url(url); }

  private:
    // One key serves opening and saving, so a file saved in a folder makes the next open dialog
    // start there too.
    static constexpr const char* key = "dialogs/last_folder";
    // Reads the folder from the settings at each call instead of holding it in a member. Until a
    // choice has been stored, dialog_start gets an empty folder.
    QString start(const QString& default_name) const {
        return dialog_start(settings_->value(key).toString(), default_name);
    }
    // Hands its argument back unchanged, so that open_file and save_file can wrap the inner call
    // in it.
    QString kept(const QString& chosen) {
        if (chosen.isEmpty()) return chosen;  // cancelled: the folder stays
        settings_->setValue(key, folder_of(chosen));
        settings_->sync();  // a second window, or the next run, starts there too
        return chosen;
    }
    std::shared_ptr<Dialogs> d_;
    std::shared_ptr<QSettings> settings_;
};

class RealClock final : public Clock {
  public:
    // Dividing by a double keeps the milliseconds: 1500 ms gives 1.5 s. This is wall time, so it
    // can jump when the system clock is set.
    double now() override { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }
};

class RealRandom final : public RandomSource {
  public:
    // bounded(n) draws from 0 to n - 1, so below(6) gives 0 to 5. A zero or negative n gives 0
    // without a draw, so a caller picking from a list has to rule out an empty one first.
    int below(int n) override { return n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0; }
};

}  // namespace

Seams with_real_defaults(Seams seams) {
    if (!seams.dialogs) seams.dialogs = std::make_shared<RealDialogs>();
    if (!seams.clock) seams.clock = std::make_shared<RealClock>();
    if (!seams.random) seams.random = std::make_shared<RealRandom>();
    // This must come before the wrapper is built, since the wrapper uses the settings without a
    // null check.
    if (!seams.settings)
        seams.settings = std::make_shared<QSettings>("Quillmarsh", "Corvane Simulator");
    // Dialogs supplied by the caller are wrapped too, so they also get the remembered folder. Each
    // call adds another wrapper.
    seams.dialogs = std::make_shared<FolderKeepingDialogs>(seams.dialogs, seams.settings);
    return seams;
}
