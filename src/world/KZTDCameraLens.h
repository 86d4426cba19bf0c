#pragma once
// How wide the main camera sees, fitted to the game view's shape and to where the camera stands.
//
// The scene gives the vertical field of view for a phone of 16:9. A taller view keeps that
// view's horizontal field (its vertical field grows): a taller window shows more above and below,
// never less across, so the cube at the start kerb stays where a 16:9 phone shows it. On top of
// that, the lens opens further wherever the cube resting on either kerb would come closer than
// EdgeMargin to an edge of the view: the pose for traffic from both sides puts the start kerb at
// the right edge of every phone shape, and the poses are fitted by a table, not by what they show.
// Views squarer than 16:9 see more across with the scene's field and keep it.
#include <glm/glm.hpp>

class KZTDCameraLens {
public:
    // Height / width of the view the scene's field of view is chosen for.
    static constexpr float ReferenceRatio = 16.0f / 9.0f;
    // How far inside each edge the resting cube stays, as a fraction of the view's half width
    // (half height): 0.06 is 3 % of the view's width at each side.
    static constexpr float EdgeMargin = 0.06f;
    // However the camera stands, the lens opens no wider than this (vertical, degrees).
    static constexpr float MaxFieldOfView = 120.0f;
    // The cube is one unit large and rests at x = 0 on the kerbs either side of the road.
    static constexpr float KerbZ = 5.0f;
    static constexpr float CubeSize = 1.0f;

    // The vertical field of view (degrees) that keeps a 16:9 view's horizontal field on a view
    // `heightToWidth` tall, for a scene field of `sceneFieldOfView` degrees.
    static float KeepAcross(float sceneFieldOfView, float heightToWidth);

    // The vertical field of view (degrees) for a camera at `position` turned by `rotation` (world
    // from camera; the camera looks along its +z) on a view `heightToWidth` tall: KeepAcross,
    // opened as far as the resting cube on both kerbs needs to stay inside the margins.
    static float FieldOfViewFor(float sceneFieldOfView, float heightToWidth, const glm::mat3& rotation,
                                const glm::vec3& position);
};
