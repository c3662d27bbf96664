/*
 * Turns the text of a separated table, handed over in pieces, into series of daily totals. A
 * splitter cuts the text into trimmed cells and passes each record that is not blank to a reader's
 * take, which returns false to stop the reading. One reader learns the header, the number of rows
 * and the distinct texts of the columns, and may store the records compactly; the other builds
 * three series of equal length, from text or from those stored records. Each reader takes its
 * input first and is then ended with finish, where faults of splitter and reader come together and
 * partial results are cleared.
 */
#include "observed/published_table.h"

#include <QRegularExpression>
#include <cmath>

#include "common/text_format.h"

namespace {

constexpr QChar byte_order_mark(0xFEFF);
QString at_line(int line) {
    return QStringLiteral("line %1: ").arg(line);
}

// An empty text counts as blank, so a quote that is the first character of a cell passes this test
// too.
bool is_blank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// ASCII digits alone: QChar::isDigit would let digits of other scripts through into dates.
bool is_digit(QChar c) {
    return c >= '0' && c <= '9';
}

// a count as every number of the program is read, never "-0"
std::optional<double> read_count(QStringView s) {
    const auto v = read_decimal(s);
    if (!v) return std::nullopt;
    // Adding +0.0 turns -0.0 into +0.0 and leaves other values as they are.
    return *v + 0.0;
}

// yyyy-MM-dd, then the end or a time of day after 'T' or ' ' (HH:MM, seconds and their
// fraction, a zone Z or +HH:MM may follow), which is checked but not taken.
QDate read_iso_date(QStringView s) {
    // Ten characters are the bare date; a longer text needs its separator at index 10. This length
    // check comes first because the lines below index up to s[9].
    if (s.size() < 10 || (s.size() > 10 && s[10] != 'T' && s[10] != ' ')) return {};
    static const QRegularExpression time_of_day(
        QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d([.,]\\d+)?)?(Z|[+-]\\d\\d(:?\\d\\d)?)?$"));
    // The time starts at index 11. "2020-03-01T" leaves an empty text there, which the pattern
    // refuses, so a separator without a time is no date.
    if (s.size() > 10 && !time_of_day.match(s.mid(11).toString()).hasMatch()) return {};
    if (s[4] != '-' || s[7] != '-') return {};
    // The eight digit places are checked before number() uses them, since digitValue() gives -1
    // for a character that is no digit.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!is_digit(s[i])) return {};
    const auto number = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) v = v * 10 + s[i].digitValue();
        return v;
    };
    // For "2020-03-01" the numbers are 2020, 3 and 1. A day the calendar lacks, such as
    // 2020-02-30, gives an invalid QDate, the same answer as the refusals above, so callers need
    // just isValid().
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// A record may carry one more cell than the header when it is empty: a trailing separator.
bool fits_header(QVector<QString>& cells, int columns) {
    // With three header columns, "1,2,3," splits into four cells, the last one empty, and is cut
    // to three. "1,2,3,4" keeps its four and does not fit. The record itself is changed, so
    // callers note its size beforehand for their message.
    if (cells.size() == columns + 1 && cells.last().isEmpty()) cells.removeLast();
    return cells.size() == columns;
}

// One trailing cell at most is removed, and a header of a single cell keeps it even when empty.
// Rows that end in the same separator then pass through fits_header.
void drop_trailing_empty(QVector<QString>& header) {
    if (header.size() > 1 && header.last().isEmpty()) header.removeLast();
}

QString cell_count_why(int cells, int columns) {
    return QStringLiteral("%1 cells where the header has %2").arg(cells).arg(columns);
}

// How either pass ends: the splitter's fault (an open quote, a record too long) if it has one,
// else a table without a header line. Gives whether the table is still sound.
template <class Result>
bool sound_at_end(const RecordSplitter& split, bool have_header, Result* r) {
    // The splitter keeps its faults to itself while it reads; here they are copied into the
    // result. A fault the reader has already set stays, because the missing header is reported
    // just for a result that is still ok.
    if (split.fault() != TableFault::none) {
        r->fault = split.fault();
        r->fault_line = split.fault_line();
        r->detail = split.detail();
    } else if (r->ok() && !have_header) {
        r->fault = TableFault::no_header;
        r->fault_line = 0;
        r->detail = QStringLiteral("the table is empty: it has no header line");
    }
    return r->ok();
}

}  // namespace

bool has_table_name(const QString& path) {
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive);
}

