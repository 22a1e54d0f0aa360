// The command line of the demo, the capture tool and the bench, read against a table of the
// options each takes. The three speak with one voice about what the table cannot read: an
// unknown option "X" (quoted as every argument is), X needs a value; each option's own reader
// says what is wrong with its value.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads a value (empty for an option without one) into the program's options; false with the
// reason refuses the command line.
using OptionReader = std::function<bool(const std::string& value, std::string& reason)>;

struct Option {
    const char* name;  // as typed, e.g. "--frames"
    bool takesValue;   // the next word is its value, whatever it looks like
    OptionReader read;
    bool endsReading = false;  // --help and the like: the words after it are not read
};

// The reader of an option without a value that turns a flag on.
OptionReader turnsOn(bool& flag);

// Reads args (the words after the program's name) in order against options. A word that names
// no option goes to operand when there is one, unless it looks like an option ('-' and a
// character other than a digit: "-5" is a number); without operand it is an unknown option.
// False with the reason for the first word refused.
bool readOptions(const std::vector<std::string>& args, const std::vector<Option>& options,
                 std::string& reason, const OptionReader& operand = nullptr);
