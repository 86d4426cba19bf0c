// What may be opened in the player's browser: http(s) web addresses and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/services/OpenUrl.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// The name becomes the last part of the generated test name through the lambda at the bottom, so
// each row needs its own, made of letters and digits. The flag `opened` is the expected verdict
// and picks which half of the test body runs.
struct UrlCase {
    const char* name;
    std::string url;
    bool opened;
};

const UrlCase kCases[] = {
    {"Https", "https://roadtrot.example/studio", true},
    {"Http", "http://roadtrot.example", true},
    {"SchemeInCapitals", "HTTPS://RoadTrot.example/Games?id=7#top", true},
    {"PortAndUser", "https://fan@roadtrot.example:8443/p", true},
    {"Ipv6Host", "https://[::1]:8080/", true},
    {"Empty", "", false},
    {"FileScheme", "file:///etc/passwd", false},
    {"JavaScript", "javascript:alert(1)", false},
    {"Mailto", "mailto:team@roadtrot.example", false},
    {"AppScheme", "steam://run/1", false},
    {"BarePath", "/usr/bin/xterm", false},
    {"NoScheme", "roadtrot.example/studio", false},
    {"OneSlash", "http:/roadtrot.example", false},
    {"NoHost", "https://", false},
    {"PathInsteadOfHost", "https:///etc/passwd", false},
    {"PortOnly", "https://:443/", false},
    {"Space", "https://roadtrot.example/a b", false},
    {"LeadingSpace", " https://roadtrot.example", false},
    {"LineBreak", "https://roadtrot.example/\n--new-window", false},
    {"Tab", "https://roadtrot.example/\tx", false},
    {"Delete", "https://roadtrot.example/\x7f", false},
    {"RightToLeftOverride", "https://roadtrot.example/\xE2\x80\xAEgnp.exe", false},
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

// One verdict has to show up in several places at once: the return value, the refusal text, the
// recorder and the error log. For an accepted address, the recorder must hold that exact string
// once, with its capitals, port and fragment untouched.
TEST_P(OpenUrlTest, OpensOnlyWebAddresses) {
    const UrlCase& c = GetParam();
    // The recorder and the log capture are set up before the call, since both are read for what
    // the call left in them.
    OpenUrlRecorder opened;
    LogCapture log;
    EXPECT_EQ(OpenUrl(c.url), c.opened);
    // An empty refusal text means the address is accepted. For refused rows this also gives the
    // later search for the reason its force, because searching a line for an empty string succeeds
    // anywhere.
    EXPECT_EQ(OpenUrlRefusal(c.url).empty(), c.opened);
    if (c.opened) {
        EXPECT_EQ(opened.Urls(), std::vector<std::string>{c.url});
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(opened.Urls().empty());
        // This stops the test on failure because the next line takes the last log entry, and
        // `back()` on an empty list is undefined.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines().back().text;
        EXPECT_NE(line.find("OpenUrl: refused"), std::string::npos) << line;
        EXPECT_NE(line.find(OpenUrlRefusal(c.url)), std::string::npos) << "says why: " << line;
        // The quoted address cannot break the log line or hide what it is.
        for (const char ch : line)
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f)
                << "raw byte " << int(static_cast<unsigned char>(ch)) << " in: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenUrlTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

// Tests and headless runs never start a browser: the address is only written to the log.
class OpenUrlHeadlessTest : public test::EngineFixture {};

// The call still returns true with no window: the address passed the check, and the Info line
// stands in for opening it.
TEST_F(OpenUrlHeadlessTest, WithoutAWindowTheAddressIsLoggedNotOpened) {
    LogCapture log;
    EXPECT_TRUE(OpenUrl("https://roadtrot.example/studio"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "https://roadtrot.example/studio"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace rt