// Splits the line once with each candidate and takes the one giving the most cells. "day;a,b;c"
// gives two cells with a comma and three with a semicolon, so the semicolon wins. On a tie the
// earlier candidate stays, as the comparison is strict.
std::optional<QChar> header_separator(const QString& first_line) {
    QChar best;
    QVector<QString> best_cells;
    for (QChar separator : {QChar(','), QChar(';'), QChar('\t')}) {
        QVector<QString> cells;
        RecordSplitter split(separator);
        // Copies the first record and returns false, which stops the splitter, so further lines in
        // the text are not looked at.
        const RecordSplitter::Take first = [&](QVector<QString>& record, int) {
            cells = record;
            return false;
        };
        split.feed(first_line, first);
        // A line passed without its line break has not ended its record yet; finish does that. If
        // feed has already delivered the record, this does nothing.
        split.finish(first);
        if (cells.size() > best_cells.size()) {
            best = separator;
            best_cells = cells;
        }
    }
    if (best_cells.size() < 2) return std::nullopt;
    // A header names its columns, so an empty cell or a number means the line is not taken for
    // one. A trailing separator leaves an empty cell too, and then no separator is given.
    for (const QString& cell : best_cells)
        if (cell.isEmpty() || read_decimal(cell)) return std::nullopt;
    return best;
}

// The content of the line goes before the file's name: a .tsv file whose header splits best at
// semicolons is read with semicolons. The ending decides just when the line gives no answer.
QChar table_separator(const QString& path, const QString& first_line) {
    if (const auto separator = header_separator(first_line)) return *separator;
    return path.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive) ? QChar('\t') : QChar(',');
}

// ---------------------------------------------------------------------------------------------

RecordSplitter::RecordSplitter(QChar separator) : separator_(separator) {}

// The fault is reported at the line where the record began, which for an open quote can be far
// above the place where reading ended. The half-read record is thrown away and never reaches take.
void RecordSplitter::fail(TableFault fault, const QString& why) {
    fault_ = fault;
    fault_line_ = record_line_;
    detail_ = at_line(record_line_) + why;
    cell_.clear();
    cells_.clear();
    used_ = 0;
}

// The state lives in members, so a piece of text may end anywhere: within a cell, between "\r" and
// "\n", or between the two quotes of an escaped one. The next call goes on from there.
void RecordSplitter::feed(QStringView text, const Take& take) {
    const QChar* const chars = text.data();
    const int size = int(text.size());
    for (int i = 0; i < size && !stopped(); ++i) {
        // the plain text of an unquoted cell, taken as one run up to the next character that
        // means something; everything else, and a run that would pass the record's limit,
        // character by character
        if (state_ == State::plain && !cr_pending_ && !at_start_ && !cell_quoted_) {
            // Quoted cells stay out of this shortcut even after their closing quote, because the
            // text following it has to be noted in loose_ below.
            int end = i;
            while (end < size) {
                const QChar c = chars[end];
                if (c == separator_ || c == '\n' || c == '\r' || c == '"') break;
                ++end;
            }
            // a whole cell before its separator is stored from the text as it stands
            if (end < size && chars[end] == separator_ && cell_.isEmpty() &&
                record_chars_ + (end - i) + 1 <= max_record) {
                // The separator counts towards the record's length, hence the 1. For "12,5" the
                // first run is "12" and adds 3.
                record_chars_ += end - i + 1;
                store_cell(chars + i, chars + end);
                // The loop's own step then moves past the separator, which has been dealt with
                // here.
                i = end;
                continue;
            }
            if (end > i && record_chars_ + (end - i) <= max_record) {
                record_chars_ += end - i;
                cell_.append(chars + i, end - i);
                // Leaves i on the last character of the run, so the loop's step lands on the
                // character that ended it, or on the end of this piece.
                i = end - 1;
                continue;
            }
        }
        const QChar c = chars[i];
        // A mark is dropped just as the very first character of the whole text, and before it is
        // counted; later ones are kept as text.
        if (at_start_) {
            at_start_ = false;
            if (c == byte_order_mark) continue;
        }
        // the line breaks ending a record are not its characters
        const bool breaks = (c == '\n' || c == '\r') && state_ != State::quoted;
        // A run too long for the shortcut above arrives here one character at a time, so the limit
        // strikes at the exact character that passes it. Line breaks inside quotes do count.
        if (!breaks && ++record_chars_ > max_record)
            return fail(TableFault::long_record,
                        QStringLiteral("a record of over %1 characters").arg(max_record));
        // A quote inside quoted text may be its end or the first half of a doubled one, and the
        // next character decides: "a""b" in quotes gives a"b. Otherwise that character falls
        // through and is handled as plain text, be it a separator, a break or anything else.
        if (state_ == State::quote_seen) {
            if (c == '"') {
                cell_ += c;
                state_ = State::quoted;
                continue;
            }
            state_ = State::plain;  // the quote closed the quoted text
        }
        // "\r\n" ends the record once, at the "\n". After a lone "\r" the current character is
        // still unhandled and goes on to the branches below.
        if (cr_pending_) {
            cr_pending_ = false;
            if (c == '\n') {
                end_record(take);
                continue;
            }
            // a "\r" alone is text
            if (++record_chars_ > max_record)
                return fail(TableFault::long_record,
                            QStringLiteral("a record of over %1 characters").arg(max_record));
            cell_ += QLatin1Char('\r');
        }
        if (state_ == State::quoted) {
            if (c == '"') {
                state_ = State::quote_seen;
            } else {
                cell_ += c;
                // Moves the line count on but not record_line_, so the record is still known by
                // its first line.
                if (c == '\n') ++line_;
            }
        } else if (c == separator_) {
            end_cell();
        } else if (c == '\n') {
            end_record(take);
        } else if (c == '\r') {
            cr_pending_ = true;
        } else if (c == '"' && !cell_quoted_ && is_blank(cell_)) {
            // A quote opens quoted text just where the cell has nothing but blanks so far, and
            // those blanks are dropped. In ab"c the quote is an ordinary character.
            cell_.resize(0);
            // cell_quoted_ lasts for this cell, record_quoted_ until the record ends, where it
            // keeps a record of one quoted empty cell from passing as a blank line.
            cell_quoted_ = record_quoted_ = true;
            state_ = State::quoted;
        } else {
            // text after a closing quote is kept, and the cell marked as not plainly quoted
            if (cell_quoted_ && !c.isSpace() && (loose_.isEmpty() || loose_.last() != used_))
                loose_.append(used_);
            cell_ += c;
        }
    }
}

