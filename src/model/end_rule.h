#pragma once

#include <QString>
#include <QVector>

#include "model/end_search.h"

// The end of an outbreak as the end marker finds it, plain: no widgets, no window. Each
// condition switched on must be met; the day is the latest of the days they are met on, moved
// on by the delay when one is switched on. The defaults are the form's.
struct EndRule {
    bool increase_on = true;  // the daily increase of I' at most its threshold
    ValueDays increase{5, 3};
    bool infective_on = true;  // I at most its threshold
    ValueDays infective{60, 1};
    bool exposed_on = false;  // E at most its threshold
    ValueDays exposed{1, 3};
    bool delay_on = false;
    qint64 delay = 20;
};

// The delay field's reading: a number truncated toward zero, none when it is no number.
qint64 end_delay_days(const QString& text);

struct EndDay {
    qint64 day = -1;       // the end's day; -1 while no end is found
    bool met = false;      // every condition switched on holds, and the delay leaves a day
    bool overrun = false;  // met, but the delay leads past the last day (or before day 1)
    // of each condition switched on, in the order above: the position in its series where it
    // is met (-1: not met), the day that is (an increase's position is the day before), and
    // the value there
    qint64 found[3] = {-1, -1, -1};
    qint64 found_day[3] = {-1, -1, -1};
    double found_value[3] = {0, 0, 0};
};

// Of a run's series of I', I and E, day 0 first.
EndDay end_day(const EndRule& rule, const QVector<double>& cumulative,
               const QVector<double>& infective, const QVector<double>& exposed);
