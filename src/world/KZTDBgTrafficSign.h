#pragma once
// The traffic light beside the road: one lamp that moves between the housing's three lamp
// positions (red on top, yellow 0.3 below, green 0.6 below) and takes their colour, with a small
// particle glow ("Light PS") in the same colour. Green while the road is empty, blinking yellow
// just before a wave, red while the wave's cars drive. With colour-safe signals on, the lit lamp
// also carries a dark shape: a bar for red (stop), two upright bars for yellow (wait), a
// triangle for green (go).
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class MeshRenderer;
class ParticleSystem;
}  // namespace rt

class KZTDBgTrafficSign : public rt::Behaviour {
public:
    static constexpr float YellowOffsetY = 0.3f;
    static constexpr float GreenOffsetY = 0.6f;
    static constexpr float GreenDuration = 2.0f;
    static constexpr float BlinkStepDuration = 0.25f;
    static constexpr int BlinkStepCount = 4;

    glm::vec3 vec3RedPos{0.0f};
    glm::vec3 vec3YellowPos{0.0f};
    glm::vec3 vec3GreenPos{0.0f};
    // Scene-set.
    glm::vec4 green{1.0f};
    glm::vec4 yellow{1.0f};
    glm::vec4 red{1.0f};

    rt::MeshRenderer* renderer = nullptr;
    rt::MeshPtr mesh;  // the lamp's own copy, so its colours are its own
    std::vector<glm::vec3> arrVertex;
    std::vector<glm::vec4> arrVertexColor;
    rt::ParticleSystem* fakeLightPS = nullptr;
    // The glow's own opacity, as its scene set it: the lamp's colour tints the glow, the glow
    // stays see-through.
    float glowAlpha = 1.0f;

    void Create();
    void StartPlayBeginState();
    void StartPlayEndState() { StartPlayWaveBeginMode(); }
    void StartPlayWaveBeginMode();
    void StartPlayWaveEndMode();

    void SetSignGreen();
    void SetSignYellow();
    void SetSignRed();
    void TurnOffSign();
    void SetVertexColor(const glm::vec4& color);

    // The lamp shows (its renderer is on); for tests and the driver.
    bool IsLit() const;
    // The shape the lamp carries now for colour-safe signals: 0 none, 1 stop, 2 wait, 3 go.
    int MarkShown() const;

private:
    rt::Routine EnuStartYellow();
    void CreateMarks();
    // Shows mark 1..3 (stop, wait, go) when the player asked for colour-safe signals.
    void ShowMark(int mark);

    rt::MeshRenderer* markRenderer = nullptr;
    rt::MeshPtr markMeshes[3];
    int markShown = 0;
};
