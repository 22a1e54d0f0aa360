// Messages about a bad argument quote it back; a long one is cut, so that a script that pasted a
// whole file into an option still gets one readable line saying what went wrong.
#pragma once

#include <cstddef>
#include <string>

// The most characters of an argument a message quotes.
constexpr std::size_t kMostEchoedCharacters = 80;

// argument itself when it has at most kMostEchoedCharacters characters, otherwise its first
// kMostEchoedCharacters and "…". Characters are counted as UTF-8 sequences, and a sequence is
// never cut in the middle.
std::string echoedArgument(const std::string& argument);