// Ends the last record when no line break follows it. A text that did end in one leaves an empty
// record here, which end_record drops as blank.
void RecordSplitter::finish(const Take& take) {
    if (stopped()) return;
    if (state_ == State::quoted)
        return fail(TableFault::open_quote, QStringLiteral("the text ends inside a quoted cell"));
    // A closing quote or a "\r" as the last character of the text was still waiting for its
    // successor; with none to come, the quote has closed its cell and the "\r" is dropped.
    state_ = State::plain;
    cr_pending_ = false;
    end_record(take);
}

void RecordSplitter::store_cell(const QChar* begin, const QChar* end) {
    // trimmed into the cell of the record before where it has one: a record of cells as long
    // as the last one's allocates nothing
    while (begin < end && begin->isSpace()) ++begin;
    while (end > begin && (end - 1)->isSpace()) --end;
    // used_ counts the cells of the current record, while cells_ may still hold those of the one
    // before. Blanks are trimmed from quoted cells as well, since those come through here too.
    if (used_ < cells_.size())
        cells_[used_].setUnicode(begin, int(end - begin));
    else
        cells_.append(QString(begin, int(end - begin)));
    ++used_;
}

void RecordSplitter::end_cell() {
    store_cell(cell_.constData(), cell_.constData() + cell_.size());
    cell_.resize(0);  // keeps its room
    cell_quoted_ = false;
}

// take gets the cells by reference and may change them, so nothing below relies on their content.
// The line it is given is the one the record started on.
void RecordSplitter::end_record(const Take& take) {
    end_cell();
    // Cuts what is left of a longer record before: after five cells, a record of three would
    // otherwise show two old ones at its end.
    if (cells_.size() > used_) cells_.resize(used_);
    const bool blank = !record_quoted_ && cells_.size() == 1 && cells_[0].isEmpty();
    if (!blank && !take(cells_, record_line_)) stopped_ = true;
    used_ = 0;
    // Cleared after take has run, because the readers ask for loose_cells() from inside it.
    loose_.clear();
    record_chars_ = 0;
    record_quoted_ = false;
    ++line_;
    record_line_ = line_;
}

// ---------------------------------------------------------------------------------------------

namespace {
// A number of up to 32 bits in 7-bit groups, the lowest first, each byte but the last with its
// top bit set.
char* put_number(char* at, quint32 v) {
    // 300 is written as 0xAC 0x02: its low seven bits, 44, with the top bit set, then 300 >> 7 =
    // 2. A 32-bit number needs at most five bytes, the room that keep() reckons with.
    while (v >= 0x80) {
        *at++ = char(v | 0x80);
        v >>= 7;
    }
    *at++ = char(v);
    return at;
}
// Goes by the top bits alone and has no end to check against, so it must be given bytes that
// put_number or the long form in keep() wrote. Groups of zero bits at the end do no harm.
const char* get_number(const char* at, quint32* v) {
    quint32 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = quint8(*at++);
        n |= quint32(b & 0x7f) << shift;
        if (b < 0x80) break;
    }
    *v = n;
    return at;
}

