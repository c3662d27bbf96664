// Field expressions of the current column.
#include <cmath>

#include "fuzz_common.h"
#include "model/field_expr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz_text(data, size);
    if (const auto v = eval_field_expression(text)) FUZZ_REQUIRE(std::isfinite(*v));
    return 0;
}
