/*
 * Evaluates a short arithmetic text by recursive descent, in one pass and without building a tree.
 * Each level calls the one that binds tighter, sum to product to number, and they all move one
 * shared position forward. An empty optional from a lower level is passed straight up, so one bad
 * piece voids the whole text.
 */
#include "model/field_expr.h"

#include <cmath>

#include "common/text_format.h"

namespace {

class Parser {
  public:
    explicit Parser(QStringView text) : t_(text) {}

    std::optional<double> parse() {
        auto v = sum();
        skip_blanks();
        // Text left over voids the result: "2 3" stops before the 3. Overflow to infinity is
        // caught here too, not in the single steps.
        if (!v || pos_ != t_.size() || !std::isfinite(*v)) return std::nullopt;
        return v;
    }

  private:
    void skip_blanks() {
        while (pos_ < t_.size() && t_[pos_].isSpace()) ++pos_;
    }

    bool take(QChar c) {
        skip_blanks();
        if (pos_ < t_.size() && t_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::optional<double> sum() {
        auto left = product();
        while (left) {
            if (take('+')) {
                auto right = product();
                if (!right) return std::nullopt;
                *left += *right;
            } else if (take('-')) {
                auto right = product();
                if (!right) return std::nullopt;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }

    // Each factor is folded into left at once, so 8/4/2 gives 1 and not 4.
    std::optional<double> product() {
        auto left = number();
        while (left) {
            if (take('*')) {
                auto right = number();
                if (!right) return std::nullopt;
                *left *= *right;
            } else if (take('/')) {
                auto right = number();
                if (!right || *right == 0) return std::nullopt;
                *left /= *right;
            } else {
                break;
            }
        }
        return left;
    }

    // Takes one sign at most, so 2*-3 gives -6 while --3 finds no digit and fails.
    std::optional<double> number() {
        double sign = 1;
        if (take('-'))
            sign = -1;
        else
            take('+');
        skip_blanks();
        const qsizetype start = pos_;
        // A second point ends the number: 1.2.3 leaves .3 unread, which parse then rejects.
        bool point = false, digit = false;
        while (pos_ < t_.size()) {
            const QChar c = t_[pos_];
            if (c >= '0' && c <= '9')
                digit = true;
            else if (c == '.' && !point)
                point = true;
            else
                break;
            ++pos_;
        }
        if (!digit) return std::nullopt;
        const auto v = read_decimal(t_.mid(start, pos_ - start));
        if (!v) return std::nullopt;
        return sign * *v;
    }

    QStringView t_;
    qsizetype pos_ = 0;
};

}  // namespace

std::optional<double> eval_field_expression(QStringView text) {
    return Parser(text).parse();
}
