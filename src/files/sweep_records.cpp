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
    void append(std::string& out, const char* kind, const Rates& r, double error, double severity) {
        char row[max_kind + 7 * (shortest_room + 1) + 1];
        const size_t kind_length = std::min(std::strlen(kind), max_kind);
        char* at = std::copy_n(kind, kind_length, row);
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
        out.append(row, size_t(at - row));
    }

  private:
    static constexpr size_t max_kind = 16;  // "record", "optimum", "refined"
    static constexpr int table_bits = 12;   // 4096 texts: rows of up to a few thousand values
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
};
}  // namespace

void append_row(std::string& out, const char* kind, const Rates& r, double error, double severity) {
    thread_local RowWriter rows;  // one a thread: the worker threads write records too
    rows.append(out, kind, r, error, severity);
}
