#!/usr/bin/env python3
"""Writes src/common/decimal_powers.inc: the powers of ten that the shortest-decimal writer
multiplies by, each as the 128-bit number g = ceil(10^k * 2^(127 - floor(log2 10^k))), so that
2^127 <= g < 2^128 (exact where 10^k is), for the decimal exponents k that doubles need.

Run from the project's root: tools/decimal_powers.py > src/common/decimal_powers.inc
"""

K_MIN, K_MAX = -292, 326


def floor_log2_pow10(k):
    # the largest n with 2^n <= 10^k, exactly
    if k >= 0:
        return (10**k).bit_length() - 1
    # 10^-k is no power of two: floor(log2 10^k) = -ceil(log2 10^-k)
    return -((10**-k) - 1).bit_length()


print("// Written by tools/decimal_powers.py: do not edit. For k from %d to %d, the 128-bit g"
      % (K_MIN, K_MAX))
print("// = ceil(10^k * 2^(127 - floor(log2 10^k))), as its upper and lower 64 bits.")
for k in range(K_MIN, K_MAX + 1):
    shift = 127 - floor_log2_pow10(k)
    num, den = (10**k, 1) if k >= 0 else (1, 10**-k)
    if shift >= 0:
        num <<= shift
    else:
        den <<= -shift
    g = -(-num // den)
    assert 2**127 <= g < 2**128, k
    print("{0x%016x, 0x%016x},  // 10^%d" % (g >> 64, g & (2**64 - 1), k))
