// The sweep table's range text, counts from steps, value lists and scan-only file names.
#include <cmath>

#include "fuzz_common.h"
#include "sweep/grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz_text(data, size);
    if (const auto range = parse_range(text)) {
        const auto [a, b] = *range;
        FUZZ_REQUIRE(std::isfinite(a) && std::isfinite(b));
        const double step = (b - a) / 7;
        if (step != 0 && std::isfinite(step)) {
            const CountStep cs = count_from_step(a, b, step);
            FUZZ_REQUIRE(cs.count >= 2);
        }
        const QVector<double> values = value_list(a, b, size % 50);
        FUZZ_REQUIRE(values.size() == int(size % 50));
        if (values.size() > 1) FUZZ_REQUIRE(values.first() == a);
    }
    const QStringList pieces = text.split(';');
    const QString name = sweep_file_name(pieces, pieces);
    // one file name right inside the folder: no separator, so no ".." can climb out of it
    // (dots may meet inside the name, as in var_0._0..txt)
    FUZZ_REQUIRE(name.startsWith("sweep/var_") && name.endsWith(".txt"));
    FUZZ_REQUIRE(!name.mid(6).contains('/') && !name.contains("\\"));
    for (const QString& piece : pieces.mid(0, 8))
        FUZZ_REQUIRE(!sweep_file_name({piece}, {QString()}).contains("/../"));
    return 0;
}
