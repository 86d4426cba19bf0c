#pragma once
// The game's few mesh shapes, all centred on the origin.
//
// The cube has two UV layouts:
//   EverySide    each of the six sides shows the whole texture (patterns).
//   WholePicture one picture is spread over the whole cube, as a grid of 3 x 2 cells (faces,
//                flags). Cells by column, left to right, top row first:
//                  top row:    left (-x)   front (-z)  right (+x)
//                  bottom row: top (+y)    back (+z)   bottom (-y)
// On every side the picture stands upright seen from outside: the four walls with their top
// edge up (+y); the top with its top edge towards +z (away from a camera at the start kerb),
// the bottom with its top edge towards -z. "Front" is the side facing -z, the one a camera
// behind the start kerb sees.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace rt {

enum class CubeUvLayout { EverySide, WholePicture };

// Built-in shapes a scene file may name.
enum class MeshShape {
    None = -1,
    Cube = 0,
    FaceCube = 1,
    Quad = 2,
    Plane = 3,
    Cylinder = 4,
    Wedge = 5,
    End = 6
};

class MeshBuilder {
public:
    // A unit cube (-0.5 to 0.5 on each axis).
    static MeshPtr Cube(CubeUvLayout layout);
    // A box of the given size in one vertex colour; every side shows the whole texture.
    static MeshPtr Box(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
    // A unit square in the x-y plane, its front facing -z.
    static MeshPtr Quad();
    // A flat rectangle in the x-z plane, its front facing up (+y); the texture repeats
    // `uvRepeat` times over it (set the texture's `repeat` for more than once).
    static MeshPtr Plane(float width, float depth, glm::vec2 uvRepeat = glm::vec2(1.0f));
    // A round prism of diameter 1 whose axis runs along z (-0.5 to 0.5): a wheel on its axle
    // across a car, or a coin facing the camera. `sides` (at least 3) flat facets round it.
    static MeshPtr Cylinder(int sides = 12);
    // A ramp in the unit cube: the bottom (-y) and the back wall (+x) are whole sides, the top
    // slopes from the bottom's -x edge up to the back wall's top edge; the two ends (-z, +z) are
    // triangles. A windscreen or a sloping bonnet, turned as needed.
    static MeshPtr Wedge();

    // One shared mesh per built-in shape (Cube: every side; FaceCube: whole picture; Quad;
    // Plane: 1 x 1; Cylinder: 12 sides; Wedge). Null for None.
    static MeshPtr Shared(MeshShape shape);

    // The UV rectangle of one cube side in the whole-picture layout; side index: 0 left (-x),
    // 1 front (-z), 2 right (+x), 3 top (+y), 4 back (+z), 5 bottom (-y).
    static void WholePictureCell(int side, glm::vec2& uvMin, glm::vec2& uvMax);
};

}  // namespace rt
