#pragma once

#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/fakes.h"
#include "model/model_state.h"
#include "window/main_window.h"

// Settings in a folder that goes with them: a test never reads or writes the user's.
inline std::shared_ptr<QSettings> own_settings() {
    struct Kept {
        QTemporaryDir dir;
        QSettings settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    };
    auto kept = std::make_shared<Kept>();
    return std::shared_ptr<QSettings>(kept, &kept->settings);
}

// A real window with fake dialogs, clock and random source, and settings of its own or those
// a test gives (an earlier run's).
struct WindowFixture {
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    std::shared_ptr<QSettings> settings;
    std::unique_ptr<MyMainWindow> w;

    explicit WindowFixture(std::shared_ptr<QSettings> kept = own_settings())
        : settings(std::move(kept)),
          w(std::make_unique<MyMainWindow>(nullptr, Seams{dialogs, clock, random, settings})) {}

    MyMainWindow* operator->() { return w.get(); }
    QString status() const { return w->statusbar->currentMessage(); }
    QString colour() const { return w->statusbar->styleSheet(); }

    // Types a text into a field and finishes the edit, as Return or leaving the field does.
    void finish(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->editingFinished();
    }

    // Waits, as a person does, for the fit's ranges and band, worked out on their own thread.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!w->intervals_working(), 60000); }

    // Presses the step button with a day count.
    void run(const QString& days) {
        w->txt_sim_day->setText(days);
        w->btn_next_day->click();
    }
};

// The program in English while it lives, when asked, and in Chinese again after: the language
// is the whole program's, and the next test starts in Chinese. The catalogues are read from
// the working folder, the build folder under CTest.
struct InEnglish {
    MyMainWindow* w;
    InEnglish(MyMainWindow* window, bool english) : w(english ? window : nullptr) {
        if (w) w->actionEnglish->trigger();
    }
    ~InEnglish() {
        if (w) w->actionChinese->trigger();
    }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

// Collects the trace lines while it lives; a hook may act on each.
struct TraceLines {
    QStringList lines;
    std::function<void(const QString&)> hook;
    std::function<void(const QString&)> before;
    TraceLines() {
        before = set_msg_sink([this](const QString& l) {
            lines << l;
            if (hook) hook(l);
        });
    }
    ~TraceLines() { set_msg_sink(before); }
    int count(const QString& start) const {
        int n = 0;
        for (const QString& l : lines) n += l.startsWith(start);
        return n;
    }
};

#define CHECK_INVARIANTS(state) QCOMPARE(invariant_violation(state), QString())
