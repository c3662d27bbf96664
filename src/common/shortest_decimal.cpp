#include "common/shortest_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The digits come from the Dragonbox method (J. Jeon, "Dragonbox: A New Floating-Point
// Binary-to-Decimal Conversion Algorithm", 2020): the interval of reals that round to the value
// is scaled by one power of ten, taken from a table of 128-bit approximations, so that it spans
// from 100 to 1000 units; the shortest decimal is then a multiple of 1000 inside it where there
// is one, else the scaled value rounded to a unit, and a check of a product's parity settles the
// few cases the approximation leaves open. One multiplication does most values.

namespace {
using u64 = std::uint64_t;

constexpr int k_min = -292;          // the table's least power of ten
constexpr int q_min = -1074;         // the exponent of the least subnormal's unit
constexpr u64 c_min = u64(1) << 52;  // the hidden bit
constexpr int kappa = 2;             // the interval is scaled to 10^kappa ..10^(kappa + 1) units

struct Power {
    u64 high, low;  // g = high * 2^64 + low
};
const Power powers[] = {
#include "common/decimal_powers.inc"
};

// floor(e log10 2), floor(e log10 2 - log10 (4/3)) and floor(e log2 10) over the exponents of
// doubles
int floor_log10_pow2(int e) {
    return int((std::int64_t(e) * 661971961083) >> 41);
}
int floor_log10_three_quarters_pow2(int e) {
    return int((std::int64_t(e) * 661971961083 - 274743187321) >> 41);
}
int floor_log2_pow10(int e) {
    return int((std::int64_t(e) * 913124641741) >> 38);
}

// The 128-bit product of a and b, as its upper and lower halves.
struct Product {
    u64 high, low;
};
#ifdef __SIZEOF_INT128__
Product multiply(u64 a, u64 b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {u64(p >> 64), u64(p)};
}
#else
// in 32-bit halves where the compiler has no 128-bit integers (32-bit machines)
Product multiply(u64 a, u64 b) {
    const u64 a0 = a & 0xffffffff, a1 = a >> 32, b0 = b & 0xffffffff, b1 = b >> 32;
    const u64 low = a0 * b0, middle1 = a1 * b0, middle2 = a0 * b1, high = a1 * b1;
    const u64 carry = ((low >> 32) + (middle1 & 0xffffffff) + (middle2 & 0xffffffff)) >> 32;
    return {high + (middle1 >> 32) + (middle2 >> 32) + carry, a * b};
}
#endif

struct Decimal {
    u64 digits;
    int exponent;  // the value is digits * 10^exponent
};

// The parity of the integer part of x * g / 2^(128 - beta), and whether it has no fraction:
// of the lower 128 bits of the 192-bit product.
bool product_parity(u64 x, const Power& g, int beta, bool* integer) {
    const Product low = multiply(x, g.low);
    const u64 high = x * g.high + low.high;
    *integer = ((high << beta) | (low.low >> (64 - beta))) == 0;
    return ((high >> (64 - beta)) & 1) != 0;
}

// The shortest decimal of c * 2^q (c even: the interval's ends are in it), of the others the
// nearest, an even one on a tie.
Decimal to_decimal(int q, u64 c) {
    const bool ends_in = (c & 1) == 0;
    const u64 two_c = c << 1;
    if (c == c_min && q != q_min) {
        // a power of two: the interval below is half as wide as the one above
        const int minus_k = floor_log10_three_quarters_pow2(q);
        const Power& g = powers[-minus_k - k_min];
        const int beta = q + floor_log2_pow10(-minus_k);
        u64 left = (g.high - (g.high >> 54)) >> (11 - beta);
        const u64 right = (g.high + (g.high >> 53)) >> (11 - beta);
        // the left end is in the interval (c is even), but counts only where it is a whole
        // number, which of these exponents only 2 and 3 make it
        if (!(q >= 2 && q <= 3)) ++left;
        const u64 tens = right / 10;
        if (tens * 10 >= left) return {tens, minus_k + 1};
        // the value rounded to a unit: a tie (at 2^-77 alone) goes to the even one
        u64 s = ((g.high >> (10 - beta)) + 1) / 2;
        if ((s & 1) != 0 && q == -77)
            --s;
        else if (s < left)
            ++s;
        return {s, minus_k};
    }
    const int minus_k = floor_log10_pow2(q) - kappa;
    const Power& g = powers[-minus_k - k_min];
    const int beta = q + floor_log2_pow10(-minus_k);
    // the interval's width in units, and its right end: the upper 128 bits of the 192-bit
    // product of (2c + 1) 2^beta and g, its integer part and its fraction
    const u64 width = g.high >> (63 - beta);
    const u64 x = (two_c | 1) << beta;
    const Product upper = multiply(x, g.high);
    const u64 fraction = upper.low + multiply(x, g.low).high;
    const u64 right = upper.high + (fraction < upper.low);
    constexpr u64 big = 1000, small = 100;  // 10^(kappa + 1), 10^kappa
    u64 s = right / big;
    u64 r = right - s * big;
    if (r < width) {
        // a multiple of 1000 units inside, unless it is the right end itself left out
        if (r != 0 || fraction != 0 || ends_in) return {s, minus_k + kappa + 1};
        --s;
        r = big;
    } else if (r == width) {
        // on the left end: inside where the end's fraction says so
        bool integer;
        if (product_parity(two_c - 1, g, beta, &integer) || (integer && ends_in))
            return {s, minus_k + kappa + 1};
    }
    // no multiple of 1000 inside: the value itself to a unit
    s *= 10;
    u64 distance = r - width / 2 + small / 2;
    const bool approximate_parity = ((distance ^ (small / 2)) & 1) != 0;
    const bool whole = distance % small == 0;
    s += distance / small;
    if (whole) {
        // the two candidates differ in parity: the product's decides, and a tie goes to the
        // even one
        bool integer;
        if (product_parity(two_c, g, beta, &integer) != approximate_parity)
            --s;
        else if (integer && (s & 1) != 0)
            --s;
    }
    return {s, minus_k + kappa};
}

// The decimal of a finite, non-zero magnitude given by its bits (sign cleared).
Decimal decimal_of(u64 bits) {
    const int bq = int(bits >> 52);
    const u64 t = bits & (c_min - 1);
    if (bq != 0) {
        const int mq = -q_min + 1 - bq;
        const u64 c = c_min | t;
        // a whole number below 2^53 is its own shortest decimal
        if (0 < mq && mq < 53) {
            const u64 f = c >> mq;
            if (f << mq == c) return {f, 0};
        }
        return to_decimal(-mq, c);
    }
    return to_decimal(q_min, t);  // subnormal
}

const char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v < 10^4 as four digits, zeros in front
void four_digits(char* at, u64 v) {
    std::memcpy(at, pairs + 2 * (v / 100), 2);
    std::memcpy(at + 2, pairs + 2 * (v % 100), 2);
}

// v < 10^8 as eight digits, zeros in front
void eight_digits(char* at, u64 v) {
    four_digits(at, v / 10000);
    four_digits(at + 4, v % 10000);
}

// v < 10^17 as seventeen digits, zeros in front: in independent pieces, not one digit after
// the other
void seventeen_digits(char* at, u64 v) {
    const u64 rest = v % 10000000000000000;
    at[0] = char('0' + v / 10000000000000000);
    eight_digits(at + 1, rest / 100000000);
    eight_digits(at + 9, rest % 100000000);
}

// The count of decimal digits of 0 < v < 10^17.
int digit_count(u64 v) {
    static const u64 powers_of_ten[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000,
                                        100000000000000000};
    // log10 2 ~ 1233 / 4096: a first guess, at most one short
    const int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;
    return guess + (v >= powers_of_ten[guess]);
}
}  // namespace

