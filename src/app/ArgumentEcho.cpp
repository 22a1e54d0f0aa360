// Cutting an argument for a message (see ArgumentEcho.h).
#include "ArgumentEcho.h"

namespace {

// Every byte of UTF-8 but a continuation byte (10xxxxxx) starts a character; so does each byte
// of text that is not UTF-8, which is then counted byte by byte.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string echoedArgument(const std::string& argument) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (!startsCharacter(argument[i])) continue;
        if (characters == kMostEchoedCharacters) return argument.substr(0, i) + "…";
        ++characters;
    }
    return argument;
}
