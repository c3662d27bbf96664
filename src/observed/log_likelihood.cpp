#include "observed/log_likelihood.h"

double chi_square_1_quantile(double level) {
    // P(|Z| > z) = erfc(z / √2) falls from 1 at 0: bisected to the last bit
    const double tail = 1 - level;
    double low = 0, high = 40;
    for (int i = 0; i < 200 && high - low > 0; ++i) {
        const double middle = (low + high) / 2;
        if (middle == low || middle == high) break;
        (std::erfc(middle / std::sqrt(2.0)) > tail ? low : high) = middle;
    }
    const double z = (low + high) / 2;
    return z * z;
}
