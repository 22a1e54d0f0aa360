// Messages about a bad argument quote it back; a long one is cut, so that a script that pasted a
// whole file into an option still gets one readable line saying what went wrong, and control
// characters are shown escaped, so that no argument can break that line or steer the terminal.
// The command line and the tour file reader both quote what they were given.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The most characters of an argument a message quotes.
constexpr std::size_t kMostEchoedCharacters = 80;

// text with every control character escaped: \n, \r and \t as such, the other ASCII controls and
// DEL as \xHH, the C1 controls (U+0080 to U+009F) as \u00HH. Everything else is kept as it is.
inline std::string escapedControls(const std::string& text) {
    const auto hex = [](const char* form, unsigned value) {
        char digits[16];
        std::snprintf(digits, sizeof digits, form, value);
        return std::string(digits);
    };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(text[i]);
        const unsigned next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += hex("\\x%02X", byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // NEL (U+0085) ends a line for some terminals; CSI (U+009B) starts a control sequence.
            shown += hex("\\u%04X", next);
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// argument itself when it has at most kMostEchoedCharacters characters, otherwise its first
// kMostEchoedCharacters and "…"; then escapedControls. Characters are counted as UTF-8 sequences
// (every byte but a continuation byte 10xxxxxx starts one; text that is not UTF-8 counts byte
// by byte), and a sequence is never cut in the middle.
inline std::string echoedArgument(const std::string& argument) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if ((static_cast<unsigned char>(argument[i]) & 0xC0) == 0x80) continue;
        if (characters == kMostEchoedCharacters)
            return escapedControls(argument.substr(0, i)) + "…";
        ++characters;
    }
    return escapedControls(argument);
}
