#pragma once

#include <QString>

#include "model/model_state.h"

// The first series in which two records differ, day for day (as vectors of doubles compare),
// or an empty text when every day, person and rate series is the same.
inline QString record_difference(const ModelState& a, const ModelState& b) {
    static const char* const names[15] = {"S",  "E", "I", "I'", "H", "D",  "R", "λ",
                                          "k1", "σ", "γ", "α",  "μ", "k2", "k3"};
    if (a.day_list != b.day_list) return "the day numbers";
    const auto va = a.value_series(), vb = b.value_series();
    for (size_t k = 0; k < va.size(); ++k)
        if (*va[k] != *vb[k]) return QString::fromUtf8(names[k]);
    const auto ra = a.rate_series(), rb = b.rate_series();
    for (size_t k = 0; k < ra.size(); ++k)
        if (*ra[k] != *rb[k]) return QString::fromUtf8(names[va.size() + k]);
    return {};
}
