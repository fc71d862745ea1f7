#include "platform/ui/LayoutSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The tableau holds one row per basic symbol: basic = constant + Σ coefficient · parametric symbol. Symbols
// are the caller's variables (external, unrestricted) and the solver's own: slack and error symbols (never
// negative) and dummy symbols (always zero), which mark the rows a constraint went into. The solution puts
// every parametric symbol at 0, so a basic symbol's value is its row's constant, and a row of a restricted
// symbol is feasible while its constant is not negative.
//
// External symbols that are parametric appear in no row: a new row that holds one is solved for it. So the
// simplex only ever pivots on slack and error symbols, and the rows of external symbols follow along.
//
// The objective is a list of rows, one per priority level, highest first, each the sum of that level's error
// symbols in terms of the parametric ones. A symbol's reduced cost is the vector of its coefficients in those
// rows, compared lexicographically: that is what makes a higher priority win over any number of lower ones.
//
// The steps that can fail (an artificial variable's phase, the dual simplex after a change of constant, taking
// a constraint out and putting it back) run as a transaction: each row and objective level is saved as it was
// when first touched, so a failure puts everything back. Steps that cannot fail save nothing.

namespace platform {

const char* describe(LayoutSolverError error) {
    switch (error) {
        case LayoutSolverError::None:
            return "no error";
        case LayoutSolverError::Unsatisfiable:
            return "the required constraints cannot all hold";
        case LayoutSolverError::InvalidPriority:
            return "priorities run from 1 to 1000";
        case LayoutSolverError::NotFinite:
            return "a coefficient, constant or value is not a finite number";
        case LayoutSolverError::UnknownVariable:
            return "not a variable of this solver";
        case LayoutSolverError::UnknownConstraint:
            return "not a constraint of this solver";
        case LayoutSolverError::DuplicateEditVariable:
            return "the variable is already an edit variable";
        case LayoutSolverError::UnknownEditVariable:
            return "not an edit variable";
        case LayoutSolverError::VariableInUse:
            return "constraints still refer to the variable";
        case LayoutSolverError::Internal:
            return "the solver could not finish; the operation was undone";
    }
    return "unknown error";
}

namespace {

constexpr double kEpsilon = 1e-8;
bool nearZero(double v) { return std::fabs(v) < kEpsilon; }

enum class Kind : uint8_t { Invalid, External, Slack, Error, Dummy };

struct Cell {
    uint32_t symbol;
    double coefficient;
};

// While a row is being built it reads 0 = constant + Σ cells; in the tableau, basic = constant + Σ cells.
struct Row {
    double constant = 0;
    std::vector<Cell> cells;  // sorted by symbol; no zero coefficients
    uint64_t mask = 0;        // bit (symbol % 64) of every symbol in the cells, and maybe of some gone since

    explicit Row(double c = 0) : constant(c) {}

    static uint64_t bit(uint32_t s) { return uint64_t(1) << (s % 64); }
    // False when s is certainly not in the row: a quick test before the search.
    bool mayContain(uint32_t s) const { return mask & bit(s); }

    std::vector<Cell>::iterator lower(uint32_t s) {
        return std::lower_bound(cells.begin(), cells.end(), s, [](const Cell& c, uint32_t v) { return c.symbol < v; });
    }
    const Cell* find(uint32_t s) const {
        if (!mayContain(s)) return nullptr;
        auto it =
            std::lower_bound(cells.begin(), cells.end(), s, [](const Cell& c, uint32_t v) { return c.symbol < v; });
        return it != cells.end() && it->symbol == s ? &*it : nullptr;
    }
    double coefficientFor(uint32_t s) const {
        const Cell* c = find(s);
        return c ? c->coefficient : 0;
    }
    bool contains(uint32_t s) const { return find(s) != nullptr; }

