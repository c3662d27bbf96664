#pragma once

#include <cstdint>
#include <random>

// Chance, behind one interface (pure C++, no Qt): the window's tips draw from it, and the fit's
// band samples through it, so that a test can hand in answers of its own.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int below(int n) = 0;  // uniform in [0, n)
};

// The same draws every time from the same seed: a band computed twice is the same band, in
// the window and on the command line alike.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed = 20261215) : engine_(seed) {}
    int below(int n) override {
        if (n <= 0) return 0;
        return int(std::uniform_int_distribution<int>(0, n - 1)(engine_));
    }

  private:
    std::mt19937_64 engine_;
};
