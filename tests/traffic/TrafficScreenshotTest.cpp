// Traffic through the offscreen renderer: a two-way wave with a taxi signalling its lane change
// and a coin hopping in. With RT_WORLD_SHOT_DIR set, the picture is also saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"
#include "traffic/KZTDCarTaxi.h"
#include "traffic/KZTDCoin.h"
#include "traffic/KZTDCoinContainer.h"
#include "world/WorldFixture.h"
#include "world/WorldShot.h"

namespace traffic_test {
namespace {

class TrafficScreenshotTest : public world_test::WorldFixture {
protected:
    void SetUp() override {
        renderer = engine.GetBackend().AcquireRenderer();
        if (!renderer) GTEST_SKIP() << "no GL context: " << engine.GetBackend().RendererProblem();
        rt::RenderSettings::Current() = rt::RenderSettings();
        StartData();
        Build(1080, 1920);
        world->FinishStartSplashPanel();
        cars = KZTDCarContainer::Instance();
        ASSERT_NE(cars, nullptr);
    }

    template <class Test>
    double ShareAround(const rt::Image& image, glm::vec3 world, int half, Test test) const {
        return world_test::ShareAround(*camera->GetNode()->GetComponent<rt::Camera>(), image, world, half,
                                       test);
    }
    // The first idle car of this kind at any level, shown in a lane at x.
    template <class Car>
    Car* ShowIdle(int lane, float x) {
        for (KZTDCar* car : cars->AllCars()) {
            auto* kind = dynamic_cast<Car*>(car);
            if (kind == nullptr || car->GetNode()->ActiveSelf()) continue;
            if (typeid(*car) != typeid(Car)) continue;
            cars->llUnusedCar[static_cast<size_t>(car->level - 1)].Remove(car);
            car->Show(lane, nullptr);
            cars->llUsingCar.AddLast(car);
            car->vec3MovePos.x = x;
            car->GetNode()->SetPosition(car->vec3MovePos);
            return kind;
        }
        return nullptr;
    }

    rt::Renderer* renderer = nullptr;
    KZTDCarContainer* cars = nullptr;
};

TEST_F(TrafficScreenshotTest, ATwoWayWaveShowsItsCarsTheTaxiAndTheCoin) {
    world->StartHomeBeginState();
    StepSeconds(0.7);
    game->currGameState = KZGameState::PlayBegin;
    world->StartPlayBeginState();
    camera->ChangePOVForBothDirection();
    StepSeconds(2.0);
    game->currGameState = KZGameState::Play;
    world->StartPlayState();

    // The coin pops up on the far side and starts its first hop; traffic both ways comes in, a
    // taxi about to move over from lane 2. The cars are held still for the picture, caught with
    // the coin in the air.
    KZTDCoinContainer* coins = KZTDCoinContainer::Instance();
    ASSERT_NE(coins, nullptr);
    // Turned so that it shows its face when the picture is taken (it spins 90 degrees a second).
    coins->CurrentCoin()->GetNode()->SetLocalEulerAngles(glm::vec3(0.0f, -212.0f, 0.0f));
    coins->Show();
    StepSeconds(1.8);
    KZTDCarTaxi* taxi = ShowIdle<KZTDCarTaxi>(2, -3.5f);
    ASSERT_NE(taxi, nullptr) << "no taxi among the car templates";
    ASSERT_NE(ShowIdle<KZTDCar>(0, -7.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(3, 2.5f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(5, 4.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(7, -2.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(8, 6.5f), nullptr);
    for (KZTDCar* car = cars->llUsingCar.First(); car != nullptr; car = KZTDCarList::Next(car))
        car->vec3MoveSpeed = glm::vec3(0.0f);
    StepSeconds(0.55);  // the signals flash (a quarter second on, twice a second); the coin hops
    KZTDCoin* coin = coins->CurrentCoin();
    ASSERT_TRUE(coin->GetNode()->ActiveSelf());
    EXPECT_GT(coin->GetNode()->LocalPosition().y, 0.6f) << "caught in the air";

    const rt::Image picture = world_test::CaptureWorld(*renderer, engine.Root(), "two-way");
    const auto yellow = [](rt::Color32 c) { return c.r > 200 && c.g > 160 && c.b < 110; };
    const glm::vec3 taxiAt = taxi->GetNode()->Position() + glm::vec3(0.0f, 0.4f, 0.0f);
    EXPECT_GT(ShareAround(picture, taxiAt, 20, yellow), 0.3) << "the yellow taxi shows in lane 2";
    const auto gold = [](rt::Color32 c) { return c.r > 190 && c.g > 120 && c.b < 90; };
    EXPECT_GT(ShareAround(picture, coin->GetNode()->Position(), 10, gold), 0.3) << "the coin shows";
    EXPECT_TRUE(taxi->turnSignalFrontPS != nullptr && taxi->turnSignalFrontPS->IsPlaying()) << "signalling";
}

}  // namespace
}  // namespace traffic_test
