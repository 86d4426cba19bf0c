// What the bot knows of the cube's roll: where in its roll the cube is from its centre's z, and
// how long a roll takes.
#include "bot/BotRollModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The centre of a cube rolling from `cell` in `dir`, `angle` degrees into the roll.
float CentreZ(int cell, int dir, float angle) {
    const float a = angle * 3.14159265f / 180.0f;
    return static_cast<float>(cell) + static_cast<float>(dir) * (0.5f + 0.5f * (std::sin(a) - std::cos(a)));
}

TEST(BotRollModel, PoseComesBackFromTheCentre) {
    for (int dir : {1, -1}) {
        for (int cell = -4; cell <= 4; ++cell) {
            for (float angle : {0.0f, 1.0f, 30.0f, 45.0f, 80.0f, 89.0f}) {
                const BotRollModel::Pose pose = BotRollModel::PoseFromZ(CentreZ(cell, dir, angle), dir);
                EXPECT_EQ(pose.cell, cell) << "dir " << dir << " angle " << angle;
                EXPECT_NEAR(pose.angle, angle, 0.2f) << "dir " << dir << " cell " << cell;
            }
        }
    }
    // On the sidewalks at rest.
    EXPECT_EQ(BotRollModel::PoseFromZ(-5.0f, 1).cell, -5);
    EXPECT_EQ(BotRollModel::PoseFromZ(5.0f, -1).cell, 5);
    EXPECT_EQ(BotRollModel::LaneOfCell(-5), -1);
    EXPECT_EQ(BotRollModel::LaneOfCell(-4), 0);
    EXPECT_EQ(BotRollModel::LaneOfCell(4), 8);
}

// A quarter turn speeds up from 1 to 5 times the state's speed (easeInCirc), so at 100 degrees a
// second it takes a little under 0.6 s rather than 0.9 s; and the angle after a time is the
// inverse of the time to an angle.
TEST(BotRollModel, RollTimesFollowTheTippingSpeedUp) {
    BotRollModel roll;
    EXPECT_NEAR(roll.Seconds(0.0f, 90.0f, 100.0f), 0.583, 0.005);
    EXPECT_NEAR(roll.Seconds(0.0f, 90.0f, 300.0f), 0.583 / 3.0, 0.005);
    EXPECT_NEAR(roll.Seconds(0.0f, 10.0f, 100.0f), 0.1, 0.002) << "hardly faster at the start";
    for (float from : {0.0f, 20.0f, 70.0f}) {
        const double seconds = roll.Seconds(from, 85.0f, 80.0f);
        EXPECT_NEAR(roll.AngleAfter(from, seconds, 80.0f), 85.0f, 0.05f);
    }
    EXPECT_EQ(roll.AngleAfter(10.0f, 100.0, 100.0f), 90.0f) << "never past the quarter turn";
}

}  // namespace
