/*
 * Turns typed text into numbers, and numbers, lists and names into text, independent of the
 * locale. Both readers first reduce the text to trimmed ASCII, then have std::from_chars convert
 * it, and accept the result only when no character is left over. The decimal reader checks the
 * syntax beforehand, since that pass also yields the magnitude it needs when the conversion is out
 * of range. Names in messages share one escaping routine, while CSV cells are only quoted.
 */
#include "common/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Latin-1 copy of a trimmed text, or nothing when it holds any other character.
std::optional<std::string> ascii_trimmed(QStringView text) {
    const QStringView t = text.trimmed();
    std::string out;
    out.reserve(size_t(t.size()));
    for (QChar c : t) {
        // One character outside ASCII refuses the whole text, full-width digits included; a space
        // inside passes here and fails in the readers.
        if (c.unicode() > 0x7f) return std::nullopt;
        out.push_back(char(c.unicode()));
    }
    return out;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the decimal syntax and gives the decimal exponent of the leading nonzero digit,
// which tells an overflow from an underflow.
bool decimal_syntax(const std::string& s, size_t start, long* magnitude) {
    size_t i = start;
    long int_digits = 0, lead_zero_frac = 0;
    bool seen_nonzero = false, nonzero_in_int = false, any_digit = false;
    long first_nonzero_pos = 0;
    while (i < s.size() && is_digit(s[i])) {
        if (s[i] != '0' && !seen_nonzero) {
            seen_nonzero = nonzero_in_int = true;
            first_nonzero_pos = int_digits;
        }
        ++int_digits;
        any_digit = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            if (!seen_nonzero) {
                if (s[i] != '0')
                    seen_nonzero = true;
                else
                    ++lead_zero_frac;
            }
            any_digit = true;
            ++i;
        }
    }
    if (!any_digit) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
        if (i >= s.size() || !is_digit(s[i])) return false;
        while (i < s.size() && is_digit(s[i])) {
            // The exponent stops growing once it reaches six digits, so a long run of digits
            // cannot overflow it; the rest are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (neg) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // The power of ten of the first nonzero digit: 1234.5 has four integer digits, the first at
    // position 0, giving 3; 0.005 has two zeros after the point, giving -3.
    const long lead = nonzero_in_int ? int_digits - first_nonzero_pos - 1 : -(lead_zero_frac + 1);
    *magnitude = lead + exponent;
    return true;
}

QString from_chars_buffer(const char* first, const char* last) {
    return QString::fromLatin1(first, int(last - first));
}

}  // namespace

std::optional<double> read_decimal(QStringView text) {
    const auto s = ascii_trimmed(text);
    if (!s || s->empty()) return std::nullopt;
    size_t start = 0;
    bool negative = false;
    if ((*s)[0] == '+' || (*s)[0] == '-') {
        negative = (*s)[0] == '-';
        start = 1;
    }
    long magnitude = 0;
    if (!decimal_syntax(*s, start, &magnitude)) return std::nullopt;
    double value = 0;
    // std::from_chars takes no plus sign, so the conversion starts behind the sign, which is put
    // back at the end.
    const char* first = s->data() + start;
    const char* last = s->data() + s->size();
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc::result_out_of_range) {
        // The same error covers too large and too small: 1e400 has magnitude 400 and is refused,
        // 1e-400 has -400 and becomes zero.
        if (magnitude >= 0) return std::nullopt;  // overflow: not a finite number
        value = 0.0;
    } else if (res.ec != std::errc() || res.ptr != last) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> read_whole_number(QStringView text) {
    const auto s = ascii_trimmed(text);
    if (!s || s->empty()) return std::nullopt;
    const char* first = s->data();
    const char* last = first + s->size();
    bool negative = false;
    if (*first == '+' || *first == '-') negative = *first++ == '-';
    // Without the digit test, std::from_chars would accept a second minus and "--5" would read as
    // 5.
    if (first == last || !is_digit(*first)) return std::nullopt;
    qint64 value = 0;
    const auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    return negative ? -value : value;
}

QString fmt_fixed(double value, int decimals) {
    // the same words on every platform, whatever the sign bit of a NaN
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // The largest double has 309 integer digits, so with sign and point about 89 decimals still
    // fit; beyond that the general format below takes over.
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return QString::number(value, 'g', 17);
    return from_chars_buffer(buf, res.ptr);
}

QString fmt_trunc(double value) {
    if (!std::isfinite(value)) return fmt_fixed(value, 0);
    const double t = std::trunc(value);
    // The bound lies under 2^63, where the cast would be undefined. Going through an integer also
    // turns -0.4 into "0", not "-0".
    if (std::fabs(t) < 9.2e18) return QString::number(qint64(t));
    return fmt_fixed(t, 0);
}

QString fmt_shortest(double value) {
    char buf[shortest_room];
    // The length is passed because no terminating zero is written.
    return QString::fromLatin1(buf, int(write_shortest(buf, value) - buf));
}

QString fmt_list(const QVector<double>& values) {
    QString out = QStringLiteral("[");
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += fmt_shortest(values[i]);
    }
    return out + QLatin1Char(']');
}

namespace {
// The text with its control characters (C0, DEL and C1, which a terminal would act on) written
// as escapes.
void append_escaped(QString& out, QStringView text) {
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == 0)
            out += QStringLiteral("\\0");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
}
constexpr int shown_characters = 40;
}  // namespace

QString quoted(QStringView text) {
    QString out = QStringLiteral("\"");
    // The cut comes before the escaping, so the limit counts source characters and no escape is
    // split; the size given after the dots is the full one.
    append_escaped(out, text.left(shown_characters));
    if (text.size() <= shown_characters) return out + QLatin1Char('"');
    return out + QStringLiteral("...\" (%1 characters)").arg(text.size());
}

QString shown_names(const QStringList& names) {
    constexpr int most = 400;
    QString out;
    for (int i = 0; i < names.size(); ++i) {
        // Tested before each name, so the text may pass the limit by one name, and the dots appear
        // only when at least one name is left out.
        if (out.size() > most) return out + QStringLiteral(", ... (%1 in all)").arg(names.size());
        if (i > 0) out += QStringLiteral(", ");
        append_escaped(out, QStringView(names[i]).left(shown_characters));
        if (names[i].size() > shown_characters) out += QStringLiteral("...");
    }
    return out;
}

QString csv_cell(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // Inner quotes are doubled, so a"b becomes "a""b"; line breaks stay as they are inside the
    // quotes.
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
