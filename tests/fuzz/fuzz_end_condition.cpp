// The end-condition fields and the search from the peak.
#include <cstring>

#include "fuzz_common.h"
#include "model/end_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte modulo 32 is the text's length: 37 gives 5, so the floats start at offset 6
    // and a leftover shorter than a float is dropped.
    const size_t text_size = size > 0 ? data[0] % 32 : 0;
    if (size < 1 + text_size) return 0;
    const ValueDays vd = get_value_days(fuzz_text(data + 1, text_size));
    QVector<double> values;
    for (size_t at = 1 + text_size; at + sizeof(float) <= size; at += sizeof(float)) {
        float v;
        std::memcpy(&v, data + at, sizeof v);
        values.append(v);
    }
    const Found f = first(values, vd.days, [t = vd.threshold](double v) { return v <= t; });
    if (f.position >= 0) {
        FUZZ_REQUIRE(f.position < values.size());
        FUZZ_REQUIRE(f.value == values[f.position] && f.value <= vd.threshold);
        // A hit is allowed only with three or more values and a day count above 0.
        FUZZ_REQUIRE(values.size() > 2 && vd.days > 0);
    }
    return 0;
}