    void add(uint32_t s, double coefficient) {
        auto it = lower(s);
        if (it != cells.end() && it->symbol == s) {
            it->coefficient += coefficient;
            if (nearZero(it->coefficient)) cells.erase(it);
        } else if (!nearZero(coefficient)) {
            cells.insert(it, {s, coefficient});
            mask |= bit(s);
        }
    }
    void remove(uint32_t s) {
        auto it = lower(s);
        if (it != cells.end() && it->symbol == s) cells.erase(it);
    }
    // this += factor × other
    void addRow(const Row& other, double factor) {
        constant += other.constant * factor;
        static thread_local std::vector<Cell> merged;
        merged.clear();
        auto a = cells.begin();
        auto b = other.cells.begin();
        while (a != cells.end() || b != other.cells.end()) {
            if (b == other.cells.end() || (a != cells.end() && a->symbol < b->symbol)) {
                merged.push_back(*a++);
            } else if (a == cells.end() || b->symbol < a->symbol) {
                double c = b->coefficient * factor;
                if (!nearZero(c)) merged.push_back({b->symbol, c});
                ++b;
            } else {
                double c = a->coefficient + b->coefficient * factor;
                if (!nearZero(c)) merged.push_back({a->symbol, c});
                ++a;
                ++b;
            }
        }
        cells.assign(merged.begin(), merged.end());
        mask = 0;
        for (const Cell& c : cells) mask |= bit(c.symbol);
    }
    void negate() {
        constant = -constant;
        for (Cell& c : cells) c.coefficient = -c.coefficient;
    }
    // 0 = constant + a·s + rest  →  s = −(constant + rest) / a; s leaves the cells.
    void solveFor(uint32_t s) {
        auto it = lower(s);
        double k = -1.0 / it->coefficient;
        cells.erase(it);
        constant *= k;
        for (Cell& c : cells) c.coefficient *= k;
    }
    // basic = this  →  s = …, for a symbol s of this row.
    void solveFor(uint32_t basic, uint32_t s) {
        add(basic, -1);
        solveFor(s);
    }
};

// The tableau's rows by basic symbol, stored densely so that a pass over all of them is quick.
class RowTable {
public:
    Row* find(uint32_t basic) {
        return basic < slot_.size() && slot_[basic] >= 0 ? &rows_[size_t(slot_[basic])] : nullptr;
    }
    const Row* find(uint32_t basic) const {
        return basic < slot_.size() && slot_[basic] >= 0 ? &rows_[size_t(slot_[basic])] : nullptr;
    }
    void put(uint32_t basic, Row row) {
        if (Row* existing = find(basic)) {
            *existing = std::move(row);
            return;
        }
        if (slot_.size() <= basic) slot_.resize(basic + 1, -1);
        slot_[basic] = int32_t(rows_.size());
        rows_.push_back(std::move(row));
        basics_.push_back(basic);
    }
    Row take(uint32_t basic) {
        const size_t i = size_t(slot_[basic]);
        Row out = std::move(rows_[i]);
        erase(basic);
        return out;
    }
    void erase(uint32_t basic) {
        if (!find(basic)) return;
        const size_t i = size_t(slot_[basic]);
        if (i + 1 != rows_.size()) {
            rows_[i] = std::move(rows_.back());
            basics_[i] = basics_.back();
            slot_[basics_[i]] = int32_t(i);
        }
        rows_.pop_back();
        basics_.pop_back();
        slot_[basic] = -1;
    }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    uint32_t basicAt(size_t i) const { return basics_[i]; }
    Row& rowAt(size_t i) { return rows_[i]; }
    const Row& rowAt(size_t i) const { return rows_[i]; }

private:
    std::vector<Row> rows_;
    std::vector<uint32_t> basics_;
    std::vector<int32_t> slot_;  // by symbol: its row's index, or −1
};

struct Level {
    double priority;
    Row row;
    size_t users = 0;
};

struct Record {
    LinearConstraint constraint;   // as given
    double sign = 1;               // −1 when given as <=, which is kept as >= with the expression negated
    uint32_t marker = 0;           // the symbol whose row carries the constraint
    uint32_t other = 0;            // the second error symbol of an optional constraint
    double markerCoefficient = 0;  // the marker's coefficient in the row as first built
    bool edit = false;

    bool required() const { return constraint.priority >= LayoutPriority::Required; }
    bool equality() const { return constraint.relation == LayoutRelation::Equal; }
    double normalizedConstant() const { return sign * constraint.expression.constant(); }
};

}  // namespace

struct LayoutSolver::Impl {
    std::vector<Kind> kinds{Kind::Invalid};
    std::unordered_map<uint32_t, std::string> names;
    std::unordered_map<uint32_t, uint32_t> uses;  // external symbol → constraints that refer to it
    RowTable rows;
    std::vector<Level> levels;  // highest priority first
    std::optional<Row> artificial;
    std::vector<uint32_t> infeasible;
    std::unordered_map<uint32_t, Record> constraints;
    uint32_t nextConstraint = 1;
    std::unordered_map<uint32_t, uint32_t> edits;  // variable → its constraint

    // The journal of the running transaction.
    bool journaling = false;
    uint32_t stamp = 0;                // of the running transaction
    std::vector<uint32_t> savedStamp;  // by symbol: the transaction that saved its row
    std::vector<std::pair<uint32_t, std::optional<Row>>> savedRows;
    std::vector<Level> savedLevels;                    // levels as they were when first touched …
    std::optional<std::vector<Level>> savedLevelList;  // … or all of them, once one came or went

    // ---- transactions

