/*
 * Registers two getters that read the live traffic and coin state at the time of the call and
 * change nothing. Both look up their container on each call, so they can be registered before it
 * exists.
 */
#include "traffic/TrafficDriverCommands.h"

#include <string>

#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCoinContainer.h"

void AddTrafficDriverCommands(rt::Driver& driver) {
    driver.AddGetter("cars", [] {
        nlohmann::ordered_json cars = nlohmann::ordered_json::array();
        const KZTDCarContainer* container = KZTDCarContainer::Instance();
        // Without a container the answer is an empty array, the same as for an empty road.
        if (container == nullptr) return cars;
        for (const KZTDCar* car = container->llUsingCar.First(); car != nullptr;
             car = KZTDCarList::Next(car)) {
            const glm::vec3 position = car->GetNode()->Position();
            // The two lanes differ while a car is changing lane.
            cars.push_back({{"lane", car->currLaneIndex()},
                            {"nextLane", car->nextLaneIndex},
                            {"x", position.x},
                            {"z", position.z},
                            {"speed", car->vec3MoveSpeed.x},
                            {"level", car->level},
                            {"class", std::string(car->ClassName())}});
        }
        return cars;
    });
    driver.AddGetter("coinValue", [] {
        const KZTDCoinContainer* coins = KZTDCoinContainer::Instance();
        // Without a container the answer is 1, the value of the first coin.
        return nlohmann::ordered_json(coins != nullptr ? coins->CurrentCoinValue() : 1);
    });
}
