#pragma once
// VeskRPEModel: one value of the effort scale and the sentence that says what it means.
//
// The scale runs from "6" to "10" in half steps, written exactly as a set stores its effort. The sentence
// counts the repetitions that were still left: 10 minus the value for a whole value, the two whole numbers
// on either side of it for a half value. It is the looked-up text before any direction mark; a text off
// the scale has the empty sentence.
#include <string>
#include <vector>

struct VeskRPEModel {
    // The looked-up sentence for the value.
    std::string des;
    // The value as a set stores it ("6" … "10").
    std::string rpeNum;

    static VeskRPEModel withRPE(const std::string& value);
    // The sentence for a value text; "" for a text off the scale.
    static std::string desOf(const std::string& value);
    // The scale in the panel's two rows: "6" to "8", then "8.5" to "10".
    static const std::vector<std::vector<std::string>>& scale();
};