    class Transaction {
    public:
        explicit Transaction(Impl& s) : s_(s) {
            s_.journaling = true;
            ++s_.stamp;
        }
        ~Transaction() {
            if (!done_) s_.rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() {
            done_ = true;
            s_.endJournal();
        }

    private:
        Impl& s_;
        bool done_ = false;
    };

    // Saves a row before it changes, comes or goes.
    void touch(uint32_t basic) {
        if (!journaling) return;
        if (savedStamp.size() <= basic) savedStamp.resize(kinds.size() + 1, 0);
        if (savedStamp[basic] == stamp) return;
        savedStamp[basic] = stamp;
        const Row* row = rows.find(basic);
        savedRows.emplace_back(basic, row ? std::optional<Row>(*row) : std::nullopt);
    }
    // Saves an objective level before its row or users change.
    void touchLevel(const Level& l) {
        if (!journaling || savedLevelList) return;
        for (const Level& saved : savedLevels) {
            if (saved.priority == l.priority) return;
        }
        savedLevels.push_back(l);
    }
    // Saves the list of levels before one is added or removed.
    void touchLevelList() {
        if (!journaling || savedLevelList) return;
        savedLevelList = levels;
        for (const Level& saved : savedLevels) {
            for (Level& l : *savedLevelList) {
                if (l.priority == saved.priority) l = saved;
            }
        }
        savedLevels.clear();
    }

    void endJournal() {
        journaling = false;
        savedRows.clear();
        savedLevels.clear();
        savedLevelList.reset();
    }

    void rollback() {
        for (auto& [basic, row] : savedRows) {
            if (row) {
                rows.put(basic, std::move(*row));
            } else {
                rows.erase(basic);
            }
        }
        if (savedLevelList) {
            levels = std::move(*savedLevelList);
        } else {
            for (Level& saved : savedLevels) {
                if (Level* l = findLevel(saved.priority)) *l = std::move(saved);
            }
        }
        artificial.reset();
        infeasible.clear();
        endJournal();
    }

    // ---- symbols

    uint32_t newSymbol(Kind k) {
        kinds.push_back(k);
        return static_cast<uint32_t>(kinds.size() - 1);
    }
    Kind kindOf(uint32_t s) const { return s < kinds.size() ? kinds[s] : Kind::Invalid; }
    bool pivotable(uint32_t s) const {
        Kind k = kindOf(s);
        return k == Kind::Slack || k == Kind::Error;
    }
    bool isExternal(uint32_t s) const { return kindOf(s) == Kind::External; }
    size_t pivotLimit() const { return 10000 + 20 * (rows.size() + constraints.size()); }

    // ---- objective levels

    Level* findLevel(double priority) {
        for (Level& l : levels) {
            if (l.priority == priority) return &l;
        }
        return nullptr;
    }
    // The level of a priority, made when missing, saved for the journal: the caller is about to change it.
    Level& levelFor(double priority) {
        if (Level* l = findLevel(priority)) {
            touchLevel(*l);
            return *l;
        }
        touchLevelList();
        auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.priority < priority; });
        return *levels.insert(it, Level{priority, Row(), 0});
    }
    void releaseLevel(double priority) {
        auto it = std::find_if(levels.begin(), levels.end(), [&](const Level& l) { return l.priority == priority; });
        if (it == levels.end()) return;
        touchLevel(*it);
        if (it->users <= 1) {
            touchLevelList();
            levels.erase(it);
        } else {
            --it->users;
        }
    }
    std::vector<Row*> objectiveRows() {
        std::vector<Row*> out;
        out.reserve(levels.size());
        for (Level& l : levels) out.push_back(&l.row);
        return out;
    }

    // Adds factor × the symbol's current value expression (its row when basic) to a row.
    void addSymbolTo(Row& target, uint32_t s, double factor) {
        if (const Row* row = rows.find(s)) {
            target.addRow(*row, factor);
        } else {
            target.add(s, factor);
        }
    }

    // ---- the simplex

    static void substituteIn(Row& row, uint32_t s, const Row& expr) {
        const Cell* c = row.find(s);
        if (!c) return;
        double a = c->coefficient;
        row.remove(s);
        row.addRow(expr, a);
    }

    // Replaces s by expr everywhere.
    void substitute(uint32_t s, const Row& expr) {
        for (size_t i = 0; i < rows.size(); ++i) {
            Row& row = rows.rowAt(i);
            const Cell* c = row.find(s);
            if (!c) continue;
            const uint32_t basic = rows.basicAt(i);
            double a = c->coefficient;
            touch(basic);
            row.remove(s);
            row.addRow(expr, a);
            if (pivotable(basic) && row.constant < 0) infeasible.push_back(basic);
        }
        for (Level& l : levels) {
            if (!l.row.contains(s)) continue;
            touchLevel(l);
            substituteIn(l.row, s, expr);
        }
        if (artificial) substituteIn(*artificial, s, expr);
    }

