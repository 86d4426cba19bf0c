#pragma once
// The road's background root: static scenery plus the traffic light, to which it passes the
// world's hooks.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZTDBgTrafficSign;

class KZTDBgContainer : public rt::Behaviour, public rt::Singleton<KZTDBgContainer> {
public:
    KZTDBgTrafficSign* trafficSign = nullptr;  // the child "Traffic Sign"

    void Create();
    void StartPlayBeginState();
    void StartPlayEndState();
    void StartPlayWaveBeginMode();
    void StartPlayWaveEndMode();
};
