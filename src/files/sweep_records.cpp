#include "files/sweep_records.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/shortest_decimal.h"

const char* const csv_header = "kind,lambda,sigma,gamma,alpha,k1,error,severity\n";

namespace {
// Of a grid's points the rates take few values (those of their rows), so a writer kept from
// row to row remembers each value's text, in a table by its bits, and writes a number anew
// only for a value it has not seen there; a row is made on the stack, then added whole.
class RowWriter {
  public:
    RowWriter() : texts_(table_size) {}
    char* write(char* at, const char* kind, const Rates& r, double error, double severity) {
        if (kind != kind_) {
            // the kind's text, kept padded: a row begins with a copy of one size
            kind_ = kind;
            kind_length_ = std::min(std::strlen(kind), max_kind);
            std::memset(kind_text_, 0, sizeof kind_text_);
            std::memcpy(kind_text_, kind, kind_length_);
        }
        std::memcpy(at, kind_text_, max_kind);
        at += kind_length_;
        for (double v : {r.lambda, r.sigma, r.gamma, r.alpha, r.k1}) {
            // the whole text's room copied, a copy of one size the compiler makes inline, and
            // the row's end moved past the text alone
            const Text& t = text_of(v);
            *at++ = ',';
            std::memcpy(at, t.text, shortest_room);
            at += t.length;
        }
        for (double v : {error, severity}) {
            *at++ = ',';
            at = write_shortest(at, v);
        }
        *at++ = '\n';
        return at;
    }

    static constexpr size_t max_kind = 16;  // "record", "optimum", "refined"

  private:
    static constexpr int table_bits = 12;  // 4096 texts: rows of up to a few thousand values
    static constexpr size_t table_size = size_t(1) << table_bits;
    struct Text {
        quint64 bits = 0;
        int length = -1;  // none yet
        char text[shortest_room] = {};
    };
    const Text& text_of(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        Text& t = texts_[size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - table_bits))];
        if (t.length < 0 || t.bits != bits) {
            t.bits = bits;
            t.length = int(write_shortest(t.text, v) - t.text);
        }
        return t;
    }
    std::vector<Text> texts_;
    const char* kind_ = nullptr;  // a literal's, whose padded text is kept
    size_t kind_length_ = 0;
    char kind_text_[max_kind] = {};
};
static_assert(RowWriter::max_kind + 7 * (shortest_room + 1) + 1 <= row_room,
              "a row has room for the longest kind and seven numbers with their commas");

}  // namespace

char* write_row(char* at, const char* kind, const Rates& r, double error, double severity) {
    thread_local RowWriter rows;  // one a thread: the worker threads write records too
    return rows.write(at, kind, r, error, severity);
}

void append_row(std::string& out, const char* kind, const Rates& r, double error, double severity) {
    char row[row_room];
    out.append(row, size_t(write_row(row, kind, r, error, severity) - row));
}