    void pivot(uint32_t leaving, uint32_t entering) {
        touch(leaving);
        touch(entering);
        Row row = rows.take(leaving);
        row.solveFor(leaving, entering);
        substitute(entering, row);
        rows.put(entering, std::move(row));
    }

    // The sign of the first nonzero coefficient of s in the objective rows.
    static int lexicographicSign(uint32_t s, const std::vector<Row*>& objectives) {
        for (const Row* o : objectives) {
            double c = o->coefficientFor(s);
            if (c < -kEpsilon) return -1;
            if (c > kEpsilon) return 1;
        }
        return 0;
    }

    // Primal simplex: pivots while some symbol would lower the objective. Bland's rule (lowest symbol first,
    // on entering and on ties of leaving) keeps it from cycling.
    LayoutSolverError optimize(const std::vector<Row*>& objectives) {
        const size_t limit = pivotLimit();
        for (size_t n = 0;; ++n) {
            if (n > limit) return LayoutSolverError::Internal;
            uint32_t entering = 0;
            for (const Row* o : objectives) {
                for (const Cell& c : o->cells) {
                    if ((entering && c.symbol >= entering) || !pivotable(c.symbol)) continue;
                    if (lexicographicSign(c.symbol, objectives) < 0) entering = c.symbol;
                }
            }
            if (!entering) return LayoutSolverError::None;

            uint32_t leaving = 0;
            double best = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i < rows.size(); ++i) {
                const uint32_t basic = rows.basicAt(i);
                const Row& row = rows.rowAt(i);
                Kind k = kindOf(basic);
                if (k == Kind::External) continue;
                const Cell* c = row.find(entering);
                if (!c) continue;
                double ratio;
                if (k == Kind::Dummy) {
                    ratio = 0;  // a dummy stays at zero, whichever way the entering symbol moves it
                } else if (c->coefficient < -kEpsilon) {
                    ratio = -row.constant / c->coefficient;
                } else {
                    continue;
                }
                if (!leaving || ratio < best - kEpsilon || (ratio <= best + kEpsilon && basic < leaving)) {
                    if (!leaving || ratio < best) best = ratio;
                    leaving = basic;
                }
            }
            if (!leaving) return LayoutSolverError::Internal;  // unbounded: cannot happen with error sums
            pivot(leaving, entering);
        }
    }

    // Whether entering s1 (coefficient a1 in the leaving row) keeps the objective lower than s2 (a2).
    bool dualRatioLess(uint32_t s1, double a1, uint32_t s2, double a2) const {
        for (const Level& l : levels) {
            double v1 = l.row.coefficientFor(s1) / a1;
            double v2 = l.row.coefficientFor(s2) / a2;
            if (v1 < v2 - kEpsilon) return true;
            if (v1 > v2 + kEpsilon) return false;
        }
        return s1 < s2;
    }

    // Dual simplex: the objective is optimal but some restricted rows went negative (after a change of
    // constant); pivots until all are feasible again, keeping the objective optimal.
    LayoutSolverError dualOptimize() {
        const size_t limit = pivotLimit();
        for (size_t n = 0;; ++n) {
            if (n > limit) return LayoutSolverError::Internal;
            uint32_t leaving = 0;
            std::vector<uint32_t> still;
            for (uint32_t b : infeasible) {
                const Row* row = rows.find(b);
                if (!row || row->constant >= -kEpsilon) continue;
                still.push_back(b);
                if (!leaving || b < leaving) leaving = b;
            }
            infeasible.swap(still);
            if (!leaving) {
                infeasible.clear();
                return LayoutSolverError::None;
            }
            const Row& row = *rows.find(leaving);
            uint32_t entering = 0;
            double enteringCoefficient = 0;
            for (const Cell& c : row.cells) {
                if (c.coefficient <= kEpsilon || !pivotable(c.symbol)) continue;
                if (!entering || dualRatioLess(c.symbol, c.coefficient, entering, enteringCoefficient)) {
                    entering = c.symbol;
                    enteringCoefficient = c.coefficient;
                }
            }
            if (!entering) return LayoutSolverError::Unsatisfiable;
            pivot(leaving, entering);
        }
    }

    // ---- constraints in and out of the tableau

    // The constraint's row, with its slack, error or dummy symbols made and its errors added to the objective.
    Row buildRow(Record& rec) {
        const LinearExpression& e = rec.constraint.expression;
        Row row(rec.normalizedConstant());
        for (const LinearTerm& t : e.terms()) addSymbolTo(row, t.variable.id(), rec.sign * t.coefficient);
        const bool required = rec.required();
        if (!rec.equality()) {
            rec.marker = newSymbol(Kind::Slack);
            rec.markerCoefficient = -1;
            row.add(rec.marker, -1);
            if (!required) {
                rec.other = newSymbol(Kind::Error);
                row.add(rec.other, 1);
            }
        } else if (required) {
            rec.marker = newSymbol(Kind::Dummy);
            rec.markerCoefficient = 1;
            row.add(rec.marker, 1);
        } else {
            rec.marker = newSymbol(Kind::Error);
            rec.other = newSymbol(Kind::Error);
            rec.markerCoefficient = -1;
            row.add(rec.marker, -1);
            row.add(rec.other, 1);
        }
        if (!required) {
            Level& l = levelFor(rec.constraint.priority);
            ++l.users;
            for (uint32_t s : errorSymbols(rec)) l.row.add(s, 1);
        }
        return row;
    }

    static std::vector<uint32_t> errorSymbols(const Record& rec) {
        if (rec.required()) return {};
        if (rec.equality()) return {rec.marker, rec.other};
        return {rec.other};
    }

    uint32_t chooseSubject(const Row& row, const Record& rec) const {
        for (const Cell& c : row.cells) {
            if (isExternal(c.symbol)) return c.symbol;
        }
        for (uint32_t s : {rec.marker, rec.other}) {
            if (s && pivotable(s) && row.coefficientFor(s) < 0) return s;
        }
        return 0;
    }

    bool onlyDummies(const Row& row) const {
        return std::all_of(row.cells.begin(), row.cells.end(),
                           [&](const Cell& c) { return kindOf(c.symbol) == Kind::Dummy; });
    }

    // Puts a new constraint into the tableau and re-optimises. Runs inside the caller's transaction.
    LayoutSolverError insert(Record& rec) {
        Row row = buildRow(rec);
        if (row.constant < 0) row.negate();
        uint32_t subject = chooseSubject(row, rec);
        if (!subject && onlyDummies(row)) {
            // Only required equalities left in it: it holds already (it is implied) or it never can.
            if (!nearZero(row.constant)) return LayoutSolverError::Unsatisfiable;
            subject = rec.marker;
        }
        if (subject) {
            row.solveFor(subject);
            substitute(subject, row);
            touch(subject);
            rows.put(subject, std::move(row));
        } else {
            // This can fail: within a transaction (the caller's, or one of its own).
            std::optional<Transaction> own;
            if (!journaling) own.emplace(*this);
            if (LayoutSolverError e = insertWithArtificialVariable(std::move(row), rec); e != LayoutSolverError::None) {
                return e;
            }
            if (own) own->commit();
        }
        if (optimize(objectiveRows()) != LayoutSolverError::None) {
            // A numerical breakdown: take it out again rather than keep a half-solved tableau.
            extract(rec);
            return LayoutSolverError::Internal;
        }
        return LayoutSolverError::None;
    }

    // A row with no symbol to solve it for: minimise an artificial symbol that stands for it. When the
    // minimum is not zero, the constraint cannot hold.
    LayoutSolverError insertWithArtificialVariable(Row row, const Record& rec) {
        const uint32_t art = newSymbol(Kind::Slack);
        touch(art);
        rows.put(art, row);
        artificial = row;
        LayoutSolverError e = optimize({&*artificial});
        const bool satisfied = e == LayoutSolverError::None && nearZero(artificial->constant);
        artificial.reset();
        if (!satisfied) return e == LayoutSolverError::None ? LayoutSolverError::Unsatisfiable : e;

        if (rows.find(art)) {
            touch(art);
            Row r = rows.take(art);
            uint32_t entering = 0;
            for (const Cell& c : r.cells) {
                if (pivotable(c.symbol)) {
                    entering = c.symbol;
                    break;
                }
            }
            // Only dummies left: the constraint follows from required equalities. Its own dummy keeps the row,
            // so it takes over when one of those is removed; without it the row says nothing new.
            if (!entering && r.contains(rec.marker)) entering = rec.marker;
            if (entering) {
                r.solveFor(art, entering);
                substitute(entering, r);
                touch(entering);
                rows.put(entering, std::move(r));
            }
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows.rowAt(i).contains(art)) {
                touch(rows.basicAt(i));
                rows.rowAt(i).remove(art);
            }
        }
        for (Level& l : levels) {
            if (!l.row.contains(art)) continue;
            touchLevel(l);
            l.row.remove(art);
        }
        return LayoutSolverError::None;
    }

    // The row to pivot a marker into when taking its constraint out: one that keeps every restricted row
    // feasible, else any row that holds it. A dummy's row comes first: it must stay at zero, which only
    // entering through that row (with the marker at zero) guarantees. Rows of dummies hold dummies only, so
    // this keeps them that way.
    uint32_t markerLeavingRow(uint32_t marker) const {
        uint32_t dummy = 0, first = 0, second = 0, third = 0;
        double r1 = 0, r2 = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const uint32_t basic = rows.basicAt(i);
            const Row& row = rows.rowAt(i);
            const Cell* c = row.find(marker);
            if (!c) continue;
            if (kindOf(basic) == Kind::Dummy) {
                if (!dummy || basic < dummy) dummy = basic;
            } else if (isExternal(basic)) {
                if (!third || basic < third) third = basic;
            } else if (c->coefficient < 0) {
                double r = -row.constant / c->coefficient;
                if (!first || r < r1 || (r == r1 && basic < first)) first = basic, r1 = r;
            } else {
                double r = row.constant / c->coefficient;
                if (!second || r < r2 || (r == r2 && basic < second)) second = basic, r2 = r;
            }
        }
        return dummy ? dummy : first ? first : second ? second : third;
    }

    // Takes a constraint out of the tableau and re-optimises. Runs inside the caller's transaction.
    LayoutSolverError extract(const Record& rec) {
        if (!rec.required()) {
            Level& l = levelFor(rec.constraint.priority);
            for (uint32_t s : errorSymbols(rec)) addSymbolTo(l.row, s, -1);
            releaseLevel(rec.constraint.priority);
        }
        bool done = false;
        for (uint32_t m : {rec.marker, rec.other}) {
            if (!m || done) continue;
            if (rows.find(m)) {
                touch(m);
                rows.erase(m);
                done = true;
            } else if (uint32_t leaving = markerLeavingRow(m)) {
                touch(leaving);
                Row r = rows.take(leaving);
                r.solveFor(leaving, m);
                substitute(m, r);
                done = true;
            }
        }
        return optimize(objectiveRows());
    }

    // Row constants before a shift, to put back exactly: by basic symbol, or by level (symbol 0, the priority).
    struct ShiftedConstant {
        uint32_t basic;
        double priority;
        double constant;
    };
    std::vector<ShiftedConstant> shifted;

    void unshift() {
        for (const ShiftedConstant& c : shifted) {
            if (c.basic) {
                rows.find(c.basic)->constant = c.constant;
            } else {
                findLevel(c.priority)->row.constant = c.constant;
            }
        }
        shifted.clear();
        infeasible.clear();
    }

    // Moves the constraint's constant by delta (of its normalised expression): its marker m becomes
    // m' − delta / markerCoefficient, which only changes row constants (kept in `shifted` for unshift()).
    // Rows that went negative are noted for the dual simplex; answers false when a dummy's row moved off zero
    // (a required row cannot take it).
    bool shiftConstant(const Record& rec, double delta) {
        shifted.clear();
        const double shift = delta / rec.markerCoefficient;
        bool dummiesHold = true;
        auto note = [&](uint32_t basic, const Row& row) {
            Kind k = kindOf(basic);
            if ((k == Kind::Slack || k == Kind::Error) && row.constant < 0) infeasible.push_back(basic);
            if (k == Kind::Dummy && !nearZero(row.constant)) dummiesHold = false;
        };
        if (Row* own = rows.find(rec.marker)) {
            shifted.push_back({rec.marker, 0, own->constant});
            own->constant -= shift;
            note(rec.marker, *own);
        } else {
            for (size_t i = 0; i < rows.size(); ++i) {
                Row& row = rows.rowAt(i);
                const Cell* c = row.find(rec.marker);
                if (!c) continue;
                const uint32_t basic = rows.basicAt(i);
                shifted.push_back({basic, 0, row.constant});
                row.constant += c->coefficient * shift;
                note(basic, row);
            }
            for (Level& l : levels) {
                if (!l.row.contains(rec.marker)) continue;
                shifted.push_back({0, l.priority, l.row.constant});
                l.row.constant += l.row.coefficientFor(rec.marker) * shift;
            }
        }
        return dummiesHold;
    }

    // Takes the constraint out and puts its new form in; on failure everything is as it was.
    LayoutSolverError rebuild(Record& rec, const LinearConstraint& replacement) {
        Transaction t(*this);
        Record fresh;
        fresh.constraint = replacement;
        fresh.sign = rec.sign;
        fresh.edit = rec.edit;
        if (LayoutSolverError e = extract(rec); e != LayoutSolverError::None) return e;
        if (LayoutSolverError e = insert(fresh); e != LayoutSolverError::None) return e;
        t.commit();
        rec = std::move(fresh);
        return LayoutSolverError::None;
    }

    Record* record(SolverConstraintId id) {
        auto it = constraints.find(id.value());
        return it == constraints.end() ? nullptr : &it->second;
    }

    LayoutSolverError setConstant(Record& rec, double constant) {
        if (!std::isfinite(constant)) return LayoutSolverError::NotFinite;
        const double delta = rec.sign * constant - rec.normalizedConstant();
        if (delta == 0) return LayoutSolverError::None;
        // The shift itself is undone from `shifted`; only the dual simplex's pivots need the journal.
        if (shiftConstant(rec, delta)) {
            Transaction t(*this);
            if (dualOptimize() == LayoutSolverError::None) {
                t.commit();
                shifted.clear();
                rec.constraint.expression.setConstant(constant);
                return LayoutSolverError::None;
            }
        }
        unshift();
        // The rows could not absorb the shift (a required constraint, or one the others already imply):
        // build the constraint again with its new constant.
        LinearConstraint replacement = rec.constraint;
        replacement.expression.setConstant(constant);
        return rebuild(rec, replacement);
    }
};

