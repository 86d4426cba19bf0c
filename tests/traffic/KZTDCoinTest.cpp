// The road coins: the entry and the hops, the value ladder, breaks and their side, and which
// states take touches and spin the coin.
#include <gtest/gtest.h>

#include <string>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "support/EngineFixture.h"
#include "traffic/KZTDCoin.h"
#include "traffic/KZTDCoinContainer.h"
#include "world/KZTDPS.h"

namespace traffic_test {
namespace {

// Touches in these tests are direct calls to OnTriggerEnter, so the boxes need not meet the coin
// in space: a box's layer says who touches, and its node's position says from which side. What a
// touch or a frame does also depends on the state in game, so tests switch it between steps.
class KZTDCoinTest : public rt::test::EngineFixture {
protected:
    KZTDCoinTest() {
        game = engine.Root().CreateChild("Game Manager")->AddComponent<KZGameManager>();
        game->currGameState = KZGameState::Play;
        rt::Node* node = engine.Root().CreateChild("Coin Container");
        for (int i = 0; i < 5; ++i) {
            rt::Node* coin = node->CreateChild("Coin " + std::to_string(i));
            // This is the full size: the entry test sees Show set the scale to 0 and the coin grow
            // back to 0.5.
            coin->SetLocalScale(glm::vec3(0.5f));
            coin->AddComponent<KZTDCoin>();
        }
        for (const char* name : {"Coin Add PS", "Break From Left PS", "Break From Right PS"}) {
            rt::Node* effect = node->CreateChild(name);
            // A looping effect would stay alive for good, and TheBreakFliesAwayFromTheCar needs
            // the first break to end before it checks the second.
            effect->AddComponent<rt::ParticleSystem>()->looping = false;
            effect->AddComponent<KZTDPS>();
        }
        coins = node->AddComponent<KZTDCoinContainer>();
        coins->Create();
        car = Collider("Car", KZConst::LayerCar);
        cube = Collider("Cube", KZConst::LayerCharacter);
    }

    rt::BoxCollider* Collider(const char* name, int layer) {
        rt::BoxCollider* box = engine.Root().CreateChild(name)->AddComponent<rt::BoxCollider>();
        box->layer = layer;
        return box;
    }
    bool Playing(const char* effect) {
        return engine.Root()
            .Find(std::string("Coin Container/") + effect)
            ->GetComponent<rt::ParticleSystem>()
            ->IsAlive();
    }
    // Shows the next coin and lets `who` touch it; returns the value it was worth.
    int ShowAndTouch(rt::BoxCollider* who) {
        // Value and coin are read before the touch because the touch moves the ladder: after a
        // take of the 1-coin, CurrentCoinValue already gives 2.
        const int value = coins->CurrentCoinValue();
        KZTDCoin* coin = coins->CurrentCoin();
        coins->Show();
        Step(3);
        coin->OnTriggerEnter(*who);
        return value;
    }

