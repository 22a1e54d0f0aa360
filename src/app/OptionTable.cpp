// Reading a command line against its table of options.
#include "OptionTable.h"

#include "ArgumentEcho.h"

#include <cctype>

namespace {

// A word of two or more characters that starts with '-' and whose second character is not a digit:
// "-x" and "--frames" count, while "-" alone and "-5" do not, so a negative number can reach the
// operand reader.
bool looksLikeOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1]));
}

}  // namespace

// The value and reason are ignored and the reader never refuses. The flag is held by reference, so
// it must outlive the reader.
OptionReader turnsOn(bool& flag) {
    return [&flag](const std::string&, std::string&) {
        flag = true;
        return true;
    };
}

bool readOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                 std::string& reason, const OptionReader& operand) {
    // The options are matched by exact name, and if two rows share a name the last one wins. A
    // value is always the next word, even one that looks like an option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const Option* option = nullptr;
        for (const Option& candidate : options)
            if (word == candidate.name) option = &candidate;
        if (option == nullptr) {
            if (operand && !looksLikeOption(word)) {
                if (!operand(word, reason)) return false;
                continue;
            }
            reason = "unknown option \"" + echoedArgument(word) + "\"";
            return false;
        }
        if (option->takesValue && i + 1 == args.size()) {
            reason = word + " needs a value";
            return false;
        }
        const std::string value = option->takesValue ? args[++i] : "";
        if (!option->read(value, reason)) return false;
        // The words after an ending option such as --help are never read, not even refused ones.
        if (option->endsReading) return true;
    }
    return true;
}
