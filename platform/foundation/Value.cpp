#include "platform/foundation/Value.h"

#include <cmath>

#include "platform/foundation/Numbers.h"

namespace platform {

// ---- Dict

Dict::Dict(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

size_t Dict::indexOf(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? npos : it->second;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) return i;
    }
    return npos;
}

void Dict::rebuildIndex() {
    index_.clear();
    if (entries_.size() <= kIndexThreshold) return;
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

const Value* Dict::find(std::string_view key) const {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
}

Value* Dict::find(std::string_view key) {
    size_t i = indexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
}

const Value& Dict::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : Value::null();
}

void Dict::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    if (!index_.empty()) {
        index_.emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() > kIndexThreshold) {
        rebuildIndex();
    }
}

Value& Dict::operator[](std::string_view key) {
    if (Value* existing = find(key)) return *existing;
    set(std::string(key), Value());
    return entries_.back().second;
}

bool Dict::erase(std::string_view key) {
    size_t i = indexOf(key);
    if (i == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    rebuildIndex();
    return true;
}

void Dict::clear() {
    entries_.clear();
    index_.clear();
}

std::vector<std::string> Dict::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

bool Dict::operator==(const Dict& other) const {
    if (size() != other.size()) return false;
    for (const auto& [key, value] : entries_) {
        const Value* theirs = other.find(key);
        if (!theirs || !theirs->isEqual(value)) return false;
    }
    return true;
}

// ---- Value

const Value& Value::null() {
    static const Value kNull;
    return kNull;
}

Value::Type Value::type() const {
    switch (v_.index()) {
        case 0: return Type::Null;
        case 1: return Type::Bool;
        case 2: return Type::Integer;
        case 3:
        case 4: return Type::Double;
        case 5: return Type::String;
        case 6: return Type::Data;
        case 7: return Type::Date;
        case 8: return Type::Array;
        default: return Type::Dict;
    }
}

bool Value::boolValue() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto i = std::get_if<int64_t>(&v_)) return *i != 0;
    if (auto d = std::get_if<double>(&v_)) return *d != 0;
    if (auto f = std::get_if<float>(&v_)) return *f != 0;
    if (auto s = std::get_if<std::string>(&v_)) return numbers::boolValue(*s);
    return false;
}

namespace {

// Doubles convert to integers as a C cast does, with out-of-range values clamped rather than undefined.
int64_t clampToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return INT64_MAX;
    if (d <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

}  // namespace

int64_t Value::integerValue() const {
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto i = std::get_if<int64_t>(&v_)) return *i;
    if (auto d = std::get_if<double>(&v_)) return clampToInteger(*d);
    if (auto f = std::get_if<float>(&v_)) return clampToInteger(*f);
    if (auto s = std::get_if<std::string>(&v_)) return numbers::integerValue(*s);
    return 0;
}

double Value::doubleValue() const {
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto f = std::get_if<float>(&v_)) return *f;
    if (auto s = std::get_if<std::string>(&v_)) return numbers::doubleValue(*s);
    return 0;
}

float Value::floatValue() const {
    if (auto f = std::get_if<float>(&v_)) return *f;
    if (auto s = std::get_if<std::string>(&v_)) return numbers::floatValue(*s);
    return static_cast<float>(doubleValue());
}

std::string Value::stringValue() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto b = std::get_if<bool>(&v_)) return *b ? "1" : "0";
    if (auto i = std::get_if<int64_t>(&v_)) return numbers::description(*i);
    if (auto d = std::get_if<double>(&v_)) return numbers::description(*d);
    if (auto f = std::get_if<float>(&v_)) return numbers::description(*f);
    return "";
}

const Value& Value::operator[](std::string_view key) const {
    if (auto d = std::get_if<platform::Dict>(&v_)) return d->get(key);
    return null();
}

const Value& Value::safeAt(size_t index) const {
    if (auto a = std::get_if<platform::Array>(&v_); a && index < a->size()) return (*a)[index];
    return null();
}

size_t Value::count() const {
    if (auto a = std::get_if<platform::Array>(&v_)) return a->size();
    if (auto d = std::get_if<platform::Dict>(&v_)) return d->size();
    if (auto s = std::get_if<std::string>(&v_)) return s->size();
    if (auto d = std::get_if<platform::Data>(&v_)) return d->size();
    return 0;
}

bool Value::isEqual(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        // Integers compare exactly; anything with a fraction compares as double.
        bool exactA = isBool() || isInteger();
        bool exactB = other.isBool() || other.isInteger();
        if (exactA && exactB) return integerValue() == other.integerValue();
        return doubleValue() == other.doubleValue();
    }
    if (v_.index() != other.v_.index()) return false;
    return v_ == other.v_;
}

}  // namespace platform
