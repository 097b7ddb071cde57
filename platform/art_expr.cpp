// Recursive-descent evaluation of the art's arithmetic, in doubles, with the usual precedence:
// unary minus binds tightest, then * / %, then + -, all left to right; `min(a, b)` and `max(a, b)`
// are the two functions (a layout that fits a count up to a limit, e.g. a scale of at most 1).
#include "platform/art_expr.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/art_fault.h"
#include "platform/number_text.h"

namespace latchkey::platform::art {
namespace {

// Computes the value while parsing, with no tree in between. One cursor, pos_, moves forward
// through the text as sum() calls product(), product() calls unary() and unary() calls primary(),
// which goes back to sum() for parentheses and function arguments. Problems leave as a thrown
// Fault, so a returned value is always a finite number. This limit bounds the recursion, so that
// long runs of signs or parentheses end in a message and not in a stack overflow.
constexpr int kMaxDepth = 100;

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Holds a view and a reference, not copies, so the text and the lookup must outlive it;
// evaluateExpression() uses it as a temporary within one call.
class Evaluator {
public:
    Evaluator(std::string_view text, const NameLookup& lookup) : text_(text), lookup_(lookup) {}

    double run() {
        // The first character is skipped without a check; the caller guarantees it is '='.
        pos_ = 1;  // past '='
        const double value = sum(0);
        skipSpace();
        // sum() stops at the first character it cannot use, so leftovers show up here: "=1 2"
        // fails with unexpected "2" at column 4.
        if (pos_ < text_.size()) fail("unexpected " + describeHere());
        // Catches overflow, such as a product too large for a double, which yields infinity
        // without any error on the way.
        if (!std::isfinite(value)) fault("the result of " + inQuotes(text_) + " is not a finite number");
        return value;
    }

private:
    std::string_view text_;
    const NameLookup& lookup_;
    std::size_t pos_ = 0;

    [[noreturn]] void fault(std::string message) const { throw Fault{std::move(message)}; }
    [[noreturn]] void fail(const std::string& what) const {
        fault("bad expression " + inQuotes(text_) + ": " + what + " at column " + std::to_string(pos_ + 1));
    }

    std::string describeHere() const {
        if (pos_ >= text_.size()) return "end";
        return inQuotes(text_.substr(pos_, 1));
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // Blanks are skipped even when the character does not match, so a failed take() may move pos_
    // but never past a token.
    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    double sum(int depth) {
        // Folding into value as it goes makes equal operators group to the left: "=10-4-3" goes
        // 10, 6, 3. The loop passes depth on unchanged, so a long chain does not count as nesting.
        double value = product(depth);
        while (true) {
            if (take('+')) {
                value += product(depth);
            } else if (take('-')) {
                value -= product(depth);
            } else {
                return value;
            }
        }
    }

    double product(int depth) {
        double value = unary(depth);
        while (true) {
            if (take('*')) {
                value *= unary(depth);
            } else if (take('/')) {
                const double divisor = unary(depth);
                if (divisor == 0) fault("division by zero in " + inQuotes(text_));
                value /= divisor;
            } else if (take('%')) {
                const double divisor = unary(depth);
                if (divisor == 0) fault("division by zero in " + inQuotes(text_));
                // fmod keeps the sign of the dividend and accepts fractions: "=-7%3" gives -1, not
                // 2.
                value = std::fmod(value, divisor);
            } else {
                return value;
            }
        }
    }

    double unary(int depth) {
        // Parentheses, function arguments and signs each add one to depth. Depth 100 is still
        // accepted and 101 fails.
        if (depth > kMaxDepth) fail("nested too deeply");
        if (take('-')) return -unary(depth + 1);
        if (take('+')) return unary(depth + 1);
        return primary(depth);
    }

    double primary(int depth) {
        skipSpace();
        if (take('(')) {
            const double value = sum(depth + 1);
            if (!take(')')) fail("expected \")\", found " + describeHere());
            return value;
        }
        if (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.')) return number();
        if (pos_ < text_.size() && isNameStart(text_[pos_])) return name(depth);
        fail("expected a number, a name or \"(\", found " + describeHere());
    }

    double number() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            const std::size_t fraction = pos_;
            while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
            // A point needs a digit after it but none before: ".5" is read, "1." is refused.
            if (pos_ == fraction) fail("expected a digit after \".\"");
        }
        // Exponents are not part of the syntax: in "=1e5" the number ends after 1 and run()
        // rejects the "e".
        const auto value = readDecimal(text_.substr(start, pos_ - start));
        if (!value) fail("number out of range");
        return *value;
    }

    double name(int depth) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
        const std::string_view name = text_.substr(start, pos_ - start);
        // Only an opening parenthesis makes these functions; without one, min or max is looked up
        // like another name, so a parameter may be called that.
        if ((name == "min" || name == "max") && take('(')) {
            const double a = sum(depth + 1);
            if (!take(',')) fail("expected \",\", found " + describeHere());
            const double b = sum(depth + 1);
            if (!take(')')) fail("expected \")\", found " + describeHere());
            return name == "min" ? std::min(a, b) : std::max(a, b);
        }
        const Json* value = lookup_(name);
        if (!value) fault("unknown name " + inQuotes(name) + " in " + inQuotes(text_));
        if (!value->is_number()) fault(inQuotes(name) + " is not a number, in " + inQuotes(text_));
        return value->get<double>();
    }
};

}  // namespace

double evaluateExpression(std::string_view text, const NameLookup& lookup) {
    return Evaluator(text, lookup).run();
}

}  // namespace latchkey::platform::art
