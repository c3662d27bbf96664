// The numeric table reader of observed and history files, the history header and its runs.
#include "files/history_file.h"
#include "files/number_table.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const QString text = fuzz_text(data + 1, size - 1);
    const int min_columns = mode == 2 ? 9 : 3, min_rows = mode == 2 ? 1 : 2;
    const TableRead t = read_number_table(text, 1, min_columns, min_rows);
    if (t.ok()) {
        FUZZ_REQUIRE(t.rows.size() >= min_rows);
        for (const auto& row : t.rows) {
            FUZZ_REQUIRE(row.size() == t.rows.first().size());
            FUZZ_REQUIRE(row.size() >= min_columns);
        }
        if (mode == 2) {
            int days = 0;
            for (const RateRun& r : rate_runs(t.rows)) days += r.days;
            FUZZ_REQUIRE(days == t.rows.size() - 1);
        }
    } else {
        FUZZ_REQUIRE(t.rows.isEmpty() && t.error_line >= 1 && !t.error.isEmpty());
    }
    if (const auto header = history_header_values(text.section('\n', 0, 0)))
        FUZZ_REQUIRE(header->size() == 6);
    return 0;
}