LayoutSolver::LayoutSolver() : impl_(std::make_unique<Impl>()) {}
LayoutSolver::~LayoutSolver() = default;

LayoutVariable LayoutSolver::addVariable(const std::string& name) {
    uint32_t s = impl_->newSymbol(Kind::External);
    if (!name.empty()) impl_->names.emplace(s, name);
    return LayoutVariable(s);
}

LayoutSolverError LayoutSolver::removeVariable(LayoutVariable v) {
    if (!hasVariable(v)) return LayoutSolverError::UnknownVariable;
    if (auto it = impl_->uses.find(v.id()); it != impl_->uses.end() && it->second > 0) {
        return LayoutSolverError::VariableInUse;
    }
    // Free now, so its row (if it is basic) says nothing about any other symbol.
    impl_->rows.erase(v.id());
    impl_->uses.erase(v.id());
    impl_->names.erase(v.id());
    impl_->kinds[v.id()] = Kind::Invalid;
    return LayoutSolverError::None;
}

bool LayoutSolver::hasVariable(LayoutVariable v) const { return impl_->isExternal(v.id()); }

const std::string& LayoutSolver::nameOf(LayoutVariable v) const {
    static const std::string empty;
    auto it = impl_->names.find(v.id());
    return it == impl_->names.end() ? empty : it->second;
}

