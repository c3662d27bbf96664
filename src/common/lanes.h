#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Several runs side by side, a lane each: `Lanes` holds one number of each run. Its arithmetic
// does to every lane what it does to one double, operation for operation, so code written once
// for both gives a lane bit for bit the number of its run alone.
//
// Four lanes, in two SSE2 registers of two doubles (on every x86-64 machine): a run's day waits
// on its division, and with two registers in flight the core works on the one while the other
// waits.
using LanePair = double __attribute__((vector_size(16)));
using PairMask = long long __attribute__((vector_size(16)));  // all ones where true

struct Lanes {
    LanePair low{}, high{};
    double operator[](int l) const { return l < 2 ? low[l] : high[l - 2]; }
};
constexpr int lane_count = 4;

inline Lanes operator+(Lanes a, Lanes b) {
    return {a.low + b.low, a.high + b.high};
}
inline Lanes operator-(Lanes a, Lanes b) {
    return {a.low - b.low, a.high - b.high};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {a.low * b.low, a.high * b.high};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {a.low / b.low, a.high / b.high};
}
inline Lanes operator-(double a, Lanes b) {
    return {a - b.low, a - b.high};
}
inline Lanes& operator+=(Lanes& a, Lanes b) {
    return a = a + b;
}

// One lane's number; of one run, the number itself.
inline double lane(double v, int) {
    return v;
}
inline double lane(Lanes v, int l) {
    return v[l];
}

// The sign bit of each of a register's doubles.
constexpr PairMask sign_bits = {std::numeric_limits<long long>::min(),
                                std::numeric_limits<long long>::min()};

// |v|, as std::fabs gives it: the sign bit cleared.
inline double magnitude(double v) {
    return std::fabs(v);
}
inline LanePair magnitude(LanePair v) {
    return LanePair(PairMask(v) & ~sign_bits);
}
inline Lanes magnitude(Lanes v) {
    return {magnitude(v.low), magnitude(v.high)};
}

// v where it is not below zero, else zero: std::max(v, 0.0), NaN and −0 kept as it keeps them.
inline double zero_below(double v) {
    return std::max(v, 0.0);
}
inline LanePair zero_below(LanePair v) {
#ifdef __SSE2__
    // maxpd(0, v) is 0 > v ? 0 : v lane by lane, v where either is NaN or both are zeros: the
    // same, in one instruction where the comparison and its mask take three
    return __builtin_ia32_maxpd(LanePair{}, v);
#else
    return v < 0.0 ? LanePair{} : v;
#endif
}
inline Lanes zero_below(Lanes v) {
    return {zero_below(v.low), zero_below(v.high)};
}

// Where `v` is zero, zero; elsewhere `value()`. Of one run only one of them is worked out; of
// runs side by side both are, and each lane takes its own.
template <class Value>
inline double zero_where_zero(double v, Value&& value) {
    return v == 0 ? 0.0 : value();
}
template <class Value>
inline Lanes zero_where_zero(Lanes v, Value&& value) {
    const Lanes x = value();
    return {v.low == 0 ? LanePair{} : x.low, v.high == 0 ? LanePair{} : x.high};
}
