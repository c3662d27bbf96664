#include "common/shortest_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The digits come from the Schubfach method (R. Giulietti, "The Schubfach way to render
// doubles", 2020): the value and the two ends of the interval of reals that round to it are
// each scaled by one power of ten, taken from a table of 126-bit approximations and rounded to
// odd, and the shortest decimal inside the interval is then one of four candidates.

namespace {
using u64 = std::uint64_t;
using u8 = std::uint8_t;

constexpr int k_min = -324;
constexpr int q_min = -1074;         // the exponent of the least subnormal's unit
constexpr u64 c_min = u64(1) << 52;  // the hidden bit
constexpr u64 mask63 = (u64(1) << 63) - 1;

struct Power {
    u64 high, low;  // g = high * 2^63 + low
};
const Power powers[] = {
#include "common/decimal_powers.inc"
};

// floor(e log10 2), floor(e log10 (3/4 * 2)) and floor(e log2 10) over the exponents of doubles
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

u64 multiply_high(u64 a, u64 b) {
    return multiply(a, b).high;
}

// g * cp / 2^127, rounded to odd: its lowest bit is set when anything was cut
u64 round_to_odd(const Power& g, u64 cp) {
    const u64 x1 = multiply_high(g.low, cp);
    const Product y = multiply(g.high, cp);
    const u64 z = (y.low >> 1) + x1;
    const u64 vbp = y.high + (z >> 63);
    return vbp | (((z & mask63) + mask63) >> 63);
}

struct Decimal {
    u64 digits;
    int exponent;  // the value is digits * 10^exponent
};

// The shortest decimal of c * 2^q.
Decimal to_decimal(int q, u64 c) {
    const u64 out = c & 1;  // an odd significand leaves the interval's ends out
    const u64 cb = c << 2, cbr = cb + 2;
    u64 cbl;
    int k;
    if (c != c_min || q == q_min) {
        cbl = cb - 2;
        k = floor_log10_pow2(q);
    } else {
        // a power of two: the interval below is half as wide as the one above
        cbl = cb - 1;
        k = floor_log10_three_quarters_pow2(q);
    }
    const int h = q + floor_log2_pow10(-k) + 2;
    const Power& g = powers[k - k_min];
    const u64 vb = round_to_odd(g, cb << h);
    const u64 vbl = round_to_odd(g, cbl << h);
    const u64 vbr = round_to_odd(g, cbr << h);
    const u64 s = vb >> 2;
    if (s >= 100) {
        // one digit fewer: s rounded down and up to a multiple of ten
        const u64 sp10 = 10 * multiply_high(s, u64(115292150460684698) << 4);
        const u64 tp10 = sp10 + 10;
        const bool upin = vbl + out <= sp10 << 2;
        const bool wpin = (tp10 << 2) + out <= vbr;
        if (upin != wpin) return {upin ? sp10 : tp10, k};
    }
    const u64 t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win) return {uin ? s : t, k};
    // both in: the nearer, an even one on a tie
    const std::int64_t cmp = std::int64_t(vb - ((s + t) << 1));
    return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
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

// 10^k, k = 0 .. 17
constexpr u64 powers_of_ten[] = {1,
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

// The count of decimal digits of 0 < v < 10^17.
[[gnu::always_inline]] inline int digit_count(u64 v) {
    // log10 2 ~ 1233 / 4096: a first guess, at most one short
    const int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;
    return guess + (v >= powers_of_ten[guess]);
}

// v < 10^8 as eight digit values (0 to 9, not yet characters) in the bytes of a word, its first
// digit in the lowest byte (the one stored first): worked out in the word's lanes at once, the
// halves of four digits, then their pairs, then the digits, not one digit after the other.
[[gnu::always_inline]] inline u64 eight_digit_values(u64 v) {
    const u64 fours = v / 10000 | (v % 10000) << 32;  // < 10^4 in each half
    // x / 100 as x * 10486 >> 20 and x / 10 as x * 103 >> 10 hold over these lanes' values;
    // the products stay within their lanes
    const u64 hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;
    const u64 twos = hundreds | (fours - hundreds * 100) << 16;  // < 100 in each quarter
    const u64 tens = ((twos * 103) >> 10) & 0x000F000F000F000F;
    return tens | (twos - tens * 10) << 8;
}

constexpr u64 zero_characters = 0x3030303030303030;  // '0' in every byte

[[gnu::always_inline]] inline void store(char* at, u64 bytes) {
    std::memcpy(at, &bytes, sizeof bytes);  // the lowest byte first, as x86 and ARM store it
}

// The low `n` bytes of a word set (n <= 8).
[[gnu::always_inline]] inline u64 low_bytes(int n) {
    return n >= 8 ? ~u64(0) : (u64(1) << (8 * n)) - 1;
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
    const Decimal d = decimal_of(bits);
    // The significand's seventeen places (zeros in front): the first, then eight and eight in
    // the bytes of two words, each worked out apart from the others and kept in registers
    // (read back from memory in other pieces than they were stored in, the processor would
    // wait for the stores to land).
    const int count = digit_count(d.digits);
    const u64 upper = d.digits / powers_of_ten[8];
    const u64 middle = eight_digit_values(upper % powers_of_ten[8]);   // places 2 to 9
    const u64 last = eight_digit_values(d.digits % powers_of_ten[8]);  // places 10 to 17
    // the digits without the zeros at the end, the highest bytes that are zero
    const int n = count - (last != 0     ? __builtin_clzll(last) / 8
                           : middle != 0 ? 8 + __builtin_clzll(middle) / 8
                                         : 16);
    // the places from the first digit on: with fewer than seventeen digits, those of the two
    // words moved down past the zeros in front, zeros coming in behind
    const unsigned __int128 places =
        (static_cast<unsigned __int128>(last) << 64 | middle) >> (8 * std::max(16 - count, 0));
    const bool all = count == 17;
    const char first = char('0' + (all ? upper / powers_of_ten[8] : u64(places) & 0xff));
    const u64 a = (all ? middle : u64(places >> 8)) + zero_characters;
    const u64 b = (all ? last : u64(places >> 72)) + zero_characters;
    const int point = d.exponent + count;  // digits before the decimal point
    if (point > 16 || point < -3) {
        // d.ddde+XX: the digits after the first, if any, behind a point
        out[0] = first;
        out[1] = '.';
        store(out + 2, a);
        store(out + 10, b);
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
        char* at = out + 2 - point;
        at[0] = first;
        store(at + 1, a);
        store(at + 9, b);
        return at + n;
    }
    if (point >= n) {
        // ddd000.0: the zeros up to the point are the significand's own (point <= 16)
        out[0] = first;
        store(out + 1, a);
        store(out + 9, b);
        std::memcpy(out + point, ".0", 2);
        return out + point + 2;
    }
    // ddd.ddd: the digits one place on, then over them the word or two before the point, its
    // digits, the point and the digits one place on after it
    out[1] = first;
    store(out + 2, a);
    store(out + 10, b);
    const u64 head = u64(u8(first)) | a << 8;  // the digits 1 to 8
    const auto with_point = [](u64 digits_here, u64 moved, int k) {
        // the word's first k digits, the point, and after it the digits one place on
        return (digits_here & low_bytes(k)) | u64('.') << (8 * k) | (moved & ~low_bytes(k + 1));
    };
    if (point < 8) {
        store(out, with_point(head, head << 8, point));
    } else {
        store(out, head);
        const u64 next = a >> 56 | b << 8;  // the digits 9 to 16
        if (point < 16) {
            store(out + 8, with_point(next, next << 8 | head >> 56, point - 8));
        } else {
            store(out + 8, next);
            out[16] = '.';
        }
    }
    return out + n + 1;
}