double LayoutSolver::value(LayoutVariable v) const {
    const Row* row = impl_->rows.find(v.id());
    return row && impl_->isExternal(v.id()) ? row->constant : 0;
}

SolverConstraintId LayoutSolver::addConstraint(const LinearConstraint& c, LayoutSolverError* error) {
    auto fail = [&](LayoutSolverError e) {
        if (error) *error = e;
        return SolverConstraintId();
    };
    if (!isValidPriority(c.priority)) return fail(LayoutSolverError::InvalidPriority);
    if (!c.expression.isFinite()) return fail(LayoutSolverError::NotFinite);
    std::unordered_set<uint32_t> variables;
    for (const LinearTerm& t : c.expression.terms()) {
        if (!hasVariable(t.variable)) return fail(LayoutSolverError::UnknownVariable);
        variables.insert(t.variable.id());
    }
    Record rec;
    rec.constraint = c;
    if (c.relation == LayoutRelation::LessThanOrEqual) {
        rec.sign = -1;
        rec.constraint.relation = LayoutRelation::GreaterThanOrEqual;
    }
    if (LayoutSolverError e = impl_->insert(rec); e != LayoutSolverError::None) return fail(e);
    for (uint32_t v : variables) ++impl_->uses[v];
    const uint32_t id = impl_->nextConstraint++;
    impl_->constraints.emplace(id, std::move(rec));
    if (error) *error = LayoutSolverError::None;
    return SolverConstraintId(id);
}

