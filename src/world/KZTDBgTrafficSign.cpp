/*
 * Drives one lamp through the light's colours by moving its node, recolouring its vertices and
 * tinting its glow. Create must run first: it prepares the mesh, positions and marks that the
 * colour setters work on, and leaves the lamp red. The end of a wave turns it green and starts a
 * countdown routine that blinks yellow; the beginning of a wave stops that routine and turns it
 * red. Each colour setter also undoes what TurnOffSign switched off, so the states can follow one
 * another in any order.
 */
#include "world/KZTDBgTrafficSign.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "ui/settings/AccessOptions.h"

namespace {
// The marks sit just in front of the lamp's face, in the lamp's own units (its cube spans -0.5
// to 0.5), dark on the bright lamp.
constexpr float TrafficSignMarkZ = -0.6f;
constexpr glm::vec4 TrafficSignMarkColor{0.1f, 0.1f, 0.14f, 1.0f};

void TrafficSignAddRect(rt::Mesh& mesh, float left, float bottom, float right, float top) {
    const glm::vec3 corners[4] = {{left, top, TrafficSignMarkZ},
                                  {right, top, TrafficSignMarkZ},
                                  {right, bottom, TrafficSignMarkZ},
                                  {left, bottom, TrafficSignMarkZ}};
    mesh.AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f), TrafficSignMarkColor);
}
}  // namespace

void KZTDBgTrafficSign::Create() {
    rt::Node* node = GetNode();
    renderer = node->GetComponent<rt::MeshRenderer>();
    if (renderer == nullptr) {
        rt::Log::Error("KZTDBgTrafficSign.Create: \"" + node->Path() + "\" has no MeshRenderer for the lamp");
    } else if (const rt::Mesh* shared = renderer->DrawnMesh()) {
        // The lamp's own copy: its colours must not tint every other user of the shape.
        mesh = std::make_shared<rt::Mesh>(*shared);
        mesh->name = "Traffic Lamp";
        renderer->mesh = mesh;
        // A lamp shines by itself: the sun and the shade do not dim it.
        if (!renderer->sharedMaterial) {
            auto lamp = std::make_shared<rt::Material>();
            lamp->name = "Traffic Lamp";
            lamp->lit = false;
            renderer->sharedMaterial = lamp;
        }
    }

    // The node has to stand at the red position here, since the other two are measured down from
    // it: red at y = 2.0 gives yellow 1.7 and green 1.4.
    vec3RedPos = node->LocalPosition();
    vec3YellowPos = vec3RedPos - glm::vec3(0.0f, YellowOffsetY, 0.0f);
    vec3GreenPos = vec3RedPos - glm::vec3(0.0f, GreenOffsetY, 0.0f);

    arrVertex.clear();
    if (mesh) {
        arrVertex.reserve(mesh->vertices.size());
        for (const rt::MeshVertex& vertex : mesh->vertices)
            arrVertex.push_back(vertex.position);
    }
    arrVertexColor.assign(arrVertex.size(), glm::vec4(1.0f));

    rt::Node* glow = node->Find("Light PS");
    fakeLightPS = glow != nullptr ? glow->GetComponent<rt::ParticleSystem>() : nullptr;
    // Read before SetSignRed below, because SetVertexColor overwrites the start colour with the
    // tinted one.
    if (fakeLightPS != nullptr) glowAlpha = fakeLightPS->startColor.a;
    if (fakeLightPS == nullptr)
        rt::Log::Warning("KZTDBgTrafficSign.Create: \"" + node->Path() +
                         "\" has no child \"Light PS\" with a ParticleSystem; the lamp has no glow");
    // The marks have to exist before the first colour is set, or ShowMark would find no renderer
    // to switch.
    CreateMarks();
    SetSignRed();
}

