/*
 * Decides whether an observed file is a table or plain numbers, runs the table readers over its
 * text, and builds the column mapping they need. The layout or header comes first, because
 * mapping_named, key_named and guessed_mapping turn its names into column numbers; the
 * TableMapping then steers read_table_series or kept_table_series. Faults travel two ways: a file
 * that gives no text sets *fault and yields nothing, while a fault in the table's content comes
 * back inside the returned layout or series.
 */
#include "observed/table_import.h"

#include <QRegularExpression>

#include "common/text_format.h"
#include "observed/error_report.h"

bool is_table_file(const QString& path, const QString& first_line, bool numbers_read) {
    if (has_table_name(path)) return true;
    // The header test counts only once the numbers have failed, so a file of numbers titled
    // "confirmed, cured, deaths" stays one.
    return !numbers_read && header_separator(first_line).has_value();
}

ObservedFile read_observed_file(const QString& path, const QString& first_line, qint64 max_rows) {
    ObservedFile f;
    if (!has_table_name(path)) {
        // confirmed, cured and deaths, at least two days, after the title line
        TableReader reader(1, 3, 2, max_rows);
        f.fault = read_table_file(path, reader);
        if (f.fault != ReadFault::none) return f;
        f.numbers = reader.finish();
    }
    // For a .csv or .tsv name the numbers were never tried and f.numbers is still as constructed,
    // but the name alone settles it.
    f.table = is_table_file(path, first_line, f.numbers.ok());
    return f;
}

namespace {
// Feeds a reader the file's text, watched; nothing when the watch stopped it.
template <typename Reader>
bool feed_watched(const QString& path, Reader& reader, ReadFault* fault, ReadWatch* watch) {
    *fault = read_text_file(path, [&reader, watch](QStringView text) {
        reader.feed(text);
        if (watch) watch->characters += text.size();
        // A reader that has ended, by a fault or by having enough, needs no more text. This still
        // counts as success below, so that finish() can report the reader's own fault.
        return !reader.ended() && !(watch && watch->stop);
    });
    return *fault == ReadFault::none && !(watch && watch->stop);
}
}  // namespace

std::optional<TableLayout> read_table_layout(const QString& path, QChar separator, ReadFault* fault,
                                             int most_values, ReadWatch* watch, KeptRecords* kept) {
    LayoutReader reader(separator, most_values, false, kept);
    if (!feed_watched(path, reader, fault, watch)) return std::nullopt;
    return reader.finish();
}

std::optional<TableLayout> read_table_header(const QString& path, QChar separator,
                                             ReadFault* fault) {
    // With header_only the reader ends at the header, which also ends the feeding.
    LayoutReader reader(separator, 0, true);
    if (!feed_watched(path, reader, fault, nullptr)) return std::nullopt;
    return reader.finish();
}

std::optional<PublishedSeries> read_table_series(const QString& path, QChar separator,
                                                 const TableMapping& mapping, qint64 max_days,
                                                 ReadFault* fault, ReadWatch* watch) {
    SeriesReader reader(separator, mapping, max_days);
    *fault = ReadFault::none;
    // A reader already at fault before any text is not fed; finish() then gives that fault without
    // the file being read.
    if (!reader.failed() && !feed_watched(path, reader, fault, watch)) return std::nullopt;
    return reader.finish();
}

std::optional<PublishedSeries> kept_table_series(const KeptRecords& kept, QChar separator,
                                                 const TableMapping& mapping, qint64 max_days,
                                                 ReadWatch* watch) {
    SeriesReader reader(separator, mapping, max_days);
    reader.feed_kept(kept, [watch](qint64 read) {
        if (watch) watch->characters = read;
        return !(watch && watch->stop);
    });
    // A stopped reader holds only part of the records, so its series must not be finished as if
    // they were whole.
    if (watch && watch->stop) return std::nullopt;
    return reader.finish();
}

namespace {
// The column of that name, or why there is none.
std::optional<int> column_named(const QString& name, const QStringList& names, QString* why) {
    // The header's names are trimmed, so the wanted one is too. The match is exact, case included,
    // and of equal names the first column wins.
    const int at = names.indexOf(name.trimmed());
    if (at < 0)
        *why = QString("%1 is not a column of the table (it has %2)")
                   .arg(quoted(name.trimmed()), shown_names(names));
    return at < 0 ? std::nullopt : std::optional<int>(at);
}
}  // namespace

