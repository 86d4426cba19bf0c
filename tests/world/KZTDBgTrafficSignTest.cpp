// The traffic light: green while the road is empty, four quarter-second blink steps of yellow,
// red when the wave begins, off if no wave begins; its glow goes with it.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "ui/settings/AccessOptions.h"

namespace world_test {
namespace {

enum class Lamp { Off, Green, Yellow, Red };

const char* Name(Lamp lamp) {
    switch (lamp) {
        case Lamp::Off:
            return "off";
        case Lamp::Green:
            return "green";
        case Lamp::Yellow:
            return "yellow";
        default:
            return "red";
    }
}

class TrafficSignTest : public WorldFixture {
protected:
    void SetUp() override { Build(); }

    // What the lamp shows: lit or not, where it stands and the colour of its mesh all agree.
    Lamp Shown() const {
        if (!sign->IsLit()) return Lamp::Off;
        const glm::vec3 at = sign->GetNode()->LocalPosition();
        const glm::vec4 colour = sign->mesh->vertices.front().color;
        struct Option {
            Lamp lamp;
            glm::vec3 position;
            glm::vec4 colour;
        };
        for (const Option& o : {Option{Lamp::Green, sign->vec3GreenPos, sign->green},
                                Option{Lamp::Yellow, sign->vec3YellowPos, sign->yellow},
                                Option{Lamp::Red, sign->vec3RedPos, sign->red}})
            if (at == o.position && colour == o.colour) return o.lamp;
        ADD_FAILURE() << "the lamp is lit at a place or in a colour of no lamp";
        return Lamp::Off;
    }
    int GlowParticles() const { return sign->fakeLightPS->ParticleCount(); }
};

TEST_F(TrafficSignTest, LampsStackDownFromTheRedOneAndTheLightIsRedFromStartUp) {
    const glm::vec3 red = sign->vec3RedPos;
    EXPECT_EQ(sign->vec3YellowPos, red - glm::vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(sign->vec3GreenPos, red - glm::vec3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(Shown(), Lamp::Red);
    Step(2);
    EXPECT_GT(GlowParticles(), 0) << "the glow shines from start-up";
}

// Seconds after PlayBegin -> what the lamp shows, with no wave beginning at all.
TEST_F(TrafficSignTest, GreenTwoSecondsThenFourBlinkStepsThenOff) {
    bg->StartPlayBeginState();
    struct Sample {
        double at;
        Lamp lamp;
    };
    double now = 0.0;
    for (const Sample& s : {Sample{0.02, Lamp::Green}, Sample{1.95, Lamp::Green}, Sample{2.05, Lamp::Yellow},
                            Sample{2.2, Lamp::Yellow}, Sample{2.3, Lamp::Off}, Sample{2.45, Lamp::Off},
                            Sample{2.55, Lamp::Yellow}, Sample{2.7, Lamp::Yellow}, Sample{2.8, Lamp::Off},
                            Sample{3.5, Lamp::Off}, Sample{10.0, Lamp::Off}}) {
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(Shown(), s.lamp) << "at " << s.at << " s: expected " << Name(s.lamp) << ", shows "
                                   << Name(Shown());
    }
    EXPECT_FALSE(sign->IsRoutineRunning("EnuStartYellow")) << "the routine has ended with the lamp off";
    EXPECT_EQ(GlowParticles(), 0) << "no glow without a lit lamp";
    bg->StartPlayWaveBeginMode();
    EXPECT_EQ(Shown(), Lamp::Red) << "the late wave still turns it red";
}

TEST_F(TrafficSignTest, AWaveBeginningMidBlinkTurnsItRedAndStopsTheBlinking) {
    bg->StartPlayBeginState();
    StepSeconds(2.6);
    ASSERT_EQ(Shown(), Lamp::Yellow);
    bg->StartPlayWaveBeginMode();
    EXPECT_EQ(Shown(), Lamp::Red);
    for (int i = 0; i < 6; ++i) {
        StepSeconds(0.25);
        EXPECT_EQ(Shown(), Lamp::Red) << "no blink step after the wave began";
    }
}

// After an endless wave the light cycles again; when play ends it goes (and stays) red.
TEST_F(TrafficSignTest, WaveEndRestartsTheCycleAndPlayEndTurnsItRed) {
    bg->StartPlayBeginState();
    StepSeconds(3.0);
    bg->StartPlayWaveBeginMode();
    StepSeconds(5.0);
    bg->StartPlayWaveEndMode();
    EXPECT_EQ(Shown(), Lamp::Green);
    StepSeconds(2.05);
    EXPECT_EQ(Shown(), Lamp::Yellow);
    bg->StartPlayEndState();
    EXPECT_EQ(Shown(), Lamp::Red);
    StepSeconds(3.0);
    EXPECT_EQ(Shown(), Lamp::Red);
}

// Colour-safe signals: each lit lamp carries its own shape (a missing or wrong one reads as
// another state for a player who cannot tell the colours), and none shows with the option off.
TEST_F(TrafficSignTest, ColourSafeSignalsGiveEachLampItsOwnShape) {
    bg->StartPlayBeginState();
    EXPECT_EQ(sign->MarkShown(), 0) << "off by default";
    AccessOptions::Current().SetColourSafe(true);
    bg->StartPlayWaveEndMode();
    EXPECT_EQ(Shown(), Lamp::Green);
    EXPECT_EQ(sign->MarkShown(), 3);
    StepSeconds(2.05);
    EXPECT_EQ(Shown(), Lamp::Yellow);
    EXPECT_EQ(sign->MarkShown(), 2);
    StepSeconds(0.25);
    EXPECT_EQ(Shown(), Lamp::Off);
    EXPECT_EQ(sign->MarkShown(), 0) << "no mark on an unlit lamp";
    bg->StartPlayWaveBeginMode();
    EXPECT_EQ(sign->MarkShown(), 1);
    AccessOptions::Current().SetColourSafe(false);
}

// A new countdown replaces one still running: the light blinks to the newest one's beat.
TEST_F(TrafficSignTest, ACountdownStartedAgainReplacesTheRunningOne) {
    bg->StartPlayBeginState();
    StepSeconds(1.0);
    bg->StartPlayWaveEndMode();
    StepSeconds(1.3);  // the first countdown's off step would be due here
    EXPECT_EQ(Shown(), Lamp::Green);
    StepSeconds(0.8);  // 2.1 s into the second one
    EXPECT_EQ(Shown(), Lamp::Yellow);
    StepSeconds(0.25);
    EXPECT_EQ(Shown(), Lamp::Off);
}

// The glow takes the lamp's colour with its own see-through alpha, and goes out with the lamp.
TEST_F(TrafficSignTest, GlowFollowsTheLamp) {
    rt::ParticleSystem* glow = sign->fakeLightPS;
    bg->StartPlayBeginState();
    Step(2);
    EXPECT_EQ(glm::vec3(glow->startColor), glm::vec3(sign->green));
    EXPECT_FLOAT_EQ(glow->startColor.a, sign->green.a * sign->glowAlpha);
    EXPECT_LT(glow->startColor.a, 1.0f) << "the glow never hides the lamp";
    for (int i = 0; i < glow->ParticleCount(); ++i)
        EXPECT_EQ(glm::vec3(glow->ParticleAt(i).color), glm::vec3(sign->green)) << "no old-colour glow left";
    StepSeconds(2.3);
    ASSERT_EQ(Shown(), Lamp::Off);
    Step(3);
    EXPECT_EQ(GlowParticles(), 0);
    StepSeconds(0.25);
    ASSERT_EQ(Shown(), Lamp::Yellow);
    Step(3);
    EXPECT_GT(GlowParticles(), 0) << "the glow comes back with the lamp";
}

// The lamp paints its own copy of the mesh: the shared cube stays white for every other user.
TEST_F(TrafficSignTest, LampColoursItsOwnMeshOnly) {
    bg->StartPlayBeginState();
    EXPECT_NE(sign->mesh, rt::MeshBuilder::Shared(rt::MeshShape::Cube));
    EXPECT_EQ(sign->GetNode()->GetComponent<rt::MeshRenderer>()->mesh, sign->mesh);
    for (const rt::MeshVertex& v : rt::MeshBuilder::Shared(rt::MeshShape::Cube)->vertices)
        EXPECT_EQ(v.color, glm::vec4(1.0f));
    ASSERT_EQ(sign->arrVertexColor.size(), sign->mesh->vertices.size());
    for (const glm::vec4& c : sign->arrVertexColor)
        EXPECT_EQ(c, sign->green);
}

}  // namespace
}  // namespace world_test