LayoutSolverError LayoutSolver::removeConstraint(SolverConstraintId id) {
    Record* rec = impl_->record(id);
    if (!rec) return LayoutSolverError::UnknownConstraint;
    // Taking a constraint out always succeeds; a numerical breakdown of the re-optimisation is reported.
    const LayoutSolverError result = impl_->extract(*rec);
    std::unordered_set<uint32_t> variables;
    for (const LinearTerm& term : rec->constraint.expression.terms()) variables.insert(term.variable.id());
    for (uint32_t v : variables) {
        if (auto it = impl_->uses.find(v); it != impl_->uses.end() && it->second > 0) --it->second;
    }
    if (rec->edit) impl_->edits.erase(rec->constraint.expression.terms().front().variable.id());
    impl_->constraints.erase(id.value());
    return result;
}

bool LayoutSolver::hasConstraint(SolverConstraintId id) const { return impl_->constraints.contains(id.value()); }

LayoutSolverError LayoutSolver::setConstant(SolverConstraintId id, double constant) {
    Record* rec = impl_->record(id);
    if (!rec) return LayoutSolverError::UnknownConstraint;
    return impl_->setConstant(*rec, constant);
}

double LayoutSolver::constantOf(SolverConstraintId id) const {
    auto it = impl_->constraints.find(id.value());
    return it == impl_->constraints.end() ? 0 : it->second.constraint.expression.constant();
}