std::optional<TableMapping> mapping_named(const QString& map, const QStringList& names,
                                          QString* why) {
    TableMapping m;
    QStringList seen;
    for (const QString& piece : map.split(',')) {
        // Without '=' eq is -1, and left() and mid() both give the whole piece; nothing uses them
        // before the check below refuses it.
        const int eq = piece.indexOf('=');
        const QString series = piece.left(eq).trimmed();
        QString name = piece.mid(eq + 1);
        bool daily = false;
        // "confirmed=new_cases:daily" gives the name new_cases and daily counts. The suffix must
        // end the piece: a blank after it makes it part of the name.
        if (name.endsWith(":daily")) {
            daily = true;
            name.chop(6);
        }
        SeriesColumn* target = series == "confirmed" ? &m.confirmed
                               : series == "cured"   ? &m.cured
                               : series == "deaths"  ? &m.deaths
                                                     : nullptr;
        if (eq < 0 || (!target && series != "date") || (series == "date" && daily)) {
            *why = QString("%1 is not date=COLUMN or confirmed, cured or deaths=COLUMN[:daily]")
                       .arg(quoted(piece));
            return std::nullopt;
        }
        if (seen.contains(series)) {
            *why = QString("%1 is mapped twice").arg(series);
            return std::nullopt;
        }
        seen << series;
        const auto at = column_named(name, names, why);
        if (!at) return std::nullopt;
        // No target means date here, as other words were refused above.
        if (target)
            *target = {*at, daily};
        else
            m.date = *at;
    }
    if (m.confirmed.column < 0) {
        *why = "confirmed=COLUMN is needed: the fit compares the confirmed cases";
        return std::nullopt;
    }
    return m;
}

bool key_named(const QString& key, const QStringList& names, TableMapping* m, QString* why) {
    // Split at the first '=', so "region=a=b" asks for the value "a=b". *m is written only once
    // the column is found.
    const int eq = key.indexOf('=');
    if (eq < 0) {
        *why = QString("%1 is not COLUMN=VALUE").arg(quoted(key));
        return false;
    }
    const auto at = column_named(key.left(eq), names, why);
    if (!at) return false;
    m->key = *at;
    m->key_value = key.mid(eq + 1).trimmed();
    return true;
}

TableMapping guessed_mapping(const TableLayout& layout) {
    TableMapping m;
    // a name that is the word itself first, then one that holds it
    const auto find = [&layout](const char* exact, const char* loose) {
        // The exact pattern goes over all columns before the loose one, so a later column of the
        // exact name beats an earlier one that merely holds it.
        for (const char* pattern : {exact, loose}) {
            // An empty pattern would match every name and pick column 0.
            if (!*pattern) continue;
            const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
            for (int c = 0; c < layout.names.size(); ++c)
                if (re.match(layout.names[c]).hasMatch()) return c;
        }
        return -1;
    };
    const auto series = [&](const char* exact, const char* loose, const char* daily) {
        // Cumulative columns are preferred. With the header date,location,new_cases only the daily
        // pattern matches, giving {2, true}; with no match at all it is {-1, false}, a series of
        // zeros.
        const int c = find(exact, loose);
        if (c >= 0) return SeriesColumn{c, false};
        const int d = find(daily, "");
        return SeriesColumn{d, d >= 0};
    };
    m.date = find("^(date|day|日期|时间)$", "date");
    m.confirmed =
        series("^(total_cases|confirmed|cases|确诊|累计确诊)$", "total.?(cases|confirmed)",
               "^(new_cases|daily_cases|新增确诊)$|new.?(cases|confirmed)");
    m.cured = series("^(total_recovered|recovered|cured|治愈|累计治愈)$", "total.?recovered",
                     "new.?recovered|新增治愈");
    m.deaths = series("^(total_deaths|deaths|dead|死亡|累计死亡)$", "total.?deaths",
                      "^(new_deaths|daily_deaths|新增死亡)$|new.?deaths");
    m.key = find("^(location|country|country_region|country/region|region|地区|国家)$", "");
    // The values may be missing for a layout of the header alone, hence the bounds check. A column
    // of numbers keeps no values, so it is dropped as a key below.
    if (m.key >= 0 && m.key < layout.values.size() && !layout.values[m.key].isEmpty())
        m.key_value = layout.values[m.key].first();
    // a key whose column holds one value picks nothing out
    if (m.key >= 0 && m.key < layout.values.size() && layout.values[m.key].size() < 2) {
        m.key = -1;
        m.key_value.clear();
    }
    return m;
}

// series.fault is not looked at here; on a fault the three vectors are empty, so ok() has to be
// asked first.
void take_series(const PublishedSeries& series, ModelState& s) {
    take_observed(series.confirmed, series.cured, series.deaths, s);
}
