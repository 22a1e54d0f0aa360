// Cutting an argument for a message (see ArgumentEcho.h).
#include "ArgumentEcho.h"

#include <cstdio>

namespace {

// Every byte of UTF-8 but a continuation byte (10xxxxxx) starts a character; so does each byte
// of text that is not UTF-8, which is then counted byte by byte.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::string hex(const char* form, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

}  // namespace

std::string escapedControls(const std::string& text) {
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

std::string echoedArgument(const std::string& argument) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (!startsCharacter(argument[i])) continue;
        if (characters == kMostEchoedCharacters)
            return escapedControls(argument.substr(0, i)) + "…";
        ++characters;
    }
    return escapedControls(argument);
}