void KZTDBgTrafficSign::CreateMarks() {
    auto stop = std::make_shared<rt::Mesh>("Traffic Mark Stop");
    TrafficSignAddRect(*stop, -0.42f, -0.17f, 0.42f, 0.17f);
    auto wait = std::make_shared<rt::Mesh>("Traffic Mark Wait");
    TrafficSignAddRect(*wait, -0.36f, -0.42f, -0.1f, 0.42f);
    TrafficSignAddRect(*wait, 0.1f, -0.42f, 0.36f, 0.42f);
    auto go = std::make_shared<rt::Mesh>("Traffic Mark Go");
    // A quad with its two right corners in one point: whichever way it is split, one half has no
    // area and the other is the triangle pointing right.
    const glm::vec3 triangle[4] = {{-0.3f, 0.44f, TrafficSignMarkZ},
                                   {0.42f, 0.0f, TrafficSignMarkZ},
                                   {0.42f, 0.0f, TrafficSignMarkZ},
                                   {-0.3f, -0.44f, TrafficSignMarkZ}};
    go->AddQuad(triangle, glm::vec2(0.0f), glm::vec2(1.0f), TrafficSignMarkColor);
    markMeshes[0] = stop;
    markMeshes[1] = wait;
    markMeshes[2] = go;
    // A child of the lamp's node, so the mark moves with the lamp; one renderer serves all three
    // shapes and ShowMark swaps its mesh.
    rt::Node* markNode = GetNode()->CreateChild("Colour Safe Mark");
    auto material = std::make_shared<rt::Material>();
    material->name = "Traffic Mark";
    material->lit = false;
    markRenderer = markNode->AddComponent<rt::MeshRenderer>(markMeshes[0], material);
    markRenderer->enabled = false;
}

// The option is read at each colour change, so switching it takes effect with the next one. Marks
// count from 1 and meshes from 0: go is mark 3 and markMeshes[2].
void KZTDBgTrafficSign::ShowMark(int mark) {
    markShown = AccessOptions::Current().ColourSafe() && mark >= 1 && mark <= 3 ? mark : 0;
    if (markRenderer == nullptr) return;
    markRenderer->enabled = markShown != 0;
    if (markShown != 0) markRenderer->mesh = markMeshes[markShown - 1];
}

// TurnOffSign leaves markShown as it was, so a dark lamp has to be ruled out first.
int KZTDBgTrafficSign::MarkShown() const {
    return IsLit() ? markShown : 0;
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
    // Otherwise a countdown still running would turn the red lamp yellow or dark in the middle of
    // the wave.
    StopRoutine("EnuStartYellow");
    SetSignRed();
}

void KZTDBgTrafficSign::SetSignGreen() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3GreenPos);
    SetVertexColor(green);
    ShowMark(3);
}

void KZTDBgTrafficSign::SetSignYellow() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3YellowPos);
    SetVertexColor(yellow);
    ShowMark(2);
}

void KZTDBgTrafficSign::SetSignRed() {
    if (renderer != nullptr) renderer->enabled = true;
    GetNode()->SetLocalPosition(vec3RedPos);
    SetVertexColor(red);
    ShowMark(1);
}

void KZTDBgTrafficSign::TurnOffSign() {
    if (renderer != nullptr) renderer->enabled = false;
    if (markRenderer != nullptr) markRenderer->enabled = false;
    // The glow goes out with the lamp: merely clearing a looping glow would bring it straight
    // back, shining where no lamp is lit.
    if (fakeLightPS != nullptr) fakeLightPS->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
}

void KZTDBgTrafficSign::SetVertexColor(const glm::vec4& color) {
    for (glm::vec4& vertexColor : arrVertexColor)
        vertexColor = color;
    if (mesh && mesh->vertices.size() == arrVertexColor.size()) {
        for (std::size_t i = 0; i < arrVertexColor.size(); ++i)
            mesh->vertices[i].color = arrVertexColor[i];
        mesh->version += 1;
    }
    if (fakeLightPS != nullptr) {
        // With colour-safe signals the glow is faint, so that it does not veil the lamp's mark.
        const float glow = AccessOptions::Current().ColourSafe() ? glowAlpha * 0.25f : glowAlpha;
        // Opacities multiply: an opaque colour with a glow of 0.4 gives 0.4, or 0.1 with
        // colour-safe signals.
        fakeLightPS->SetStartColor(glm::vec4(glm::vec3(color), color.a * glow));
        // Clearing removes particles still in the old colour; Play also restarts a glow that
        // TurnOffSign stopped.
        fakeLightPS->Clear();
        fakeLightPS->Play();
    }
}

bool KZTDBgTrafficSign::IsLit() const {
    return renderer != nullptr && renderer->enabled;
}

// Green holds for 2 s, then four steps of 0.25 s follow: yellow at 2.0, dark at 2.25, yellow at
// 2.5, dark at 2.75. The routine ends at 3.0 with the lamp dark, and it stays so until another
// call sets a colour.
rt::Routine KZTDBgTrafficSign::EnuStartYellow() {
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
