// The option table's reading, which the demo, the capture tool and the bench share: options in
// order, values taken whole, the first refusal's reason in one voice, operands apart from words
// that look like options, and an ending option that leaves the rest unread.
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> args;
    bool withOperands;
    bool read;
    std::string reason;
    std::string log;  // what the readers saw, in order
};

const Case kCases[] = {
    {{}, false, true, "", ""},
    {{"--flag", "--value", "-x", "--flag"}, false, true, "", "flag value=-x flag "},
    {{"--value", ""}, false, true, "", "value= "},
    {{"--value"}, false, false, "--value needs a value", ""},
    {{"--flag", "--other"}, false, false, "unknown option \"--other\"", "flag "},
    {{"word"}, false, false, "unknown option \"word\"", ""},
    {{"--flag\n"}, false, false, "unknown option \"--flag\\n\"", ""},
    {{"--value", "bad", "--flag"}, false, false, "bad value", ""},
    {{"--end", "--other", "--value"}, false, true, "", "end "},
    {{"--flag", "--end"}, false, true, "", "flag end "},
    {{"12", "-5", "-", ""}, true, true, "", "operand=12 operand=-5 operand=- operand= "},
    {{"12", "-x"}, true, false, "unknown option \"-x\"", "operand=12 "},
    {{"--value", "7", "7"}, true, true, "", "value=7 operand=7 "},
};

TEST(OptionTable, ReadsInOrderAndRefusesTheFirstWordItCannotRead) {
    for (const Case& c : kCases) {
        std::string log;
        const auto logged = [&log](const char* name) {
            return [&log, name](const std::string& value, std::string& reason) {
                if (value == "bad") {
                    reason = "bad value";
                    return false;
                }
                log += std::string(name) + (std::string(name) == "value" ? "=" + value : "") + " ";
                return true;
            };
        };
        const std::vector<Option> options = {
            {"--flag", false, logged("flag")},
            {"--value", true, logged("value")},
            {"--end", false, logged("end"), true},
        };
        const OptionReader operand = [&log](const std::string& word, std::string&) {
            log += "operand=" + word + " ";
            return true;
        };
        std::string reason;
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        EXPECT_EQ(readOptions(c.args, options, reason, c.withOperands ? operand : nullptr), c.read);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(log, c.log);
    }
}

}  // namespace
