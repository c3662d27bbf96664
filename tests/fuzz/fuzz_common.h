#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The fuzzed bytes as the text a field or a file would give.
inline QString fuzz_text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
}

// A broken contract ends the run, so the fuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "contract broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