// A text as UTF-8 at `at`, which has room for three bytes a character; nothing when it holds
// half of a surrogate pair.
char* put_utf8(char* at, QStringView text) {
    // Three bytes a character are enough: a character outside the surrogates takes up to three,
    // and a pair takes four bytes for two characters.
    const QChar* c = text.begin();
    const QChar* const end = text.end();
    for (; c < end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80) {
            *at++ = char(u);
        } else if (u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u)) {
            // The check for the end comes first, as c[1] would otherwise be read past the text.
            if (c + 1 == end || !QChar::isLowSurrogate(c[1].unicode())) return nullptr;
            // ++c steps over the low half, which is used up here together with the high one.
            const char32_t p = QChar::surrogateToUcs4(u, (++c)->unicode());
            *at++ = char(0xf0 | (p >> 18));
            *at++ = char(0x80 | ((p >> 12) & 0x3f));
            *at++ = char(0x80 | ((p >> 6) & 0x3f));
            *at++ = char(0x80 | (p & 0x3f));
        } else if (QChar::isLowSurrogate(u)) {
            return nullptr;
        } else {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        }
    }
    return at;
}

// The text of what put_utf8 wrote, character for character (a U+FEFF in front kept too, which
// QString::fromUtf8 would drop).
QString from_kept_utf8(std::string_view bytes) {
    // The number of bytes is an upper bound for the characters, since no form gives more
    // characters than it has bytes; the last resize cuts the text to what was written. The bytes
    // are not validated, so they have to come from put_utf8.
    QString text(int(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = b + bytes.size();
    while (b < end) {
        if (*b < 0x80) {
            *out++ = QChar(*b++);
        } else if (*b < 0xe0) {
            *out++ = QChar(char16_t(((b[0] & 0x1f) << 6) | (b[1] & 0x3f)));
            b += 2;
        } else if (*b < 0xf0) {
            *out++ = QChar(char16_t(((b[0] & 0x0f) << 12) | ((b[1] & 0x3f) << 6) | (b[2] & 0x3f)));
            b += 3;
        } else {
            const char32_t p = char32_t(((b[0] & 0x07) << 18) | ((b[1] & 0x3f) << 12) |
                                        ((b[2] & 0x3f) << 6) | (b[3] & 0x3f));
            *out++ = QChar(QChar::highSurrogate(p));
            *out++ = QChar(QChar::lowSurrogate(p));
            b += 4;
        }
    }
    text.resize(int(out - text.constData()));
    return text;
}

// a block's room, unless a record needs more
constexpr size_t kept_block = size_t(1) << 20;
}  // namespace

KeptRecords::KeptRecords(qint64 most_bytes) : most_bytes_(most_bytes) {}

void KeptRecords::keep_header(const QVector<QString>& cells) {
    header_ = cells;
}

// Assigning a new vector gives the blocks' memory back. From then on keep() does nothing, so a
// store holds either all the records offered to it or none; the header stays.
void KeptRecords::drop() {
    dropped_ = true;
    blocks_ = std::vector<Block>();
    bytes_ = 0;
}

// Writes a record as the line's distance from the record before, the number of cells, each cell's
// length and bytes, then the number of loose cells and their indexes. visit() reads in the same
// order, so the two must change together.
void KeptRecords::keep(const QVector<QString>& cells, int line, const QVector<int>& loose) {
    if (dropped_) return;
    // the most the record may take: its numbers, and three bytes a character
    size_t most = 5 + 5 + 5 + 5 * size_t(loose.size());
    for (const QString& c : cells) most += 5 + 3 * size_t(c.size());
    // A record is not split between blocks: when it might not fit, a new block is begun and the
    // rest of the old one stays unused.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < most) {
        const size_t size = std::max(kept_block, most);
        // The limit is on room allocated, not on bytes used. With a limit of 1.5 MiB the first
        // block of 1 MiB fits and the need for a second drops everything; a limit below 1 MiB
        // keeps no record at all.
        if (bytes_ + qint64(size) > most_bytes_) return drop();
        blocks_.push_back({std::unique_ptr<char[]>(new char[size]), size, 0});
        bytes_ += qint64(size);
    }
    Block& block = blocks_.back();
    char* at = block.data.get() + block.used;
    at = put_number(at, quint32(line - last_line_));
    at = put_number(at, quint32(cells.size()));
    for (const QString& c : cells) {
        // the length in front, written once the text is: one byte for most cells, room for
        // five kept
        char* length = at;
        // 0x80 / 3 is 42, so a short cell has at most 41 characters or 123 bytes, and its length
        // fits in one byte below 0x80. The place of the text has to be fixed before its length is
        // known.
        char* const text = length + (c.size() < 0x80 / 3 ? 1 : 5);
        char* const text_end = put_utf8(text, c);
        // Half a surrogate pair cannot be stored as UTF-8, and leaving out one record would
        // falsify the rest, so the whole store is given up.
        if (!text_end) return drop();
        const auto n = quint32(text_end - text);
        if (text - length == 1) {
            *length = char(n);
        } else {
            // the long form, its length in all five bytes' room
            for (int i = 0; i < 4; ++i) length[i] = char(((n >> (7 * i)) & 0x7f) | 0x80);
            // A length of 200 becomes 0xC8 0x81 0x80 0x80 0x00: the first four bytes carry the top
            // bit even when their group is zero, so get_number reads on to the fifth.
            length[4] = char(n >> 28);
        }
        at = text_end;
    }
    at = put_number(at, quint32(loose.size()));
    for (int c : loose) at = put_number(at, quint32(c));
    // Moved on once the record is complete, as visit() reads each block up to used.
    block.used = size_t(at - block.data.get());
    last_line_ = line;
}

