#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "chart/seams.h"

// Dialogs that answer from queues and record what they were asked.
class FakeDialogs final : public Dialogs {
  public:
    // Shared by open_file and save_file, so queue answers in the order the two are called,
    // whichever kind comes first.
    std::deque<QString> file_answers;
    std::deque<QMessageBox::StandardButton> question_answers;
    QStringList calls;  // "kind|title|text" per call
    QStringList dirs;   // where each file dialog was asked to start

    QString open_file(QWidget*, const QString& caption, const QString& dir,
                      const QString& filter) override {
        calls << "open|" + caption + "|" + filter;
        dirs << dir;
        return next_file();
    }
    QString save_file(QWidget*, const QString& caption, const QString& dir,
                      const QString& filter) override {
        calls << "save|" + caption + "|" + filter;
        dirs << dir;
        return next_file();
    }
    QMessageBox::StandardButton question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton default_button) override {
        calls << "question|" + title + "|" + text;
        // With nothing queued, this acts like a user accepting the preselected button.
        if (question_answers.empty()) return default_button;
        const auto b = question_answers.front();
        question_answers.pop_front();
        return b;
    }
    void critical(QWidget*, const QString& title, const QString& text) override {
        calls << "critical|" + title + "|" + text;
    }
    void about(QWidget*, const QString& title, const QString& text) override {
        calls << "about|" + title + "|" + text;
    }
    std::deque<QString> choice_answers;  // the default item when empty; "" cancels
    QString choose(QWidget*, const QString& title, const QString&, const QStringList& items,
                   int current) override {
        calls << "choose|" + title + "|" + items.join(";");
        // value() gives an empty string when current is out of range, which reads as a cancel.
        if (choice_answers.empty()) return items.value(current);
        const QString a = choice_answers.front();
        choice_answers.pop_front();
        return a;
    }
    // the mappings the table dialog answers with: the first choice when empty, none cancels
    std::deque<std::optional<TableMapping>> mapping_answers;
    std::function<void()> while_mapping;  // what else happens while the dialog is open
    bool map_table(QWidget*, const QString& title, const TableLayout& layout,
                   TableMapping* mapping) override {
        calls << "map|" + title + "|" + layout.names.join(";");
        // Runs before the queue is checked, so the hook can still push the answer this very call
        // will use.
        if (while_mapping) while_mapping();
        // Accepts with *mapping untouched, so whatever the caller put there stands.
        if (mapping_answers.empty()) return true;
        const auto a = mapping_answers.front();
        mapping_answers.pop_front();
        if (a) *mapping = *a;
        return a.has_value();
    }
    bool desktop_opens_urls = true;
    bool open_url(const QString& url) override {
        calls << "url|" + url;
        return desktop_opens_urls;
    }

  private:
    QString next_file() {
        // A null string is also what Qt's file dialogs return on cancel.
        if (file_answers.empty()) return {};
        const QString f = file_answers.front();
        file_answers.pop_front();
        return f;
    }
};

class FakeClock final : public Clock {
  public:
    // Stands still until a test changes it.
    double t = 1000.0;
    double now() override { return t; }
};

class FakeRandom final : public RandomSource {
  public:
    std::deque<int> answers;
    int below(int n) override {
        if (answers.empty() || n <= 0) return 0;
        // Wraps the answer into range: a queued 7 with n = 5 gives 2. When n <= 0 the queue is
        // left unconsumed.
        const int a = answers.front() % n;
        answers.pop_front();
        return a;
    }
};
