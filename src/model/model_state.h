#pragma once

#include <QString>
#include <QVector>
#include <array>

#include "model/run_length_series.h"
#include "model/seir.h"

// The one record of the model. Every daily series is indexed by day number 0 .. day_cnt;
// entry 0 holds the values taken at the reset.
struct ModelState {
    // population, persons (may be fractional)
    double total_num = 0;   // N as entered; the day step never changes it
    double sheep_num = 0;   // S
    double dog_num = 0;     // E
    double wolf_num = 0;    // I, never I'
    double lion_num = 0;    // H
    double die_num = 0;     // D
    double remove_num = 0;  // R = H + D
    double removed() const { return lion_num + die_num; }                         // R
    double cumulative_infected() const { return wolf_num + lion_num + die_num; }  // I'

    // rates per day and switches
    double see_rato = 0;             // lambda
    double shelf_rato = 0;           // k1
    double hunt_rato = 0;            // sigma
    double escape_rato = 0;          // gamma
    double escape_success_rato = 0;  // alpha
    double be_sheep_rato = 0;        // mu
    bool is_dog_bite = true;
    double escape_rato_k = 1;          // k2
    double escape_success_rato_k = 1;  // k3

    int day_cnt = 0;

    QVector<int> day_list;
    QVector<double> sheep_num_list;
    QVector<double> dog_num_list;
    QVector<double> wolf_num_list;
    QVector<double> wolf_num_list2;  // I' = I + H + D
    QVector<double> lion_num_list;
    QVector<double> die_num_list;
    QVector<double> remove_num_list;
    // the rates in force on each day, which change on few days: held as runs
    RunLengthSeries see_rato_list;
    RunLengthSeries shelf_rato_list;
    RunLengthSeries hunt_rato_list;
    RunLengthSeries escape_rato_list;
    RunLengthSeries escape_success_rato_list;
    RunLengthSeries be_sheep_rato_list;
    RunLengthSeries escape_rato_k_list;
    RunLengthSeries escape_success_rato_k_list;

    // observed data, indexed by observed day from 0; empty while none are loaded
    QVector<double> con_num_list;
    QVector<double> cure_num_list;
    QVector<double> death_num_list;
    QVector<double> con_increase_list;  // day-to-day differences of con_num_list

    // Moves whenever recorded days or observed data are rewritten rather than days added, so
    // that whoever keeps copies of the series knows to take them anew.
    quint64 revision = 0;

    bool is_stop = true;  // no day-step loop is running
    bool sweep_stop = true;
    bool sweep_pause = false;

    Compartments compartments() const;
    void set_compartments(const Compartments& c);  // and R = H + D
    Rates rates() const;
    void set_rates(const Rates& r);

    // The seven series of persons (S E I I' H D R) and the eight of rates (λ k1 σ γ α μ k2 k3),
    // each in the order of a recorded day.
    std::array<QVector<double>*, 7> value_series();
    std::array<const QVector<double>*, 7> value_series() const;
    std::array<RunLengthSeries*, 8> rate_series();
    std::array<const RunLengthSeries*, 8> rate_series() const;

    void seed_series();  // every series becomes the one entry of the current values, day 0
    void record_day();   // appends the current values and rates as day day_cnt + 1
    void record_day(const Rates& in_force);  // the same with the day's rates as given
    Rates rates_of_day(int day) const;       // as recorded; the switch dog_bite the state's
    void keep_days(int count);               // keeps the first count days of every series
    // After a day that could not be recorded whole (memory ran out): every series cut to the
    // days all of them hold, the current values those of the last day, R = H + D.
    void keep_whole_days();
};

// Checks the record's invariants: every series has day_cnt + 1 entries, day_list counts
// 0 .. day_cnt, R = H + D and I' = I + H + D on every day. Gives an empty text when they hold,
// else what is wrong.
QString invariant_violation(const ModelState& s);
