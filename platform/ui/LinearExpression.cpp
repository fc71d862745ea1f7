#include "platform/ui/LinearExpression.h"

#include <cmath>

namespace platform {

LinearExpression::LinearExpression(LayoutVariable v, double coefficient, double constant) : constant_(constant) {
    terms_.push_back({v, coefficient});
}

LinearExpression& LinearExpression::add(LayoutVariable v, double coefficient) {
    terms_.push_back({v, coefficient});
    return *this;
}

LinearExpression& LinearExpression::add(const LinearExpression& other, double factor) {
    for (const LinearTerm& t : other.terms_) terms_.push_back({t.variable, t.coefficient * factor});
    constant_ += other.constant_ * factor;
    return *this;
}

LinearExpression& LinearExpression::operator*=(double factor) {
    for (LinearTerm& t : terms_) t.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

bool LinearExpression::isFinite() const {
    if (!std::isfinite(constant_)) return false;
    for (const LinearTerm& t : terms_) {
        if (!std::isfinite(t.coefficient)) return false;
    }
    return true;
}

LinearExpression operator+(LinearExpression a, const LinearExpression& b) { return a += b; }
LinearExpression operator-(LinearExpression a, const LinearExpression& b) { return a -= b; }
LinearExpression operator-(LinearExpression a) { return a *= -1; }
LinearExpression operator*(LinearExpression a, double factor) { return a *= factor; }
LinearExpression operator*(double factor, LinearExpression a) { return a *= factor; }

}  // namespace platform
