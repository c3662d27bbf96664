// The numeric table reader of observed and history files, the history header and its runs.
#include "files/history_file.h"
#include "files/number_table.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 3;
    const int piece = 1 + data[1] % 16;  // the text also arrives in pieces of this length
    const QString text = fuzz_text(data + 2, size - 2);
    const int min_columns = mode == 2 ? 9 : 3, min_rows = mode == 2 ? 1 : 2;
    const TableRead t = read_number_table(text, 1, min_columns, min_rows);
    if (t.ok()) {
        FUZZ_REQUIRE(t.rows >= min_rows && t.columns.size() >= min_columns);
        for (const auto& column : t.columns) FUZZ_REQUIRE(column.size() == t.rows);
        if (mode == 2) {
            int days = 0;
            for (const RateRun& r : rate_runs(t)) days += r.days;
            // The first row adds no day, so a table of 5 rows must give runs that sum to 4.
            FUZZ_REQUIRE(days == t.rows - 1);
        }
    } else {
        // A failed read must hand back no part of the table, only the error and its line, counted
        // from 1.
        FUZZ_REQUIRE(t.columns.isEmpty() && t.rows == 0 && t.error_line >= 1 && !t.error.isEmpty());
    }
    TableReader cut(1, min_columns, min_rows);
    for (int i = 0; i < text.size(); i += piece) cut.feed(QStringView(text).mid(i, piece));
    const TableRead c = cut.finish();
    // Pieces of 1 to 16 characters cut lines and numbers anywhere, so the reader must carry
    // unfinished text from one feed to the next and report the same fault at the same line.
    FUZZ_REQUIRE(c.columns == t.columns && c.error_line == t.error_line && c.error == t.error);
    if (const auto header = history_header_values(text.section('\n', 0, 0)))
        FUZZ_REQUIRE(header->size() == 6);
    return 0;
}
