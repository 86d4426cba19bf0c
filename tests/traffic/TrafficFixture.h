#pragma once
// A road with no world around it: a game manager (in Play unless a test says otherwise), a play
// manager, the world root, the physics world, and a car container with its endless spawner on one object.
// Cars are made by hand: a node with a car behaviour and a plain 2.4 x 0.8 box on it.
#include <gtest/gtest.h>

#include <string>

#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"
#include "support/EngineFixture.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarInfinityController.h"
#include "world/KZTDContainer.h"

namespace traffic_test {

class TrafficFixture : public rt::test::EngineFixture {
protected:
    TrafficFixture() {
        engine.AddModule(&physics);
        rt::Node* managers = engine.Root().CreateChild("Game Manager");
        game = managers->AddComponent<KZGameManager>();
        play = managers->AddComponent<KZPlayManager>();
        game->currGameState = KZGameState::Play;
        // The world root passes the play manager's wave hooks on to the car container.
        managers->AddComponent<KZTDContainer>();
        rt::Node* containerNode = engine.Root().CreateChild("Car Container");
        container = containerNode->AddComponent<KZTDCarContainer>();
        infinity = containerNode->AddComponent<KZTDCarInfinityController>();
        container->infinityController = infinity;
        rt::Random::ClearScripted();
    }
    ~TrafficFixture() override {
        rt::Random::ClearScripted();
        engine.Root().Find("Car Container")->Destroy();
        engine.RemoveModule(&physics);
    }

    // A car of the given kind, made as the container makes its cars, idle in its pool. (Putting
    // it in the pool takes a random draw: script a test's draws after making its cars.)
    template <class Car = KZTDCar>
    Car* MakeCar(int level = 1, float multiplier = 1.0f) {
        rt::Node* node = container->GetNode()->CreateChild("Car " + std::to_string(++carCount));
        rt::BoxCollider* box = node->AddComponent<rt::BoxCollider>();
        box->size = glm::vec3(2.4f, 0.8f, 0.8f);
        Car* car = node->template AddComponent<Car>();
        if constexpr (requires { car->moveSpeedMultiplier; }) car->moveSpeedMultiplier = multiplier;
        car->Create(level, "", "", "");
        container->AddUnusedCar(car);
        return car;
    }

    // Takes a car out of its pool and shows it in a lane, as a spawner does.
    template <class Car>
    Car* ShowCar(Car* car, int lane, KZTDCar* front = nullptr) {
        container->llUnusedCar[static_cast<size_t>(car->level - 1)].Remove(car);
        car->Show(lane, front);
        container->llUsingCar.AddLast(car);
        return car;
    }
    // Shows a car and puts it at x at once.
    template <class Car>
    Car* ShowCarAt(Car* car, int lane, float x, KZTDCar* front = nullptr) {
        ShowCar(car, lane, front);
        car->vec3MovePos.x = x;
        car->GetNode()->SetPosition(car->vec3MovePos);
        return car;
    }

    rt::PhysicsWorld physics;
    KZGameManager* game = nullptr;
    KZPlayManager* play = nullptr;
    KZTDCarContainer* container = nullptr;
    KZTDCarInfinityController* infinity = nullptr;
    int carCount = 0;
};

}  // namespace traffic_test
