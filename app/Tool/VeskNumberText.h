#pragma once
// Number texts that the screens share.
#include <string>

class VeskNumberText {
public:
    // getFloatNumStringWithFloat: the number written with one decimal, read back in single precision and
    // printed in its shortest form with a trailing ".0" dropped: 12.0 gives "12", 12.34 "12.3", 0.04 "0".
    static std::string getFloatNumStringWithFloat(double number);
};
