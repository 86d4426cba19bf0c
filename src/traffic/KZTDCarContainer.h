#pragma once
// Owns every car of the game. At start-up it makes the cars of the six levels from the templates
// in "Prefabs/TD/Car/Lv1" .. "Lv6" and keeps the idle ones in one pool per level; the cars on the
// road are in one list, oldest first. It hands cars out and takes them back, and passes the game
// state hooks on to the spawner of the mode being played (the endless waves, or a stage's car
// timetable). Nothing is made or destroyed during play: cars only move between the lists.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "traffic/KZTDCarList.h"

class KZTDCar;
class KZTDCarInfinityController;
class KZTDCarStageController;

class KZTDCarContainer : public rt::Behaviour, public rt::Singleton<KZTDCarContainer> {
public:
    static constexpr int MaxCarLevel = 6;
    static constexpr float FirstLanePosZ = -4.0f;
    // How far a car must have driven from the entry before another may enter its lane.
    static constexpr float MaxFrontCarSameLaneDistance = 7.5f;

    static constexpr const char* CarFolderPrefix = "Prefabs/TD/Car/Lv";
    static constexpr const char* SmokePrefPath = "Prefabs/PS/Car Smoke";
    static constexpr const char* TurnSignalFrontPrefPath = "Prefabs/PS/Car Turn Signal Front";
    static constexpr const char* TurnSignalBackPrefPath = "Prefabs/PS/Car Turn Signal Back";

    KZTDCarInfinityController* infinityController = nullptr;
    KZTDCarStageController* stageController = nullptr;

    KZTDCarList llUsingCar;
    std::array<KZTDCarList, MaxCarLevel> llUnusedCar;  // index 0 holds level 1

    void Create();
    // Makes a car of `level` from each template (resource paths), in order.
    void LoadCars(const std::vector<std::string>& arrCarPref, int level);
    void AddUnusedCar(KZTDCar* car);
    // The first idle car of a level, taken out of its pool; null for a level outside 1 to 6 or
    // an empty pool.
    KZTDCar* GetUnusedCar(int level);
    // A car that has left the road; the car hides itself afterwards.
    void ReturnUsedCar(KZTDCar* car);
    // The rearmost car (in the lane's direction of travel) whose lane or next lane is `laneIndex`:
    // the one nearest the lane's entry, the car a newly shown car follows (the newest wins a tie).
    KZTDCar* GetLastSameLineCar(int laneIndex) const;
    // Every car made at start-up, in making order (for the pools' bookkeeping and tests).
    const std::vector<KZTDCar*>& AllCars() const { return allCars_; }

    void FinishStartSplashPanel();
    void StartHomeBeginState();
    void StartPlayBeginState();
    void StartPlayState();
    void StartPlayDeadBeginState();
    void StartResultEndState();
    void StartPlayWaveBeginMode();
    void StartPlayWaveEndMode();

private:
    static bool IsInfinity();
    std::vector<KZTDCar*> allCars_;
};
