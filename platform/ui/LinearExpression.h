#pragma once
// LinearExpression: c + a1·v1 + a2·v2 + … over layout variables, the two sides of a linear constraint.
// Terms are kept in the order they were added; a variable may appear more than once (the solver adds them).
#include <vector>

#include "platform/ui/LayoutVariable.h"

namespace platform {

struct LinearTerm {
    LayoutVariable variable;
    double coefficient = 1;
};

class LinearExpression {
public:
    LinearExpression() = default;
    LinearExpression(double constant) : constant_(constant) {}
    LinearExpression(LayoutVariable v, double coefficient = 1, double constant = 0);

    const std::vector<LinearTerm>& terms() const { return terms_; }
    double constant() const { return constant_; }
    void setConstant(double c) { constant_ = c; }

    LinearExpression& add(LayoutVariable v, double coefficient);
    LinearExpression& add(const LinearExpression& other, double factor = 1);

    LinearExpression& operator+=(const LinearExpression& other) { return add(other, 1); }
    LinearExpression& operator-=(const LinearExpression& other) { return add(other, -1); }
    LinearExpression& operator*=(double factor);

    // Whether every coefficient and the constant are finite numbers.
    bool isFinite() const;

private:
    std::vector<LinearTerm> terms_;
    double constant_ = 0;
};

LinearExpression operator+(LinearExpression a, const LinearExpression& b);
LinearExpression operator-(LinearExpression a, const LinearExpression& b);
LinearExpression operator-(LinearExpression a);
LinearExpression operator*(LinearExpression a, double factor);
LinearExpression operator*(double factor, LinearExpression a);

}  // namespace platform