LayoutSolverError LayoutSolver::setPriority(SolverConstraintId id, double priority) {
    Record* rec = impl_->record(id);
    if (!rec) return LayoutSolverError::UnknownConstraint;
    if (!isValidPriority(priority)) return LayoutSolverError::InvalidPriority;
    const double old = rec->constraint.priority;
    if (priority == old) return LayoutSolverError::None;
    if (old < LayoutPriority::Required && priority < LayoutPriority::Required) {
        // Both optional: move the error symbols from one level of the objective to the other.
        Impl::Transaction t(*impl_);
        ++impl_->levelFor(priority).users;
        for (uint32_t s : Impl::errorSymbols(*rec)) {
            impl_->addSymbolTo(impl_->levelFor(old).row, s, -1);
            impl_->addSymbolTo(impl_->levelFor(priority).row, s, 1);
        }
        impl_->releaseLevel(old);
        if (LayoutSolverError e = impl_->optimize(impl_->objectiveRows()); e != LayoutSolverError::None) return e;
        t.commit();
        rec->constraint.priority = priority;
        return LayoutSolverError::None;
    }
    LinearConstraint replacement = rec->constraint;
    replacement.priority = priority;
    return impl_->rebuild(*rec, replacement);
}

double LayoutSolver::priorityOf(SolverConstraintId id) const {
    auto it = impl_->constraints.find(id.value());
    return it == impl_->constraints.end() ? 0 : it->second.constraint.priority;
}

size_t LayoutSolver::constraintCount() const { return impl_->constraints.size(); }

LayoutSolverError LayoutSolver::addEditVariable(LayoutVariable v, double priority) {
    if (!hasVariable(v)) return LayoutSolverError::UnknownVariable;
    if (impl_->edits.contains(v.id())) return LayoutSolverError::DuplicateEditVariable;
    LayoutSolverError e;
    SolverConstraintId id =
        addConstraint(LinearConstraint(LinearExpression(v), LayoutRelation::Equal, value(v), priority), &e);
    if (!id) return e;
    impl_->constraints.at(id.value()).edit = true;
    impl_->edits.emplace(v.id(), id.value());
    return LayoutSolverError::None;
}

LayoutSolverError LayoutSolver::removeEditVariable(LayoutVariable v) {
    auto it = impl_->edits.find(v.id());
    if (it == impl_->edits.end()) return LayoutSolverError::UnknownEditVariable;
    return removeConstraint(SolverConstraintId(it->second));
}

bool LayoutSolver::hasEditVariable(LayoutVariable v) const { return impl_->edits.contains(v.id()); }

LayoutSolverError LayoutSolver::suggestValue(LayoutVariable v, double value) {
    auto it = impl_->edits.find(v.id());
    if (it == impl_->edits.end()) return LayoutSolverError::UnknownEditVariable;
    if (!std::isfinite(value)) return LayoutSolverError::NotFinite;
    return setConstant(SolverConstraintId(it->second), -value);  // the edit's expression is v − value
}

void LayoutSolver::reset() { impl_ = std::make_unique<Impl>(); }

std::string LayoutSolver::debugDescription() const {
    auto name = [&](uint32_t s) {
        switch (impl_->kindOf(s)) {
            case Kind::External: {
                auto it = impl_->names.find(s);
                return it == impl_->names.end() ? "v" + std::to_string(s) : it->second;
            }
            case Kind::Slack:
                return "s" + std::to_string(s);
            case Kind::Error:
                return "e" + std::to_string(s);
            case Kind::Dummy:
                return "d" + std::to_string(s);
            case Kind::Invalid:
                break;
        }
        return "?" + std::to_string(s);
    };
    auto rowText = [&](const Row& row) {
        std::ostringstream out;
        out << row.constant;
        for (const Cell& c : row.cells)
            out << (c.coefficient < 0 ? " - " : " + ") << std::fabs(c.coefficient) << "·" << name(c.symbol);
        return out.str();
    };
    std::vector<uint32_t> basics;
    for (size_t i = 0; i < impl_->rows.size(); ++i) basics.push_back(impl_->rows.basicAt(i));
    std::sort(basics.begin(), basics.end());
    std::ostringstream out;
    for (const Level& l : impl_->levels) out << "objective@" << l.priority << " = " << rowText(l.row) << "\n";
    for (uint32_t b : basics) out << name(b) << " = " << rowText(*impl_->rows.find(b)) << "\n";
    return out.str();
}

}  // namespace platform
