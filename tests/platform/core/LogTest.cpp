// Text from files and the command line reaches log lines: no control byte or broken UTF-8 may
// reach the player's terminal as it is.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

// Feeds raw text through the logger and compares what the capturing sink receives with the
// expected escaped form. Each case supplies a test name, the input and the expected output. Bytes
// that may not pass become visible text, one escape per byte, while valid UTF-8, line feeds and
// tabs go through unchanged.
struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

class LogEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapeTest, EveryLineReachesTheSinkEscaped) {
    rt::LogCapture log;
    rt::Log::Error(GetParam().in);
    // A message with a line feed in it still arrives as one entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, GetParam().out);
}

// One ESC byte, for example, comes out as the four characters \x1b. The C1 literal is split
// because "\x9b31m" would read the digits as part of the hex escape, and the NUL case passes a
// length of 3 because the text would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, LogEscapeTest,
    ::testing::Values(EscapeCase{"PlainText", "key \"coin\" is 5", "key \"coin\" is 5"},
                      EscapeCase{"WellFormedUtf8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
                                 "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97"},
                      EscapeCase{"TerminalEscape", "type \x1b[2J\x1b[H", "type \\x1b[2J\\x1b[H"},
                      EscapeCase{"CarriageReturnBellAndDelete", "a\rb\ac\x7f", "a\\x0db\\x07c\\x7f"},
                      EscapeCase{"LineBreaksAndTabsPass", "two\nlines\tand a tab", "two\nlines\tand a tab"},
                      EscapeCase{"C1Control",
                                 "\xc2\x9b"
                                 "31m",
                                 "\\xc2\\x9b31m"},
                      EscapeCase{"StrayAndTruncated", "\x80 \xe2\x82", "\\x80 \\xe2\\x82"},
                      EscapeCase{"OverlongAndSurrogate", "\xc0\xaf \xed\xa0\x80",
                                 "\\xc0\\xaf \\xed\\xa0\\x80"},
                      EscapeCase{"NulByte", std::string("a\0b", 3), "a\\x00b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
