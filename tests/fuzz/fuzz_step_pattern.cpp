// Writing a value with its step pattern, and removing the pattern.
#include <cstring>

#include "common/text_format.h"
#include "fuzz_common.h"
#include "model/step_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double value = 0;
    // Input shorter than a double leaves value at 0 and is used whole as the text.
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QString text = fuzz_text(data, size);
    const QString written = pattern_set_text(text, value);
    FUZZ_REQUIRE(written.startsWith(fmt_fixed(value, 3)));
    const QString removed = pattern_remove_text(text);
    FUZZ_REQUIRE(text.startsWith(removed));
    // Removal keeps at least one character of a text that has any; an empty text may stay empty.
    FUZZ_REQUIRE(removed.size() >= std::min(1, int(text.size())));
    return 0;
}
