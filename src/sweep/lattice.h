#pragma once

// The values a fit takes of a variable, as the fields hold them: a rate or the seeded start in
// thousandths, the effective N (in persons) or the dispersion to four significant figures, so a
// share of a millionth is reached as finely as a share of one half. A lattice numbers its values
// in order; the descent moves from number to number.
class Lattice {
  public:
    // i / 1000
    static Lattice thousandths() { return Lattice(false, 1); }
    // values v with v × scale of four significant figures (1.000e-3 to 9.999e15), above zero
    static Lattice significant(double scale) { return Lattice(true, scale); }

    bool relative() const { return relative_; }
    double scale() const { return scale_; }
    // the number of the value nearest v
    long long nearest(double v) const;
    // of the first value at or above v, and of the last at or below it
    long long first_from(double v) const;
    long long last_to(double v) const;
    double value(long long i) const;
    double rounded(double v) const { return value(nearest(v)); }
    // value × scale, as exactly as it is written (the persons of an effective N)
    double scaled(long long i) const;

  private:
    Lattice(bool relative, double scale) : relative_(relative), scale_(scale) {}
    // relative: the number of mantissa m (1000 to 9999) and exponent e, m × 10^(e - 3)
    static long long number(long long m, int e) { return (long long)e * 9000 + (m - 1000); }
    enum class Rounding { down, up, nearest };
    // the number of v × scale, its mantissa rounded so
    long long number_of(double v, Rounding rounding) const;

    bool relative_;
    double scale_;
};
