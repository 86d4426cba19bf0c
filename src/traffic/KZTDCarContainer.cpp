/*
 * Keeps the game's cars moving between idle pools and the list of cars in use, and routes game
 * state changes to the spawner of the current mode. Create fills the pools once, GetUnusedCar
 * hands a car out, and ReturnUsedCar or StartResultEndState brings it back. The list links sit in
 * the car itself, so a car must leave one list before it joins another. The container's node is
 * switched on for play and off after the splash and the result, which also covers the cars beneath
 * it.
 */
#include "traffic/KZTDCarContainer.h"

#include <string>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarInfinityController.h"
#include "traffic/KZTDCarStageController.h"

bool KZTDCarContainer::IsInfinity() {
    const KZGameManager* game = KZGameManager::Instance();
    // With no game manager the mode counts as endless.
    return game == nullptr || game->IsInfinity();
}

void KZTDCarContainer::Create() {
    // A second call would load every template again and double the pools. A first call that made
    // no cars does not block another try.
    if (!allCars_.empty()) {
        rt::Log::Warning("KZTDCarContainer.Create: the cars are made already; nothing was made again");
        return;
    }
    infinityController = GetNode()->GetComponent<KZTDCarInfinityController>();
    // A missing controller is logged but does not stop the loading; the state hooks below test for
    // null before they call it.
    if (infinityController == nullptr)
        rt::Log::Error("KZTDCarContainer.Create: no KZTDCarInfinityController on \"" + GetNode()->Name() +
                       "\"; the endless mode will have no traffic");
    stageController = GetNode()->GetComponent<KZTDCarStageController>();
    if (stageController == nullptr)
        rt::Log::Error("KZTDCarContainer.Create: no KZTDCarStageController on \"" + GetNode()->Name() +
                       "\"; stages will have no traffic");
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    if (loader == nullptr) {
        rt::Log::Error("KZTDCarContainer.Create: no scene loader; no cars were made");
        return;
    }
    for (int level = 1; level <= MaxCarLevel; ++level) {
        const std::string folder = CarFolderPrefix + std::to_string(level);
        const std::vector<std::string> templates =
            loader->GetResources().ListFolder(folder, rt::Resources::kJsonExtensions);
        if (templates.empty())
            rt::Log::Error("KZTDCarContainer.Create: no car templates in \"" + folder + "\"; level " +
                           std::to_string(level) + " shows no cars");
        LoadCars(templates, level);
    }
}

void KZTDCarContainer::LoadCars(const std::vector<std::string>& arrCarPref, int level) {
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    if (loader == nullptr) return;
    for (const std::string& path : arrCarPref) {
        rt::Node* node = loader->Instantiate(path, GetNode());
        if (node == nullptr) continue;
        KZTDCar* car = node->GetComponent<KZTDCar>();
        if (car == nullptr) {
            rt::Log::Error("KZTDCarContainer.LoadCars: the template \"" + path +
                           "\" has no car behaviour (KZTDCar or a kind of it); it is left out");
            // Removes the instance just made, which would otherwise stay under the container with
            // nothing to drive it.
            node->Destroy();
            continue;
        }
        // Create has to run before AddUnusedCar, because it sets the level by which the pool is
        // chosen.
        car->Create(level, SmokePrefPath, TurnSignalFrontPrefPath, TurnSignalBackPrefPath);
        allCars_.push_back(car);
        AddUnusedCar(car);
    }
}

void KZTDCarContainer::AddUnusedCar(KZTDCar* car) {
    if (car == nullptr) return;
    // A car with a level outside 1 to 6 ends up in no pool and is not handed out again, though it
    // stays in allCars_.
    if (car->level < 1 || car->level > MaxCarLevel) {
        rt::Log::Error(car->GetNode()->Name() + "'s level is not defined. " + std::to_string(car->level));
        return;
    }
    KZTDCarList& pool = llUnusedCar[static_cast<size_t>(car->level - 1)];
    // The front car is handed out next, so this makes the next model of a level random.
    if (rt::Random::Range(0, 2) == 1)
        pool.AddFirst(car);
    else
        pool.AddLast(car);
}

