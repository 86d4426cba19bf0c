// Traffic through the offscreen renderer: a two-way wave with a taxi signalling its lane change
// and a coin hopping across. With RT_WORLD_SHOT_DIR set, the picture is also saved there.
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

    rt::Image Capture(const char* name) {
        rt::Image image;
        std::string why;
        EXPECT_TRUE(renderer->CaptureFrame(engine.Root(), rt::Screen::Current(), image, &why)) << why;
        if (const char* folder = std::getenv("RT_WORLD_SHOT_DIR")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(
                rt::SavePng(std::filesystem::path(folder) / (std::string(name) + ".png"), image, &why))
                << why;
        }
        return image;
    }
    template <class Test>
    double ShareAround(const rt::Image& image, glm::vec3 world, int half, Test test) const {
        const rt::Camera* view = camera->GetNode()->GetComponent<rt::Camera>();
        const glm::vec3 p = view->WorldToPixel(world, image.width, image.height);
        int hits = 0, all = 0;
        for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y)
            for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                ++all;
                hits += test(image.At(x, y)) ? 1 : 0;
            }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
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

    // Traffic both ways, a taxi about to move over from lane 2, and the coin on the far side.
    KZTDCarTaxi* taxi = ShowIdle<KZTDCarTaxi>(2, -3.5f);
    ASSERT_NE(taxi, nullptr) << "no taxi among the car templates";
    ASSERT_NE(ShowIdle<KZTDCar>(0, -7.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(3, 2.5f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(5, 4.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(7, -2.0f), nullptr);
    ASSERT_NE(ShowIdle<KZTDCar>(8, 6.5f), nullptr);
    KZTDCoinContainer* coins = KZTDCoinContainer::Instance();
    ASSERT_NE(coins, nullptr);
    coins->Show();
    StepSeconds(0.9);  // risen and grown; the signals have blinked on
    for (KZTDCar* car = cars->llUsingCar.First(); car != nullptr; car = KZTDCarList::Next(car))
        car->vec3MoveSpeed = glm::vec3(0.0f);  // hold the scene still for the picture
    StepSeconds(0.2);

    const rt::Image picture = Capture("two-way");
    const auto yellow = [](rt::Color32 c) { return c.r > 200 && c.g > 160 && c.b < 110; };
    const glm::vec3 taxiAt = taxi->GetNode()->Position() + glm::vec3(0.0f, 0.4f, 0.0f);
    EXPECT_GT(ShareAround(picture, taxiAt, 20, yellow), 0.3) << "the yellow taxi shows in lane 2";
    KZTDCoin* coin = coins->CurrentCoin();
    ASSERT_TRUE(coin->GetNode()->ActiveSelf());
    const auto gold = [](rt::Color32 c) { return c.r > 190 && c.g > 120 && c.b < 90; };
    EXPECT_GT(ShareAround(picture, coin->GetNode()->Position(), 10, gold), 0.3) << "the coin shows";
    EXPECT_TRUE(taxi->turnSignalFrontPS != nullptr && taxi->turnSignalFrontPS->IsPlaying()) << "signalling";
}

}  // namespace
}  // namespace traffic_test
