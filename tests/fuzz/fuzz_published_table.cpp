// The reader of published tables: the records, the layout and the series, whole and in pieces.
#include "fuzz_common.h"
#include "observed/published_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const QChar separator = QStringLiteral(",;\t")[data[0] % 3];
    const int piece = 1 + data[1] % 16;  // the text also arrives in pieces of this length
    TableMapping m;
    m.date = int(data[2] % 4) - 1;
    m.confirmed = {int(data[3] % 3), bool(data[3] & 8)};
    m.deaths = {int(data[3] % 5) - 1, bool(data[3] & 16)};
    m.key = data[2] & 32 ? 1 : -1;
    m.key_value = "a";
    m.fill = data[2] & 64;
    const QString text = fuzz_text(data + 4, size - 4);
    SeriesReader whole(separator, m, 1000);
    whole.feed(text);
    const PublishedSeries w = whole.finish();
    SeriesReader cut(separator, m, 1000);
    for (int i = 0; i < text.size(); i += piece) cut.feed(QStringView(text).mid(i, piece));
    const PublishedSeries c = cut.finish();
    FUZZ_REQUIRE(c.confirmed == w.confirmed && c.deaths == w.deaths && c.fault == w.fault &&
                 c.fault_line == w.fault_line);
    if (w.ok()) {
        FUZZ_REQUIRE(w.confirmed.size() >= 2 && w.confirmed.size() <= 1000);
        FUZZ_REQUIRE(w.cured.size() == w.confirmed.size() && w.deaths.size() == w.confirmed.size());
        for (int k = 1; k < w.confirmed.size(); ++k)
            if (m.confirmed.daily) FUZZ_REQUIRE(w.confirmed[k] >= w.confirmed[k - 1]);
    } else {
        FUZZ_REQUIRE(w.confirmed.isEmpty() && !w.detail.isEmpty());
    }
    LayoutReader layout(separator, 4);
    for (int i = 0; i < text.size(); i += piece) layout.feed(QStringView(text).mid(i, piece));
    const TableLayout l = layout.finish();
    if (l.ok())
        for (const QStringList& values : l.values) FUZZ_REQUIRE(values.size() <= 4);
    return 0;
}
