/*
 * Finds the traffic light below the road's background and hands the begin, end and wave calls on
 * to it. Create has to run first, since it sets trafficSign; if no light is found it logs one
 * error, and the four hooks then do nothing.
 */
#include "world/KZTDBgContainer.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "world/KZTDBgTrafficSign.h"

void KZTDBgContainer::Create() {
    rt::Node* sign = GetNode()->Find("Traffic Sign");
    trafficSign = sign != nullptr ? sign->GetComponent<KZTDBgTrafficSign>() : nullptr;
    if (trafficSign == nullptr) {
        rt::Log::Error("KZTDBgContainer.Create: \"" + GetNode()->Path() +
                       "\" has no child \"Traffic Sign\" with a KZTDBgTrafficSign; the road has no light");
        return;
    }
    trafficSign->Create();
}

void KZTDBgContainer::StartPlayBeginState() {
    if (trafficSign != nullptr) trafficSign->StartPlayBeginState();
}

void KZTDBgContainer::StartPlayEndState() {
    if (trafficSign != nullptr) trafficSign->StartPlayEndState();
}

void KZTDBgContainer::StartPlayWaveBeginMode() {
    if (trafficSign != nullptr) trafficSign->StartPlayWaveBeginMode();
}

void KZTDBgContainer::StartPlayWaveEndMode() {
    if (trafficSign != nullptr) trafficSign->StartPlayWaveEndMode();
}
