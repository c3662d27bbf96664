#pragma once

// The shortest decimal text that reads back as the same double, in plain characters: ".0"
// after whole numbers, an exponent for very large or very small magnitudes (10000.0, 0.25,
// 1e+16, 1e-05, nan, -inf). Of several shortest texts, the one nearest the value.
// `out` has room for shortest_room characters (more than the text: some are written over
// beyond its end); gives the end of the text. Nothing is allocated: long tables write
// millions of these.
constexpr int shortest_room = 40;
char* write_shortest(char* out, double value);
