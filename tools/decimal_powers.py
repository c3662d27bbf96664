#!/usr/bin/env python3
"""Writes src/common/decimal_powers.inc: the powers of ten that the shortest-decimal writer
multiplies by, each as a 126-bit number g with 2^125 <= g < 2^126 and
10^-k = (g - epsilon) * 2^r, 0 < epsilon <= 1, for the decimal exponents k of doubles.

Run from the project's root: tools/decimal_powers.py > src/common/decimal_powers.inc
"""

K_MIN, K_MAX = -324, 292


def floor_log2_pow10(e):
    # the largest n with 2^n <= 10^e, exactly
    if e >= 0:
        return (10**e).bit_length() - 1
    d = 10**-e
    n = -d.bit_length()
    while 2 ** (-n) < d:  # 2^n >= 10^e: one lower
        n -= 1
    while 2 ** (-(n + 1)) >= d:
        n += 1
    return n


print("// Written by tools/decimal_powers.py: do not edit. For k from %d to %d, the 126-bit g"
      % (K_MIN, K_MAX))
print("// just above 10^-k / 2^r (r = floor(log2 10^-k) - 125), as its upper and lower 63 bits.")
for k in range(K_MIN, K_MAX + 1):
    e = -k
    r = floor_log2_pow10(e) - 125
    num, den = (10**e, 1) if e >= 0 else (1, 10**-e)
    if r >= 0:
        den <<= r
    else:
        num <<= -r
    g = num // den + 1
    assert 2**125 <= g < 2**126, k
    print("{0x%016x, 0x%016x},  // 10^%d" % (g >> 63, g & (2**63 - 1), e))
