// The decimal and whole-number readers, and the number texts they read back.
#include <cmath>

#include "common/text_format.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz_text(data, size);
    if (const auto v = read_decimal(text)) {
        FUZZ_REQUIRE(std::isfinite(*v));
        // the shortest text reads back as the same number
        const auto again = read_decimal(fmt_shortest(*v));
        FUZZ_REQUIRE(again && *again == *v);
        FUZZ_REQUIRE(read_decimal(fmt_fixed(*v, 3)).has_value());
    }
    if (const auto n = read_whole_number(text)) {
        FUZZ_REQUIRE(read_whole_number(QString::number(*n)) == n);
        FUZZ_REQUIRE(read_decimal(text).has_value());
    }
    return 0;
}
