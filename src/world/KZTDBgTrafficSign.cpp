/*
 * Shows the road signal with one lamp node that is moved, recoloured and switched on or off
 * instead of three separate lamps. Create has to run first: it gives the lamp its own mesh copy,
 * derives the three positions from where the node stands, finds the glow and ends on red. The wave
 * hooks then choose between a steady red and a green that starts the yellow countdown routine.
 * Each colour change passes through SetVertexColor, which keeps lamp and glow in step.
 */
#include "world/KZTDBgTrafficSign.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

void KZTDBgTrafficSign::Create() {
    rt::Node* node = GetNode();
    renderer = node->GetComponent<rt::MeshRenderer>();
    if (renderer == nullptr) {
        rt::Log::Error("KZTDBgTrafficSign.Create: \"" + node->Path() + "\" has no MeshRenderer for the lamp");
    } else if (const rt::Mesh* shared = renderer->DrawnMesh()) {
        // The lamp's own copy: its colours must not tint every other user of the shape.
        mesh = std::make_shared<rt::Mesh>(*shared);
        // From here the renderer draws the copy, while mesh shares ownership of it so that
        // SetVertexColor can go on editing it.
        mesh->name = "Traffic Lamp";
        renderer->mesh = mesh;
        // A lamp shines by itself: the sun and the shade do not dim it.
        if (!renderer->sharedMaterial) {
            // Only a renderer without a material gets this unlit one; an assigned material keeps
            // its own settings.
            auto lamp = std::make_shared<rt::Material>();
            lamp->name = "Traffic Lamp";
            lamp->lit = false;
            renderer->sharedMaterial = lamp;
        }
    }

    // The node must stand at the red position when this runs. With red at y = 2.0, yellow lands at
    // 1.7 and green at 1.4; a second call made while the lamp is green would shift all three down.
    vec3RedPos = node->LocalPosition();
    vec3YellowPos = vec3RedPos - glm::vec3(0.0f, YellowOffsetY, 0.0f);
    vec3GreenPos = vec3RedPos - glm::vec3(0.0f, GreenOffsetY, 0.0f);

    arrVertex.clear();
    if (mesh) {
        arrVertex.reserve(mesh->vertices.size());
        for (const rt::MeshVertex& vertex : mesh->vertices)
            arrVertex.push_back(vertex.position);
    }
    // One colour per vertex. Without a mesh both arrays stay empty, and SetVertexColor then tints
    // the glow alone.
    arrVertexColor.assign(arrVertex.size(), glm::vec4(1.0f));

    rt::Node* glow = node->Find("Light PS");
    fakeLightPS = glow != nullptr ? glow->GetComponent<rt::ParticleSystem>() : nullptr;
    // Has to be read before SetSignRed below, because SetVertexColor overwrites the start colour
    // with an alpha already scaled by this value.
    if (fakeLightPS != nullptr) glowAlpha = fakeLightPS->startColor.a;
    if (fakeLightPS == nullptr)
        rt::Log::Warning("KZTDBgTrafficSign.Create: \"" + node->Path() +
                         "\" has no child \"Light PS\" with a ParticleSystem; the lamp has no glow");
    SetSignRed();
}

void KZTDBgTrafficSign::StartPlayBeginState() {
    if (fakeLightPS != nullptr) fakeLightPS->SetPlaybackTime(0.0f);
    StartPlayWaveEndMode();
}

void KZTDBgTrafficSign::StartPlayWaveEndMode() {
    SetSignGreen();
    // One countdown at a time: a second one started over a running one would blink out of step.
    StopRoutine("EnuStartYellow");
    StartRoutine("EnuStartYellow", EnuStartYellow());
}

void KZTDBgTrafficSign::StartPlayWaveBeginMode() {
    // The countdown is stopped before red is set; left running, it would turn the lamp yellow or
    // dark in the middle of the wave.
    StopRoutine("EnuStartYellow");
    SetSignRed();
}

// Each colour setter switches the renderer back on, since the blink may have left it off.
void KZTDBgTrafficSign::SetSignGreen() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3GreenPos);
    SetVertexColor(green);
}

void KZTDBgTrafficSign::SetSignYellow() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3YellowPos);
    SetVertexColor(yellow);
}

void KZTDBgTrafficSign::SetSignRed() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3RedPos);
    SetVertexColor(red);
}

void KZTDBgTrafficSign::TurnOffSign() {
    if (renderer != nullptr) renderer->enabled = false;
    // The glow goes out with the lamp: merely clearing a looping glow would bring it straight
    // back, shining where no lamp is lit.
    if (fakeLightPS != nullptr) fakeLightPS->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
}

void KZTDBgTrafficSign::SetVertexColor(const glm::vec4& color) {
    for (glm::vec4& vertexColor : arrVertexColor)
        vertexColor = color;
    // The colours are written only while the vertex count still matches the one Create saw, so no
    // index runs past either array.
    if (mesh && mesh->vertices.size() == arrVertexColor.size()) {
        for (std::size_t i = 0; i < arrVertexColor.size(); ++i)
            mesh->vertices[i].color = arrVertexColor[i];
        mesh->version += 1;
    }
    if (fakeLightPS != nullptr) {
        // The lamp's alpha scales the glow's own: a colour alpha of 1 with a glow alpha of 0.4
        // gives 0.4.
        fakeLightPS->SetStartColor(glm::vec4(glm::vec3(color), color.a * glowAlpha));
        // Clearing removes particles still in the previous colour, and Play restarts a glow that
        // TurnOffSign stopped.
        fakeLightPS->Clear();
        fakeLightPS->Play();
    }
}

bool KZTDBgTrafficSign::IsLit() const {
    return renderer != nullptr && renderer->enabled;
}

rt::Routine KZTDBgTrafficSign::EnuStartYellow() {
    // Green lasts 2 s, then yellow shows at 2.0, dark at 2.25, yellow at 2.5 and dark at 2.75. The
    // last step is odd, so the routine ends at 3.0 with the lamp off, and it stays dark until
    // another setter runs.
    co_await rt::Wait(GreenDuration);
    for (int step = 0; step < BlinkStepCount; ++step) {
        if (step % 2 == 0) {
            SetSignYellow();
        } else {
            TurnOffSign();
        }
        co_await rt::Wait(BlinkStepDuration);
    }
}
