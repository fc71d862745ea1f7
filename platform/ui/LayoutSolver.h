#pragma once
// LayoutSolver: an incremental solver for linear equalities and inequalities with priorities, the engine
// under constraint-based layout.
//
// It keeps a simplex tableau in solved form and changes it a step at a time (the Cassowary method):
// - required constraints (priority 1000) hold exactly; adding one that cannot hold together with the others
//   is refused with LayoutSolverError::Unsatisfiable and leaves the solver exactly as it was;
// - an optional constraint gets error variables that the solver keeps as small as it can, level by level:
//   the errors of a higher priority are minimised first, so a higher priority wins over any number of lower
//   ones, and constraints of one priority share their level's sum of errors;
// - changing a constraint's constant (and suggesting a value for an edit variable, which is the same thing)
//   shifts the tableau and restores it with the dual simplex, without building anything again;
// - removing a constraint frees what it held and re-optimises.
// Values are read back at any time with value(). A variable that nothing constrains reads 0. Nothing here
// throws; every operation that can fail answers with an error value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/LinearConstraint.h"

namespace platform {

enum class LayoutSolverError {
    None,
    Unsatisfiable,      // a required constraint (or constant, or suggestion) conflicts with the others
    InvalidPriority,    // not a number from 1 to 1000
    NotFinite,          // a coefficient, constant or value is infinite or not a number
    UnknownVariable,    // not a variable of this solver (or removed)
    UnknownConstraint,  // not a constraint of this solver (or removed)
    DuplicateEditVariable,
    UnknownEditVariable,
    VariableInUse,  // a variable that constraints still refer to cannot be removed
    Internal,       // the solver lost its way (a numerical breakdown); the operation was undone
};

const char* describe(LayoutSolverError error);

// The handle of a constraint added to a solver; empty when adding failed.
class SolverConstraintId {
public:
    constexpr SolverConstraintId() = default;
    constexpr uint32_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool operator==(const SolverConstraintId&) const = default;

private:
    friend class LayoutSolver;
    constexpr explicit SolverConstraintId(uint32_t v) : value_(v) {}
    uint32_t value_ = 0;
};

class LayoutSolver {
public:
    LayoutSolver();
    ~LayoutSolver();
    LayoutSolver(const LayoutSolver&) = delete;
    LayoutSolver& operator=(const LayoutSolver&) = delete;

    // A new unknown; the name is only for descriptions.
    LayoutVariable addVariable(const std::string& name = {});
    // Forgets a variable that no constraint refers to any more.
    LayoutSolverError removeVariable(LayoutVariable v);
    bool hasVariable(LayoutVariable v) const;
    const std::string& nameOf(LayoutVariable v) const;
    // The variable's value in the current solution.
    double value(LayoutVariable v) const;

    // Adds a constraint. On failure the id is empty, *error tells why, and the solver is unchanged.
    SolverConstraintId addConstraint(const LinearConstraint& c, LayoutSolverError* error = nullptr);
    LayoutSolverError removeConstraint(SolverConstraintId id);
    bool hasConstraint(SolverConstraintId id) const;
    // Sets the constant term of the constraint's expression (lhs − rhs) and re-solves incrementally. When a
    // required constraint cannot take the new constant, the answer is Unsatisfiable and it keeps the old one.
    LayoutSolverError setConstant(SolverConstraintId id, double constant);
    double constantOf(SolverConstraintId id) const;
    // Moves a constraint to another priority; on failure it keeps the old one.
    LayoutSolverError setPriority(SolverConstraintId id, double priority);
    double priorityOf(SolverConstraintId id) const;
    size_t constraintCount() const;

    // An edit variable is held at a suggested value with the given priority; suggestions re-solve
    // incrementally. It starts at the variable's current value.
    LayoutSolverError addEditVariable(LayoutVariable v, double priority);
    LayoutSolverError removeEditVariable(LayoutVariable v);
    bool hasEditVariable(LayoutVariable v) const;
    LayoutSolverError suggestValue(LayoutVariable v, double value);

    // Removes every constraint, edit and variable.
    void reset();

    // The tableau as text, one row a line, for debugging.
    std::string debugDescription() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
