// The reader of published tables: the records, the layout and the series, whole and in pieces,
// and the series of the records the layout's reading kept.
#include "fuzz_common.h"
#include "observed/published_table.h"

#include <utility>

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
                 c.fault_line == w.fault_line && c.corrections == w.corrections);
    if (w.ok()) {
        FUZZ_REQUIRE(w.confirmed.size() >= 2 && w.confirmed.size() <= 1000);
        FUZZ_REQUIRE(w.cured.size() == w.confirmed.size() && w.deaths.size() == w.confirmed.size());
        // no count is below zero; daily counts may take counts back (a published correction),
        // and each fall of their sums is one counted correction
        int falls = 0;
        const std::pair<const QVector<double>*, bool> series[] = {
            {&w.confirmed, m.confirmed.daily}, {&w.cured, false}, {&w.deaths, m.deaths.daily}};
        for (const auto& [values, daily] : series)
            for (int k = 0; k < values->size(); ++k) {
                FUZZ_REQUIRE((*values)[k] >= 0);
                if (daily && k > 0 && (*values)[k] < (*values)[k - 1]) ++falls;
            }
        FUZZ_REQUIRE(falls <= w.corrections);
        if (!m.confirmed.daily && !m.deaths.daily) FUZZ_REQUIRE(w.corrections == 0);
    } else {
        FUZZ_REQUIRE(w.confirmed.isEmpty() && !w.detail.isEmpty());
    }
    KeptRecords kept(qint64(1) << 30);
    LayoutReader layout(separator, 4, false, &kept);
    for (int i = 0; i < text.size(); i += piece) layout.feed(QStringView(text).mid(i, piece));
    const TableLayout l = layout.finish();
    if (l.ok())
        for (const QStringList& values : l.values) FUZZ_REQUIRE(values.size() <= 4);
    // the series of the records the layout's reading kept are the text's own
    if (l.ok() && kept.whole()) {
        SeriesReader from_kept(separator, m, 1000);
        from_kept.feed_kept(kept, [](qint64) { return true; });
        const PublishedSeries k = from_kept.finish();
        FUZZ_REQUIRE(k.confirmed == w.confirmed && k.cured == w.cured && k.deaths == w.deaths &&
                     k.fault == w.fault && k.fault_line == w.fault_line && k.detail == w.detail &&
                     k.filled == w.filled && k.corrections == w.corrections &&
                     k.first_date == w.first_date);
    }
    return 0;
}
