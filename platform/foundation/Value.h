#pragma once
// Value: the free-form value of user info, property lists, JSON and the dictionary forms of models
// (the platform's NSNull / NSNumber / NSString / NSData / NSDate / NSArray / NSDictionary).
//
// Numbers answer like NSNumber: a number or a number's text converts through boolValue(), integerValue(),
// doubleValue(), floatValue() and stringValue(). Booleans stay a type of their own, but compare equal to the
// numbers 0 and 1, as NSNumber does. Dictionaries keep their insertion order; equality ignores that order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {

class Value;
using Array = std::vector<Value>;

// Raw bytes (NSData).
struct Data {
    std::vector<uint8_t> bytes;

    Data() = default;
    explicit Data(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    static Data fromString(std::string_view s) { return Data(std::vector<uint8_t>(s.begin(), s.end())); }
    std::string toString() const { return std::string(bytes.begin(), bytes.end()); }
    size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }
    bool operator==(const Data&) const = default;
};

// An insertion-ordered dictionary with text keys. Setting an existing key replaces its value in place.
class Dict {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    Dict() = default;
    Dict(std::initializer_list<Entry> entries);

    // Defined below Value: the entries' type is complete only there.
    size_t size() const;
    bool empty() const;
    bool contains(std::string_view key) const { return indexOf(key) != npos; }

    // The value for key, or nullptr.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // The value for key, or a null Value.
    const Value& get(std::string_view key) const;

    void set(std::string key, Value value);
    // Inserts a null value when key is absent.
    Value& operator[](std::string_view key);
    bool erase(std::string_view key);
    void clear();

    std::vector<std::string> keys() const;
    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    // Order-independent, as NSDictionary compares.
    bool operator==(const Dict& other) const;

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Up to this size a lookup compares the keys in turn, which costs less than keeping an index: the
    // dictionary forms of models, read by the thousand from JSON, have a few dozen keys at most.
    static constexpr size_t kIndexThreshold = 32;
    size_t indexOf(std::string_view key) const;
    void rebuildIndex();

    std::vector<Entry> entries_;
    // Built once the dictionary grows past kIndexThreshold; never changed by const members, so a shared
    // dictionary can be read from several threads.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

class Value {
public:
    enum class Type { Null, Bool, Integer, Double, String, Data, Date, Array, Dict };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<int64_t>(i)) {}
    Value(long i) : v_(static_cast<int64_t>(i)) {}
    Value(long long i) : v_(static_cast<int64_t>(i)) {}
    Value(unsigned i) : v_(static_cast<int64_t>(i)) {}
    Value(unsigned long i) : v_(static_cast<int64_t>(i)) {}
    Value(unsigned long long i) : v_(static_cast<int64_t>(i)) {}
    Value(double d) : v_(d) {}
    // Single precision is kept, so that the value prints as the float it was (0.1f prints "0.1").
    Value(float f) : v_(f) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(platform::Data d) : v_(std::move(d)) {}
    Value(platform::Date d) : v_(d) {}
    Value(platform::Array a) : v_(std::move(a)) {}
    Value(platform::Dict d) : v_(std::move(d)) {}

    Type type() const;
    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_) || std::holds_alternative<float>(v_); }
    bool isSinglePrecision() const { return std::holds_alternative<float>(v_); }
    // Booleans are numbers too, as NSNumber holds them.
    bool isNumber() const { return isBool() || isInteger() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isData() const { return std::holds_alternative<platform::Data>(v_); }
    bool isDate() const { return std::holds_alternative<platform::Date>(v_); }
    bool isArray() const { return std::holds_alternative<platform::Array>(v_); }
    bool isDict() const { return std::holds_alternative<platform::Dict>(v_); }

    // NSNumber / NSString conversions: numbers convert, a text is read from its start (as NSString does:
    // "12.7" → 12, "05" → 5, "" → 0, "YES"/"true"/"1" → true); every other kind gives 0, false or "".
    bool boolValue() const;
    int64_t integerValue() const;
    double doubleValue() const;
    float floatValue() const;
    // The text itself, a number's description ("3", "2.5", "1" for true), or "" for every other kind.
    std::string stringValue() const;

    // Typed access: nullptr when the value is of another kind.
    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const platform::Data* asData() const { return std::get_if<platform::Data>(&v_); }
    const platform::Date* asDate() const { return std::get_if<platform::Date>(&v_); }
    const platform::Array* asArray() const { return std::get_if<platform::Array>(&v_); }
    platform::Array* asArray() { return std::get_if<platform::Array>(&v_); }
    const platform::Dict* asDict() const { return std::get_if<platform::Dict>(&v_); }
    platform::Dict* asDict() { return std::get_if<platform::Dict>(&v_); }

    // Dictionary lookup; a null Value when this is no dictionary or the key is absent.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Array element; a null Value past the end or when this is no array ("nil past the end").
    const Value& safeAt(size_t index) const;
    // Element count of an array or dictionary, byte count of data or text, else 0.
    size_t count() const;

    // NSObject isEqual: numbers compare by value across kinds, dictionaries ignore order.
    bool isEqual(const Value& other) const;
    bool operator==(const Value& other) const { return isEqual(other); }

    // The null value, for returning by reference.
    static const Value& null();

private:
    std::variant<std::monostate, bool, int64_t, double, float, std::string, platform::Data, platform::Date,
                 platform::Array, platform::Dict>
        v_;
};

inline size_t Dict::size() const { return entries_.size(); }
inline bool Dict::empty() const { return entries_.empty(); }
inline Dict::const_iterator Dict::begin() const { return entries_.begin(); }
inline Dict::const_iterator Dict::end() const { return entries_.end(); }
inline Dict::iterator Dict::begin() { return entries_.begin(); }
inline Dict::iterator Dict::end() { return entries_.end(); }

}  // namespace platform
