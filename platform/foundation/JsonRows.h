#pragma once
// JsonRows: a JSON text whose top level is an array of objects, read object by object and member by member,
// without a Value for the whole text or for one object. The rows of a large table file go straight into
// their models this way (ObjectMapper::readRows).
//
// The text is checked as Json::parse checks it (the same grammar, UTF-8, escapes, numbers and nesting limit),
// and every member value is the Value Json::parse would give it: nested arrays and objects whole.
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class JsonRowSink {
public:
    virtual ~JsonRowSink() = default;
    // A guess, made from the size of the first object, at how many more objects the array holds: room can be
    // made for them at once. Told at most once, and only for a text of more than one object's size.
    virtual void expectRows(size_t /*count*/) {}
    // An object of the array begins.
    virtual void beginRow() = 0;
    // One member of the current object, in the order of the text. key is valid until the call returns.
    virtual void member(std::string_view key, Value&& value) = 0;
    // The current object is complete; false (with *error) refuses it and ends the read.
    virtual bool endRow(std::string* error) = 0;
};

enum class JsonRowsResult {
    Read,
    // A well-formed JSON object, not an array.
    NotAnArray,
    // An element of the array is no object.
    NotAnObject,
    // The sink refused an object.
    Refused,
    // The text is no JSON (up to the point where it was read).
    Malformed,
};

// Reads the text into the sink; anything but Read gives *error. After the first element that is no object or
// the first refused object the sink hears nothing more, but the rest of the text is still checked: a text
// that is no JSON is Malformed whatever else is wrong with it. What the sink received before a failure is to
// be thrown away by the caller.
JsonRowsResult readJsonRows(std::string_view text, JsonRowSink& sink, std::string* error = nullptr);

}  // namespace platform
