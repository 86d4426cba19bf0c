#pragma once
// The road's static scenery, built once in code when the background first shows: grass, the
// nine-lane asphalt with its markings (white dashes between lanes, the double centre line
// between the two traffic directions, edge lines), kerbs and sidewalks on both sides, and
// roadside dressing: trees, bushes, lamp posts and blocks of buildings further away. Everything
// is merged into a few meshes coloured per vertex, so the whole scenery costs a few draws.
//
// Placement is fixed (a small integer hash picks sizes and spacings), so every run and every
// screenshot shows the same street. The cube's crossing at x = 0 is kept clear of posts and trees.
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
}

class KZTDBgScenery : public rt::Behaviour {
public:
    // Scene-set: how far the street runs along x (centred on the crossing), and how many rows
    // of buildings stand behind each sidewalk.
    float roadLength = 90.0f;
    int buildingRows = 2;

    // The road's cross-section (z), shared with the lanes of the world container.
    static constexpr float RoadHalfWidth = 4.5f;
    static constexpr float KerbWidth = 0.14f;
    static constexpr float SidewalkOuterZ = 6.6f;

    // Builds the meshes (once; later calls do nothing).
    void Build();
    bool IsBuilt() const { return built_; }

    void OnEnable() override { Build(); }

private:
    bool built_ = false;
};