KZTDCar* KZTDCarContainer::GetUnusedCar(int level) {
    if (level < 1 || level > MaxCarLevel) return nullptr;
    // The car is now in no list; adding it to llUsingCar is left to the caller.
    return llUnusedCar[static_cast<size_t>(level - 1)].RemoveFirst();
}

void KZTDCarContainer::ReturnUsedCar(KZTDCar* car) {
    if (car == nullptr) return;
    // Puts the car back under the container, whatever parent it had while in use.
    car->GetNode()->SetParent(GetNode());
    llUsingCar.Remove(car);
    AddUnusedCar(car);
    // The endless spawner is told last, when the car is already back in its pool. Stages get no
    // such call.
    if (IsInfinity() && infinityController != nullptr) infinityController->ReturnUsedCar();
}

KZTDCar* KZTDCarContainer::GetLastSameLineCar(int laneIndex) const {
    const bool movesRight = KZTDCar::IsMoveRightLane(laneIndex);
    KZTDCar* rearmost = nullptr;
    float rearmostX = 0.0f;
    // For cars at x -3 and 4, the result is the one at -3 in lane 1 and the one at 4 in lane 6. A
    // car changing lane is found for both of its lanes.
    for (KZTDCar* car = llUsingCar.Last(); car != nullptr; car = KZTDCarList::Previous(car)) {
        if (!car->IsSameLane(laneIndex)) continue;
        const float x = car->GetPosX();
        // Walking from the newest, a newer car keeps its place on equal x.
        const bool isFurtherBack = movesRight ? x < rearmostX : x > rearmostX;
        // The null test lets the first match in whatever its x, since rearmostX means nothing
        // until then. With no match the result is null.
        if (rearmost == nullptr || isFurtherBack) {
            rearmost = car;
            rearmostX = x;
        }
    }
    return rearmost;
}

void KZTDCarContainer::FinishStartSplashPanel() {
    // Hide leaves the list links alone, so the walk can go on from the car just hidden.
    for (KZTDCarList& pool : llUnusedCar)
        for (KZTDCar* car = pool.First(); car != nullptr; car = KZTDCarList::Next(car))
            car->Hide();
    GetNode()->SetActive(false);
}

void KZTDCarContainer::StartHomeBeginState() {
    // Runs whatever the mode, unlike the wave hooks further down.
    if (infinityController != nullptr) infinityController->StartHomeBeginState();
}

void KZTDCarContainer::StartPlayBeginState() {
    // The node comes on before the stage controller starts, since that controller is a component
    // of this same node.
    GetNode()->SetActive(true);
    if (!IsInfinity() && stageController != nullptr) stageController->StartPlayBeginState();
}

void KZTDCarContainer::StartPlayState() {
    if (!IsInfinity() && stageController != nullptr) stageController->StartPlayState();
}

void KZTDCarContainer::StartPlayDeadBeginState() {
    if (IsInfinity()) {
        if (infinityController != nullptr) infinityController->StartPlayDeadBeginState();
    } else if (stageController != nullptr) {
        stageController->StartPlayDeadBeginState();
    }
}

void KZTDCarContainer::StartResultEndState() {
    // RemoveFirst unlinks each car before AddUnusedCar links it again, and its null on an empty
    // list ends the loop. ReturnUsedCar is not used here, so the endless spawner hears nothing of
    // this clearing.
    while (KZTDCar* car = llUsingCar.RemoveFirst()) {
        car->GetNode()->SetParent(GetNode());
        AddUnusedCar(car);
        car->Hide();
    }
    GetNode()->SetActive(false);
}

void KZTDCarContainer::StartPlayWaveBeginMode() {
    if (IsInfinity() && infinityController != nullptr) infinityController->StartPlayWaveBeginMode();
}

void KZTDCarContainer::StartPlayWaveEndMode() {
    if (IsInfinity() && infinityController != nullptr) infinityController->StartPlayWaveEndMode();
}
