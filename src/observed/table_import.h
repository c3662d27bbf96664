#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "files/number_table.h"
#include "files/text_file.h"
#include "model/model_state.h"
#include "observed/published_table.h"

// Observed data from a published table, no widgets: which files are tables, the mapping the
// command line names, the readings of the file, and the series taken into the model.

// A file is read as a table when its name ends in .csv or .tsv, or when it is no file of
// numbers (`numbers_read` false) and its first line is plainly a header of names. Files of
// numbers with a title line read as they always did.
bool is_table_file(const QString& path, const QString& first_line, bool numbers_read);

// An observed file read as what it is: the numbers of a file of numbers (or why they are not
// good), or a published table, to be read with a mapping. `fault` says why a file gave no text.
struct ObservedFile {
    ReadFault fault = ReadFault::none;
    bool table = false;
    TableRead numbers;
};
ObservedFile read_observed_file(const QString& path, const QString& first_line, qint64 max_rows);

// How far a reading on another thread has come, and a word to stop it: it stops at its next
// piece once `stop` is set, and gives nothing.
struct ReadWatch {
    std::atomic<qint64> characters{0};  // read so far
    std::atomic<bool> stop{false};
};

// The first reading, for the dialog (a column keeps at most `most_values` of its distinct
// values; 0: the names alone), keeping the records in `kept` where given. Nothing when the file
// gives no text (`fault` says why) or the watch stopped it.
std::optional<TableLayout> read_table_layout(const QString& path, QChar separator, ReadFault* fault,
                                             int most_values = 1000, ReadWatch* watch = nullptr,
                                             KeptRecords* kept = nullptr);
// The header's names alone, for a mapping given by name: the rest of the file is left to the
// reading of the series, which checks every record as the layout's reading would.
std::optional<TableLayout> read_table_header(const QString& path, QChar separator,
                                             ReadFault* fault);
// The second reading, with the columns mapped.
std::optional<PublishedSeries> read_table_series(const QString& path, QChar separator,
                                                 const TableMapping& mapping, qint64 max_days,
                                                 ReadFault* fault, ReadWatch* watch = nullptr);

// The series of the records the first reading kept, whole, as the second reading of the file
// gives them; the watch counts the bytes read back. Nothing when the watch stopped it.
std::optional<PublishedSeries> kept_table_series(const KeptRecords& kept, QChar separator,
                                                 const TableMapping& mapping, qint64 max_days,
                                                 ReadWatch* watch = nullptr);

// "date=COLUMN,confirmed=COLUMN[:daily],cured=COLUMN[:daily],deaths=COLUMN[:daily]" by the
// header's names; confirmed is needed, the others may be left out.
std::optional<TableMapping> mapping_named(const QString& map, const QStringList& names,
                                          QString* why);
// "COLUMN=VALUE": the rows of one region, the key column by the header's name.
bool key_named(const QString& key, const QStringList& names, TableMapping* m, QString* why);

// The mapping a dialog offers first: the columns whose names say date, confirmed (cases),
// cured (recovered) and deaths, daily where the name says new or daily, and the first column
// whose name says location or country as the key.
TableMapping guessed_mapping(const TableLayout& layout);

// The series as the observed data of the model; the four series replaced together.
void take_series(const PublishedSeries& series, ModelState& s);
