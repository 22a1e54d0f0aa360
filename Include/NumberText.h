// Numbers read from command lines and text files, one way everywhere: the whole text is the
// number, with nothing before or after it (no spaces), and it is finite. Callers keep their own
// messages; these only say whether the text is a number and which.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

enum class NumberText { Number, NotANumber, NotFinite };

// A decimal as C reads it (sign, fraction, exponent; also "inf" and "nan", which are NotFinite).
// One too large for the type is NotFinite; one too small reads as the nearest the type holds.
template <typename Real>
NumberText readDecimal(const std::string& text, Real& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return NumberText::NotANumber;
    char* end = nullptr;
    if constexpr (sizeof(Real) == sizeof(float))
        value = std::strtof(text.c_str(), &end);
    else
        value = std::strtod(text.c_str(), &end);
    // The whole text, a NUL inside it included: strtod stops at the first NUL.
    if (end != text.c_str() + text.size()) return NumberText::NotANumber;
    return std::isfinite(value) ? NumberText::Number : NumberText::NotFinite;
}

// A finite decimal from low to high.
inline bool readDecimalIn(const std::string& text, double low, double high, double& value) {
    return readDecimal(text, value) == NumberText::Number && value >= low && value <= high;
}

// A count: decimal digits only (no sign), from low to high.
inline bool readCountIn(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    value = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}
