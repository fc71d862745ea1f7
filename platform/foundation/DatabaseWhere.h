#pragma once
// The where clause of a store query: either SQL text of the program with bound values for its "?" marks,
// or column → value pairs that must all match. An empty clause selects every row.
//
// An array value bound to a "?" stands for a list: "workoutId not in ?" with [101, 102] becomes
// "workoutId not in (?, ?)" with both values bound.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/SqlText.h"
#include "platform/foundation/Value.h"

namespace platform {

class DatabaseWhere {
public:
    DatabaseWhere() = default;
    consteval DatabaseWhere(const char* text) : text_(text) {}
    DatabaseWhere(SqlText text, std::vector<Value> args) : text_(text), args_(std::move(args)) {}
    DatabaseWhere(Dict columnValues) : columns_(std::make_shared<const Dict>(std::move(columnValues))) {}

    bool empty() const { return columns_ ? columns_->empty() : text_.empty(); }
    bool byColumns() const { return columns_ != nullptr; }
    SqlText text() const { return text_; }
    const std::vector<Value>& args() const { return args_; }
    // Only when byColumns().
    const Dict& columns() const { return *columns_; }

private:
    SqlText text_;
    std::vector<Value> args_;
    // Held by pointer so that a clause of text alone can be made while compiling.
    std::shared_ptr<const Dict> columns_;
};

}  // namespace platform