QString KeptRecords::Record::text(int c) const {
    return from_kept_utf8(cells_[size_t(c)]);
}

// Gives the records back in the order they were kept and returns false as soon as either callback
// does. going is called after each block with the bytes of room passed so far. A store that was
// dropped has no blocks, so take is not called.
bool KeptRecords::visit(const std::function<bool(const Record&)>& take,
                        const std::function<bool(qint64)>& going) const {
    // One record serves for all of them, and its cells are views into the blocks: take has to copy
    // what it wants to keep beyond its call.
    Record r;
    int line = 0;
    qint64 read = 0;
    for (const Block& block : blocks_) {
        const char* at = block.data.get();
        const char* const end = at + block.used;
        while (at < end) {
            quint32 n;
            at = get_number(at, &n);
            // The distances are summed from zero, so records cannot be read starting from the
            // middle.
            line += int(n);
            r.line_ = line;
            at = get_number(at, &n);
            r.cells_.resize(n);
            for (std::string_view& cell : r.cells_) {
                quint32 length;
                at = get_number(at, &length);
                cell = std::string_view(at, length);
                at += length;
            }
            at = get_number(at, &n);
            r.loose_.resize(int(n));
            for (int& c : r.loose_) {
                quint32 v;
                at = get_number(at, &v);
                c = int(v);
            }
            if (!take(r)) return false;
        }
        read += qint64(block.size);
        if (!going(read)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

LayoutReader::LayoutReader(QChar separator, int most_values, bool header_only, KeptRecords* kept)
    : split_(separator),
      most_values_(header_only ? 0 : std::max(most_values, 0)),
      header_only_(header_only),
      kept_records_(kept) {
    t_.separator = separator;
}

// Asks both places, as the splitter's faults reach t_ just in finish().
bool LayoutReader::failed() const {
    return t_.fault != TableFault::none || split_.fault() != TableFault::none;
}

void LayoutReader::feed(QStringView text) {
    if (failed()) return;
    split_.feed(text, [this](QVector<QString>& cells, int line) { return take(cells, line); });
}

bool LayoutReader::take(QVector<QString>& cells, int line) {
    if (!have_header_) {
        have_header_ = true;
        // Kept before the trailing empty cell is removed; SeriesReader::feed_kept passes the
        // header through take_header, which removes it there.
        if (kept_records_) kept_records_->keep_header(cells);
        drop_trailing_empty(cells);
        if (cells.size() > most_columns) {
            t_.fault = TableFault::too_many_columns;
            t_.fault_line = line;
            t_.detail = at_line(line) + QString("the header has %1 columns, at most %2")
                                            .arg(cells.size())
                                            .arg(most_columns);
            return false;
        }
        t_.names = QStringList(cells.toList());
        t_.values.resize(cells.size());
        // True says that a column may hold values beyond those listed. With no values wanted it is
        // set from the start, as nothing is collected.
        t_.more_values.fill(most_values_ == 0, cells.size());
        kept_.resize(cells.size());
        keeping_.fill(most_values_ > 0, cells.size());
        // For a reading of the header alone, false stops the splitter without a fault, and
        // finish() does not ask for rows.
        return !header_only_;
    }
    const int raw = cells.size();
    if (!fits_header(cells, t_.names.size())) {
        t_.fault = TableFault::cell_count;
        t_.fault_line = line;
        t_.detail = at_line(line) + cell_count_why(raw, t_.names.size());
        return false;
    }
    ++t_.rows;
    // Comes after fits_header, so a kept record has exactly as many cells as there are columns.
    if (kept_records_) kept_records_->keep(cells, line, split_.loose_cells());
    for (int c = 0; c < cells.size(); ++c) {
        if (!keeping_[c] || kept_[c].contains(cells[c])) continue;
        // a column of numbers names no region: its values are not kept, nor looked at again
        const bool number = read_decimal(cells[c]).has_value();
        // Two limits hold: most_values_ for a column and most_kept for all columns together. With
        // most_values_ at 2, the cells a, b, a, c list a and b; the second a is skipped as known,
        // and c ends the collecting.
        if (!number && t_.values[c].size() < most_values_ && kept_count_ < most_kept) {
            kept_[c].insert(cells[c]);
            t_.values[c].append(cells[c]);
            ++kept_count_;
            continue;
        }
        keeping_[c] = false;
        t_.more_values[c] = true;
        kept_[c] = QSet<QString>();
        if (number) {
            // A number gives back the places its column had taken, so that other columns may use
            // them; this has to come before the list is emptied. A column stopped by a limit keeps
            // its list.
            kept_count_ -= t_.values[c].size();
            t_.values[c] = QStringList();
        }
    }
    return true;
}

TableLayout LayoutReader::finish() {
    if (!failed())
        split_.finish([this](QVector<QString>& cells, int line) { return take(cells, line); });
    // sound_at_end goes first, so a missing header or a splitter's fault is reported rather than
    // missing rows.
    if (sound_at_end(split_, have_header_, &t_) && t_.rows == 0 && !header_only_) {
        t_.fault = TableFault::no_rows;
        t_.detail = QStringLiteral("the table has a header but no rows");
    }
    // After a fault the names and values are emptied, so the caller cannot take a half-read layout
    // for a whole one; fault and detail stay.
    if (!t_.ok()) {
        t_.names.clear();
        t_.values.clear();
        t_.more_values.clear();
    }
    kept_.clear();
    keeping_.clear();
    return t_;
}

// ---------------------------------------------------------------------------------------------

namespace {
// The order is that of the series arrays in take_header and take_row, which share the index k.
const char* const series_names[3] = {"confirmed", "cured", "deaths"};
}

SeriesReader::SeriesReader(QChar separator, const TableMapping& mapping, qint64 max_days)
    : split_(separator), m_(mapping), max_days_(std::max<qint64>(max_days, 0)) {
    // The fault is set before any text comes; feed, feed_kept and finish then read nothing, and
    // finish hands it out.
    if (m_.confirmed.column < 0)
        fail(TableFault::no_column, 0, QStringLiteral("no column is chosen for confirmed cases"));
}

bool SeriesReader::failed() const {
    return s_.fault != TableFault::none || split_.fault() != TableFault::none;
}

bool SeriesReader::fail(TableFault fault, int line, const QString& why) {
    s_.fault = fault;
    s_.fault_line = line;
    s_.detail = line > 0 ? at_line(line) + why : why;
    return false;
}

void SeriesReader::feed(QStringView text) {
    if (failed()) return;
    split_.feed(text, [this](QVector<QString>& cells, int line) { return take(cells, line); });
}

bool SeriesReader::take_header(QVector<QString>& cells) {
    have_header_ = true;
    drop_trailing_empty(cells);
    columns_ = cells.size();
    // Has three outcomes: an empty name for a column that is not chosen, the header's name, or
    // nullopt with the fault set. The message counts columns from one, so index 5 in a header of
    // four is called column 6.
    const auto name = [&](int column, const QString& what) -> std::optional<QString> {
        if (column < 0) return QString();
        if (column < columns_) return cells[column];
        fail(TableFault::no_column, 1,
             QStringLiteral("the header has %1 columns, too few for column %2 of %3")
                 .arg(columns_)
                 .arg(column + 1)
                 .arg(what));
        return std::nullopt;
    };
    const SeriesColumn* const series[3] = {&m_.confirmed, &m_.cured, &m_.deaths};
    for (int k = 0; k < 3; ++k) {
        const auto n = name(series[k]->column, QLatin1String(series_names[k]));
        if (!n) return false;
        names_[k] = *n;
    }
    const auto date = name(m_.date, QStringLiteral("the date"));
    if (!date) return false;
    date_name_ = *date;
    const auto key = name(m_.key, QStringLiteral("the key"));
    if (!key) return false;
    key_name_ = *key;
    return true;
}

// Days carrying the last values forward, or the first day when none is kept yet.
bool SeriesReader::add_days(qint64 count, int line) {
    // The three series have the same length, so one size speaks for all. With 98 days kept and 100
    // allowed, a gap of 3 is refused before anything is inserted.
    if (s_.confirmed.size() + count > max_days_)
        return fail(TableFault::too_many_days, line,
                    QStringLiteral("more than %1 days, the most that are allowed").arg(max_days_));
    for (QVector<double>* series : {&s_.confirmed, &s_.cured, &s_.deaths})
        series->insert(series->size(), int(count), series->isEmpty() ? 0.0 : series->last());
    return true;
}

bool SeriesReader::take(QVector<QString>& cells, int line) {
    if (!have_header_) return take_header(cells);
    const int raw = cells.size();
    if (!fits_header(cells, columns_))
        return fail(TableFault::cell_count, line, cell_count_why(raw, columns_));
    // The key must match exactly, case included. Cells are counted first, so a record of the wrong
    // length is a fault even when it belongs to another key.
    if (m_.key >= 0 && cells[m_.key] != m_.key_value) return true;
    return take_row(cells, line, split_.loose_cells());
}

// Stands in for feed() when the records were stored by an earlier reading. finish() is still
// needed afterwards for its checks; the splitter has had no text by then and gives no record.
void SeriesReader::feed_kept(const KeptRecords& kept, const std::function<bool(qint64)>& going) {
    if (failed()) return;
    QVector<QString> header = kept.header();
    if (!take_header(header)) return;
    // the key as the kept cells hold it; one that UTF-8 cannot hold is no kept cell's
    std::string key;
    bool key_kept = true;
    if (m_.key >= 0) {
        // Room for the three bytes a character that put_utf8 may write, cut to the true length
        // below. Comparing bytes saves decoding records of other keys.
        key.resize(size_t(m_.key_value.size()) * 3);
        char* const end = put_utf8(key.data(), m_.key_value);
        key_kept = end != nullptr;
        key.resize(end ? size_t(end - key.data()) : 0);
    }
    // of a record, only the cells the series are read from are made texts
    QVector<QString> cells(columns_);
    // Cells outside these four columns stay empty texts; take_row reads no others.
    const int read[4] = {m_.date, m_.confirmed.column, m_.cured.column, m_.deaths.column};
    kept.visit(
        [&](const KeptRecords::Record& r) {
            if (r.size() != columns_)
                return fail(TableFault::cell_count, r.line(), cell_count_why(r.size(), columns_));
            if (m_.key >= 0 && !(key_kept && r.bytes(m_.key) == key)) return true;
            for (int c : read)
                if (c >= 0) cells[c] = r.text(c);
            return take_row(cells, r.line(), r.loose());
        },
        going);
}

// Checks one day and adds it to the three series, whichever way the record came. The date goes
// first, since days missing before it must be filled before its own values can build on the last
// ones.
bool SeriesReader::take_row(const QVector<QString>& cells, int line, const QVector<int>& loose) {
    if (m_.date >= 0) {
        const QString& cell = cells[m_.date];
        // Text after a closing quote makes the date invalid, whatever it reads as.
        const QDate date = loose.contains(m_.date) ? QDate() : read_iso_date(cell);
        if (!date.isValid())
            return fail(TableFault::not_date, line,
                        QStringLiteral("%1 in %2 is not a date like 2020-03-01")
                            .arg(quoted(cell), quoted(date_name_)));
        if (last_date_.isValid()) {
            // From 2020-03-01 to 2020-03-04 the step is 3, so the 2 days 03-02 and 03-03 are
            // missing. A step of 1 is the next day; zero or less is a repeated or earlier date.
            const qint64 step = last_date_.daysTo(date);
            if (step <= 0)
                return fail(TableFault::out_of_order, line,
                            QStringLiteral("%1 does not come after %2 of line %3")
                                .arg(iso(date), iso(last_date_))
                                .arg(last_line_));
            if (step > 1) {
                const QDate first = last_date_.addDays(1), last = date.addDays(-1);
                if (!m_.fill) {
                    const QString missing = step == 2
                                                ? QStringLiteral("%1 is missing").arg(iso(first))
                                                : QStringLiteral("the %1 days %2 to %3 are missing")
                                                      .arg(step - 1)
                                                      .arg(iso(first), iso(last));
                    return fail(
                        TableFault::missing_days, line,
                        missing +
                            QStringLiteral(" between %1 and %2").arg(iso(last_date_), iso(date)));
                }
                // The missing days repeat the totals of the day before, for daily columns too, as
                // the series hold running sums.
                if (!add_days(step - 1, line)) return false;
                s_.filled += int(step - 1);
            }
        } else {
            s_.first_date = date;
        }
        last_date_ = date;
        last_line_ = line;
    }

    // every cell is checked before the day is added, so the series stay of equal length
    const SeriesColumn* const series[3] = {&m_.confirmed, &m_.cured, &m_.deaths};
    QVector<double>* const kept[3] = {&s_.confirmed, &s_.cured, &s_.deaths};
    double values[3] = {0, 0, 0};
    int filled = 0, corrections = 0;
    for (int k = 0; k < 3; ++k) {
        // A series without a column stays at 0 for the day but still grows with the others.
        if (series[k]->column < 0) continue;
        // Read after any gap has been filled, so it is the total of the day just before this one.
        const double last = kept[k]->isEmpty() ? 0.0 : kept[k]->last();
        const QString& cell = cells[series[k]->column];
        if (cell.isEmpty()) {
            if (!m_.fill)
                return fail(TableFault::empty_cell, line,
                            QStringLiteral("the %1 cell is empty").arg(quoted(names_[k])));
            // Counted here and added to s_ once the whole day is accepted. Each empty cell counts,
            // so one day can add up to three.
            ++filled;
            values[k] = last;
            continue;
        }
        const bool after_quote = loose.contains(series[k]->column);
        const auto v = after_quote ? std::nullopt : read_count(cell);
        if (!v)
            return fail(TableFault::not_number, line,
                        QStringLiteral("%1 in %2 is not a number%3")
                            .arg(quoted(cell), quoted(names_[k]),
                                 after_quote ? QStringLiteral(" (text follows its closing quote)")
                                             : QString()));
        // a daily count below zero is a published correction: it takes back counts of the
        // days before, so long as what they sum to stays at least zero
        if (*v < 0 && !series[k]->daily)
            return fail(
                TableFault::negative, line,
                QStringLiteral("%1 in %2 is below zero").arg(quoted(cell), quoted(names_[k])));
        // Daily counts of 5, 7 and -2 are stored as 5, 12 and 10, the last one also counting as a
        // correction. A count of -13 after 12 would give -1 and be refused.
        values[k] = series[k]->daily ? last + *v : *v;
        if (values[k] < 0)
            return fail(TableFault::negative, line,
                        QStringLiteral("%1 in %2 takes the sum of the daily counts below zero")
                            .arg(quoted(cell), quoted(names_[k])));
        if (*v < 0) ++corrections;
        if (!std::isfinite(values[k]))
            return fail(TableFault::too_large, line,
                        QStringLiteral("the sum of the daily counts in %1 passes the largest "
                                       "number")
                            .arg(quoted(names_[k])));
    }
    if (!add_days(1, line)) return false;
    // add_days has appended a copy of the day before to each series; these entries now get the
    // day's own values.
    for (int k = 0; k < 3; ++k) kept[k]->last() = values[k];
    s_.filled += filled;
    s_.corrections += corrections;
    return true;
}

PublishedSeries SeriesReader::finish() {
    if (!failed())
        split_.finish([this](QVector<QString>& cells, int line) { return take(cells, line); });
    if (sound_at_end(split_, have_header_, &s_)) {
        // Reached just for a sound table. With a key chosen, the likely cause is that no record
        // matched it, so the message names the key instead of calling the table empty.
        if (s_.confirmed.isEmpty())
            fail(TableFault::no_rows, 0,
                 m_.key >= 0 ? QStringLiteral("no record has %1 = %2")
                                   .arg(quoted(key_name_), quoted(m_.key_value))
                             : QStringLiteral("the table has a header but no rows"));
        else if (s_.confirmed.size() < 2)
            fail(TableFault::too_few_days, 0,
                 QStringLiteral("the table gives one day only; at least two are needed"));
    }
    // Clears the series, the date and the counts together, so a fault comes with no partial data;
    // fault, line and detail remain for the report.
    if (!s_.ok()) {
        s_.confirmed.clear();
        s_.cured.clear();
        s_.deaths.clear();
        s_.first_date = QDate();
        s_.filled = 0;
        s_.corrections = 0;
    }
    return s_;
}