char* write_shortest(char* out, double value) {
    u64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits >> 63;
    bits &= ~(u64(1) << 63);
    if (bits >= u64(0x7ff) << 52) {
        if (bits > u64(0x7ff) << 52) return std::copy_n("nan", 3, out);
        return negative ? std::copy_n("-inf", 4, out) : std::copy_n("inf", 3, out);
    }
    if (negative) *out++ = '-';
    if (bits == 0) return std::copy_n("0.0", 3, out);
    Decimal d = decimal_of(bits);
    // the significand's digits (fewer than 18), without the zeros in front or at the end; the
    // buffer reaches beyond them so that the copies below can be of fixed sizes
    char buffer[64];
    seventeen_digits(buffer, d.digits);
    const char* const first = buffer + 17 - digit_count(d.digits);
    const char* end = buffer + 17;
    while (end[-1] == '0') --end;
    const int n = int(end - first);
    const int point = d.exponent + int(buffer + 17 - first);  // digits before the decimal point
    if (point > 16 || point < -3) {
        // d.ddde+XX: the digits after the first, if any, behind a point
        out[0] = first[0];
        out[1] = '.';
        std::memcpy(out + 2, first + 1, 16);
        out += n > 1 ? n + 1 : 1;
        const int e = point - 1;
        *out++ = 'e';
        *out++ = e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        if (magnitude >= 100) *out++ = char('0' + magnitude / 100);
        std::memcpy(out, pairs + 2 * (magnitude % 100), 2);
        return out + 2;
    }
    if (point <= 0) {
        // 0.000ddd
        std::memcpy(out, "0.000", 5);
        std::memcpy(out + 2 - point, first, 17);
        return out + 2 - point + n;
    }
    if (point >= n) {
        // ddd000.0
        std::memcpy(out, first, 16);
        std::memset(out + n, '0', 16);
        std::memcpy(out + point, ".0", 2);
        return out + point + 2;
    }
    // ddd.ddd
    std::memcpy(out, first, 16);
    out[point] = '.';
    std::memcpy(out + point + 1, first + point, 16);
    return out + n + 1;
}