    KZGameManager* game = nullptr;
    KZTDCoinContainer* coins = nullptr;
    rt::BoxCollider* car = nullptr;
    rt::BoxCollider* cube = nullptr;
};

TEST_F(KZTDCoinTest, EachTakeIsWorthOneMoreUpToFive) {
    std::vector<int> values;
    // Seven takes go two past the top: takes 1 to 5 are worth 1 to 5, and takes 6 and 7 stay at 5.
    for (int i = 0; i < 7; ++i)
        values.push_back(ShowAndTouch(cube));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_TRUE(Playing("Coin Add PS"));
    ShowAndTouch(car);
    EXPECT_EQ(coins->CurrentCoinValue(), 1) << "a broken coin starts the ladder again";
    // Two takes lift the value off 1 first, or the reset by StartResultBeginState below could not
    // be seen.
    ShowAndTouch(cube);
    ShowAndTouch(cube);
    EXPECT_EQ(coins->CurrentCoinValue(), 3);
    coins->StartResultBeginState();
    EXPECT_EQ(coins->CurrentCoinValue(), 1) << "every run starts with the 1-coin";
}

TEST_F(KZTDCoinTest, TheBreakFliesAwayFromTheCar) {
    // A car of lanes 0 to 3 drives towards +x, so it touches the coin from the smaller x.
    car->GetNode()->SetPosition(glm::vec3(-1.0f, 0.0f, 0.0f));
    ShowAndTouch(car);
    EXPECT_TRUE(Playing("Break From Left PS"));
    EXPECT_FALSE(Playing("Break From Right PS"));
    Step(6 * 60);  // the effect runs out
    // Just the sign of the car's x changes, so the position has to decide which effect plays.
    car->GetNode()->SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    ShowAndTouch(car);
    EXPECT_TRUE(Playing("Break From Right PS"));
    EXPECT_FALSE(Playing("Break From Left PS"));
}

TEST_F(KZTDCoinTest, TouchesCountInPlayAndAfterADeathOnly) {
    struct StateCase {
        KZGameState state;
        bool taken;
    };
    for (const StateCase c :
         {StateCase{KZGameState::PlayDeadBegin, true}, StateCase{KZGameState::Result, false},
          StateCase{KZGameState::PlayEnd, false}}) {
        SCOPED_TRACE(ToString(c.state));
        // Puts the ladder back to 1 and hides the coin, so a take in one case can't change the
        // value the next one expects.
        coins->StartResultBeginState();
        KZTDCoin* coin = coins->CurrentCoin();
        coins->Show();
        Step(2);
        // The coin enters in Play and the state changes right before the touch, with no frame
        // between, so the result depends on how OnTriggerEnter treats the state.
        game->currGameState = c.state;
        coin->OnTriggerEnter(*cube);
        EXPECT_EQ(coin->GetNode()->ActiveSelf(), !c.taken);
        EXPECT_EQ(coins->CurrentCoinValue(), c.taken ? 2 : 1);
        game->currGameState = KZGameState::Play;
    }
}

TEST_F(KZTDCoinTest, EntersAtTheFarSideAndHopsALaneEvery1Point6Seconds) {
    KZTDCoin* coin = coins->CurrentCoin();
    coins->Show();
    EXPECT_FLOAT_EQ(coin->GetNode()->LocalPosition().z, 5.0f);
    EXPECT_FLOAT_EQ(coin->GetNode()->LocalPosition().y, -0.5f);
    EXPECT_EQ(coin->GetNode()->LocalScale(), glm::vec3(0.0f));
    Step(18);  // 0.3 s: risen to 1.0
    EXPECT_NEAR(coin->GetNode()->LocalPosition().y, 1.0f, 0.02f);
    Step(30);  // settled at 0.5, full size
    EXPECT_NEAR(coin->GetNode()->LocalPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(coin->GetNode()->LocalScale().x, 0.5f, 0.01f);
    // The first hop starts 1.6 s after the rise; each hop moves one lane over 0.6 s.
    Step(static_cast<int>(1.6f * 60) + 36);
    EXPECT_NEAR(coin->GetNode()->LocalPosition().z, 4.0f, 0.02f);
    // One hop period is 96 frames at 60 a second: 1.0 s at rest and 0.6 s in the air.
    Step(96);
    EXPECT_NEAR(coin->GetNode()->LocalPosition().z, 3.0f, 0.02f);
    // A death freezes the hopping; the result screen takes the coin away.
    coins->StartPlayDeadBeginState();
    // Three hop periods fit into these 5 s (3 x 1.6 = 4.8), so an unchanged z shows that the
    // hopping stopped.
    Step(5 * 60);
    EXPECT_NEAR(coin->GetNode()->LocalPosition().z, 3.0f, 0.02f);
    coins->StartResultBeginState();
    EXPECT_FALSE(coin->GetNode()->ActiveSelf());
}

TEST_F(KZTDCoinTest, SpinsOnlyInPlayAndAtSize) {
    KZTDCoin* coin = coins->CurrentCoin();
    coins->Show();
    Step(60);
    const float spun = coin->GetNode()->LocalEulerAngles().y;
    // A full second of spin would give 90 degrees; the limit of 60 leaves up to 20 frames for the
    // growth, during which the coin does not turn.
    EXPECT_GT(spun, 60.0f) << "90 degrees a second once it has grown";
    game->currGameState = KZGameState::PlayDeadBegin;
    Step(30);
    EXPECT_FLOAT_EQ(coin->GetNode()->LocalEulerAngles().y, spun) << "no spin outside Play";
}

}  // namespace
}  // namespace traffic_test
