// Numbers from command lines and files: the whole text, finite, in range; counts digits only.
#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

// Each text is paired with the verdict expected from the float reader and from the double reader;
// the two differ only where a value fits a double's range but not a float's, as "1e39" does, which
// is Number as a double and NotFinite as a float.
struct DecimalCase {
    const char* text;
    NumberText asFloat;
    NumberText asDouble;
};

TEST(NumberText, DecimalsAreTheWholeTextAndFinite) {
    const DecimalCase cases[] = {
        {"1.5", NumberText::Number, NumberText::Number},
        {"-2e3", NumberText::Number, NumberText::Number},
        {"", NumberText::NotANumber, NumberText::NotANumber},
        {" 1", NumberText::NotANumber, NumberText::NotANumber},
        {"1 ", NumberText::NotANumber, NumberText::NotANumber},
        {"1x", NumberText::NotANumber, NumberText::NotANumber},
        {"inf", NumberText::NotFinite, NumberText::NotFinite},
        {"nan", NumberText::NotFinite, NumberText::NotFinite},
        {"1e39", NumberText::NotFinite, NumberText::Number},
        {"1e309", NumberText::NotFinite, NumberText::NotFinite},
    };
    // Both overloads read the same text into fresh zeroed variables, so a case fails on the
    // verdict alone and never on a value left over from the previous case.
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        float f = 0.0f;
        double d = 0.0;
        EXPECT_EQ(readDecimal(c.text, f), c.asFloat);
        EXPECT_EQ(readDecimal(c.text, d), c.asDouble);
    }
    // The range check is inclusive at both ends: "86400" equals the upper bound and is taken with
    // value set to it, while "86400.5" and "-0.1" lie outside by a fraction and are refused.
    double value = 0.0;
    EXPECT_TRUE(readDecimalIn("86400", 0.0, 86400.0, value));
    EXPECT_EQ(value, 86400.0);
    EXPECT_FALSE(readDecimalIn("86400.5", 0.0, 86400.0, value));
    EXPECT_FALSE(readDecimalIn("-0.1", 0.0, 86400.0, value));
}

TEST(NumberText, CountsAreDigitsOnlyAndInRange) {
    struct {
        const char* text;
        bool accepted;
    } cases[] = {{"1", true},
                 {"100", true},
                 {"0", false},
                 {"101", false},
                 {"+5", false},
                 {"-5", false},
                 {" 5", false},
                 {"5 ", false},
                 {"", false},
                 {"2.0", false},
                 {"99999999999999999999999", false}};
    // With the range 1 to 100, both bounds are accepted and 0 and 101 are refused; a sign, a
    // space, a decimal point, an empty text or a 23-digit text too large for a long is refused
    // too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        long value = 0;
        EXPECT_EQ(readCountIn(c.text, 1, 100, value), c.accepted);
    }
}

}  // namespace
