#pragma once
// A vehicle on the road. Every car is made once at start-up and lives in a pool of its level;
// shown in a lane it drives straight along it at a constant speed and goes back to its pool
// once it has left the visible road. Plain cars drive at the standard speed; the derived kinds
// (faster or slower cars, garbage trucks, lane changers, taxis) change how they are shown, how
// they move and which lane they ask for.
//
// Road geometry: lane i lies at z = i - 4; lanes 0 to 3 carry traffic towards +x, lanes 4 to 8
// towards -x. The models face -x in their own frame, so a car of lanes 0 to 3 turns 180 degrees.
// The two ends of the road are not symmetric: cars enter at -12.0 and 12.6 and leave past 10.0
// and below -10.5.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace rt {
class ParticleSystem;
}
class KZTDCarList;

class KZTDCar : public rt::Behaviour {
public:
    static constexpr float ShowPosRightX = 12.6f;
    static constexpr float HidePosLeftX = -10.5f;
    static constexpr float ShowPosLeftX = -12.0f;
    static constexpr float HidePosRightX = 10.0f;
    // Where a car waits off the road between its making and the end of the splash screen.
    static constexpr float ParkPosY = 0.5f;

    // 1 to 6: the pool the car lives in.
    int level = 1;
    // Velocity and position, units per second and world units. The position is the car's own:
    // each move adds to it and then places the object there.
    glm::vec3 vec3MoveSpeed{0.0f};
    glm::vec3 vec3MovePos{0.0f};
    int nextLaneIndex = 0;
    // The car this one takes as the one ahead (not owned). Cars are pooled: a car that has left
    // the road is recognised by being inactive, not by this becoming null.
    KZTDCar* frontCar = nullptr;
    // Set in the template: local positions of the exhaust smoke.
    std::vector<glm::vec3> arrVec3SmokeLocalPos;
    std::vector<rt::ParticleSystem*> arrSmokePS;
    rt::Node* shadowTrans = nullptr;
    glm::vec3 vec3ShadowEulerAngles{0.0f};

    int currLaneIndex() const { return currLaneIndex_; }

    // Once, after the template has been made: the car layer, the level, the parking place, the
    // smoke emitters and the shadow. The effect templates are resource paths.
    virtual void Create(int _level, const std::string& smokePref, const std::string& turnSignalFrontPref,
                        const std::string& turnSignalBackPref);
    // On the road at the entry of the lane, driving.
    virtual void Show(int laneIndex, KZTDCar* _frontCar);
    // Off the road (inactive). The caller returns the car to its pool first where needed.
    virtual void Hide();
    virtual void UpdatePlayMove(float deltaTime);
    // The lane the endless spawner shows this car in.
    virtual int GetShowLaneIndex(bool canMoveRight, int lastShownCarLaneIndex);

    // True for the car's lane and, while it changes lane, for the lane it moves into.
    bool IsSameLane(int laneIndex) const { return laneIndex == currLaneIndex_ || laneIndex == nextLaneIndex; }
    float GetPosX() const;
    // The kind of car, as the driver and the logs name it.
    virtual std::string_view ClassName() const { return "KZTDCar"; }

    // Lanes 0 to 3 drive towards +x.
    static bool IsMoveRightLane(int laneIndex);
    // The standard speed along the lane's direction, and the straight yaw, for a lane.
    static float LaneDirectionX(int laneIndex) { return IsMoveRightLane(laneIndex) ? 1.0f : -1.0f; }
    static float LaneYaw(int laneIndex) { return IsMoveRightLane(laneIndex) ? 180.0f : 0.0f; }

    void Update() override;

protected:
    // Puts the object at vec3MovePos.
    void PlaceAtMovePos();
    // The straight yaw of the lane for the car and its shadow (the shadow's world orientation
    // is then the same in both directions).
    void SetStraightYaw(int laneIndex);
    // The shadow's local yaw (its own x and z turns kept), noted in vec3ShadowEulerAngles.
    void SetShadowYaw(float yaw);
    // Whether the car has driven past the end of the road for its lane.
    bool HasLeftRoad() const;

    int currLaneIndex_ = 0;

private:
    friend class KZTDCarList;
    KZTDCarList* listOwner_ = nullptr;
    KZTDCar* listPrevious_ = nullptr;
    KZTDCar* listNext_ = nullptr;
};
