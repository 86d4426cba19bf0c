// The software rasteriser's threads: enough for the view the window starts with, no more than
// the machine has, never a lone one (play would then miss frames).
#include "platform/sdl/SoftwareRasteriser.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct ThreadCase {
    const char* name;
    long long viewPixels;
    int processors, threads;
};

class SoftwareRasteriserTest : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(SoftwareRasteriserTest, ThreadsFollowTheView) {
    const ThreadCase& c = GetParam();
    EXPECT_EQ(SoftwareRasteriser::ThreadsFor(c.viewPixels, c.processors), c.threads);
}

INSTANTIATE_TEST_SUITE_P(Views, SoftwareRasteriserTest,
                         ::testing::Values(ThreadCase{"DefaultWindowOnManyCores", 540LL * 960, 15, 2},
                                           ThreadCase{"FullHdScreen", 608LL * 1080, 15, 2},
                                           ThreadCase{"QuadHdScreen", 810LL * 1440, 15, 3},
                                           ThreadCase{"FourKScreen", 1215LL * 2160, 15, 7},
                                           ThreadCase{"FourKOnFourCores", 1215LL * 2160, 4, 4},
                                           ThreadCase{"HiddenPictureWindow", 64LL * 64, 15, 2},
                                           ThreadCase{"OneCoreStillTwo", 540LL * 960, 1, 2}),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rt
