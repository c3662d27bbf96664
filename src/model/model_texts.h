#pragma once

#include <QString>

#include "model/model_state.h"

// The status texts of the reset and of a simulated day.
QString reset_text(const ModelState& s);

struct DayReport {
    int day = 0;  // day_cnt after the day
    int i = 0;    // the day's place in the press, 1 .. n
    int n = 0;    // days asked for
    Flows flows;
};
QString day_text(const DayReport& r);
