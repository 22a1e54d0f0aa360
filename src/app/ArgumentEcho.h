// Messages about a bad argument quote it back; a long one is cut, so that a script that pasted a
// whole file into an option still gets one readable line saying what went wrong, and control
// characters are shown escaped, so that no argument can break that line or steer the terminal.
#pragma once

#include <cstddef>
#include <string>

// The most characters of an argument a message quotes.
constexpr std::size_t kMostEchoedCharacters = 80;

// text with every control character escaped: \n, \r and \t as such, the other ASCII controls and
// DEL as \xHH, the C1 controls (U+0080 to U+009F) as \u00HH. Everything else is kept as it is.
std::string escapedControls(const std::string& text);

// argument itself when it has at most kMostEchoedCharacters characters, otherwise its first
// kMostEchoedCharacters and "…"; then escapedControls. Characters are counted as UTF-8 sequences,
// and a sequence is never cut in the middle.
std::string echoedArgument(const std::string& argument);
