/*
 * Builds the street in code from flat-coloured quads: Build fills six MeshWriters through the
 * helpers, and Attach hangs each mesh on a child node of its own. x runs along the road, z across
 * it and y up, and the helpers mirror the two sides with a factor of -1 or 1. Variation comes from
 * Hash01 alone, so the same roadLength and buildingRows give the same street. The running index
 * feeds that hash, so adding or dropping places reshuffles what is built after them in the same
 * helper.
 */
#include "world/KZTDBgScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace {
// The street's palette: bright and friendly.
constexpr glm::vec4 GrassColor{0.55f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 FarGrassColor{0.49f, 0.76f, 0.40f, 1.0f};
constexpr glm::vec4 AsphaltColor{0.29f, 0.31f, 0.42f, 1.0f};
constexpr glm::vec4 LaneLineColor{0.96f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 CentreLineColor{1.0f, 0.79f, 0.22f, 1.0f};
constexpr glm::vec4 GutterColor{0.23f, 0.25f, 0.34f, 1.0f};
constexpr glm::vec4 KerbColor{0.86f, 0.87f, 0.90f, 1.0f};
constexpr glm::vec4 SidewalkColor{0.93f, 0.88f, 0.82f, 1.0f};
constexpr glm::vec4 SidewalkSeamColor{0.85f, 0.79f, 0.73f, 1.0f};
constexpr glm::vec4 TrunkColor{0.55f, 0.37f, 0.24f, 1.0f};
constexpr std::array<glm::vec4, 3> LeafColors{{
    {0.36f, 0.72f, 0.36f, 1.0f},
    {0.30f, 0.64f, 0.35f, 1.0f},
    {0.45f, 0.78f, 0.33f, 1.0f},
}};
constexpr std::array<glm::vec4, 3> FlowerColors{{
    {1.0f, 0.45f, 0.62f, 1.0f},
    {1.0f, 0.86f, 0.3f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
}};
constexpr glm::vec4 PostColor{0.38f, 0.41f, 0.51f, 1.0f};
constexpr glm::vec4 LampHeadColor{1.0f, 0.96f, 0.78f, 1.0f};
constexpr std::array<glm::vec4, 7> BuildingColors{{
    {1.00f, 0.71f, 0.65f, 1.0f},
    {0.99f, 0.84f, 0.81f, 1.0f},
    {0.66f, 0.85f, 0.86f, 1.0f},
    {0.95f, 0.96f, 0.93f, 1.0f},
    {1.00f, 0.84f, 0.65f, 1.0f},
    {0.74f, 0.70f, 1.00f, 1.0f},
    {0.79f, 0.93f, 0.75f, 1.0f},
}};
constexpr glm::vec4 WindowColor{0.80f, 0.89f, 0.97f, 1.0f};
constexpr glm::vec4 LitWindowColor{1.0f, 0.91f, 0.62f, 1.0f};

// Lane markings: dash length and the period they repeat at, line widths, all in world units.
constexpr float DashLength = 0.9f;
// With dashes of 0.9 this leaves gaps of 1.1.
constexpr float DashPeriod = 2.0f;
constexpr float LaneLineWidth = 0.07f;
// Measured from the boundary to the middle of each line: at a width of 0.07 the two lines keep a
// clear strip of 0.07 between them.
constexpr float CentreLineGap = 0.07f;
constexpr float EdgeLineInset = 0.12f;
// Heights above the ground that keep the layers apart.
constexpr float GroundY = -0.01f;
// The road and sidewalks lie at 0; markings in that same plane would flicker against them.
constexpr float MarkingY = 0.004f;
// Nothing tall stands this close to the crossing (x = 0), so the cube is never hidden.
constexpr float CrossingClearance = 1.6f;
// No trees on the near verge this close to the crossing: the home camera looks over it.
constexpr float NearSideOpenHalfWidth = 10.0f;

// A fixed pseudo-random number in [0, 1) for (index, salt): the same street every time.
float Hash01(int index, int salt) {
    // Unsigned arithmetic wraps by definition, so overflow here is harmless and repeatable. Each
    // use in the helpers has its own salt, so that a tree's position, size and turn do not vary
    // together.
    uint32_t h = static_cast<uint32_t>(index) * 0x9E3779B1u ^
                 (static_cast<uint32_t>(salt) + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
    // never rounds up to 1. Palette picks depend on this: the result times 3 or 7, cut to an
    // integer, stays at 2 or 6 at most.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// Appends flat-coloured shapes to one mesh (winding: clockwise seen from the front).
class MeshWriter {
public:
    explicit MeshWriter(const char* name) : mesh_(std::make_shared<rt::Mesh>(name)) {}
    // Shares ownership of the mesh, so it outlives the writer, which is a local of Build.
    rt::MeshPtr Mesh() const { return mesh_; }

    // A rectangle lying flat at height y, facing up.
    void Flat(float x0, float x1, float z0, float z1, float y, const glm::vec4& color) {
        // Expects x0 < x1 and z0 < z1. The corners then run clockwise seen from above; swapping
        // one pair of bounds would reverse them and turn the face downwards.
        const glm::vec3 corners[4] = {{x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {x0, y, z0}};
        mesh_->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f), color);
    }

    // A box standing on its base at `base`, turned by `yawDegrees` about the vertical; the top
    // may take its own colour.
    void Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color, float yawDegrees = 0.0f) {
        BoxTopped(base, size, color, color, yawDegrees);
    }
    void BoxTopped(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color,
                   const glm::vec4& topColor, float yawDegrees = 0.0f) {
        struct Side {
            glm::vec3 normal, up;
        };
        static constexpr std::array<Side, 5> sides{{
            {{-1, 0, 0}, {0, 1, 0}},
            {{0, 0, -1}, {0, 1, 0}},
            {{1, 0, 0}, {0, 1, 0}},
            {{0, 1, 0}, {0, 0, 1}},
            {{0, 0, 1}, {0, 1, 0}},
        }};  // the bottom is never seen
        const glm::vec3 half = size * 0.5f;
        // `base` is the middle of the bottom face, so the centre lies half the height above it.
        const glm::vec3 centre = base + glm::vec3(0.0f, half.y, 0.0f);
        const float yaw = glm::radians(yawDegrees);
        const float c = std::cos(yaw), s = std::sin(yaw);
        // Left-handed, y up: a positive yaw turns +z towards +x.
        auto turn = [&](const glm::vec3& p) { return glm::vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c); };
        for (const Side& side : sides) {
            // Points to the right for a viewer in front of the face: normal (0, 0, -1) with up (0,
            // 1, 0) gives (1, 0, 0). The corners below go top left, top right, bottom right,
            // bottom left, which keeps the winding clockwise on all five sides.
            const glm::vec3 right = glm::cross(side.normal, side.up);
            // Component-wise products pick the matching half extent. For size (2, 4, 6) the side
            // facing -z gets n = (0, 0, -3), r = (1, 0, 0) and u = (0, 2, 0).
            const glm::vec3 n = side.normal * half, r = right * half, u = side.up * half;
            // Only the offset from the centre is turned, so a box spins about its own vertical
            // axis wherever it stands.
            const glm::vec3 corners[4] = {centre + turn(n - r + u), centre + turn(n + r + u),
                                          centre + turn(n + r - u), centre + turn(n - r - u)};
            mesh_->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f),
                           side.normal.y > 0.0f ? topColor : color);
        }
    }

    // A window pane on the face of a box that looks along `normal` (one of ±x, ±z).
    void Pane(const glm::vec3& centre, const glm::vec3& normal, float width, float height,
              const glm::vec4& color) {
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Needs a horizontal unit normal: with a vertical one the cross product is zero and the
        // pane shrinks to a line.
        const glm::vec3 right = glm::cross(normal, up) * (width * 0.5f);
        const glm::vec3 u = up * (height * 0.5f);
        // Lifted 0.012 off the wall, as a pane in the wall's own plane would flicker with it.
        const glm::vec3 p = centre + normal * 0.012f;
        const glm::vec3 corners[4] = {p - right + u, p + right + u, p + right - u, p - right - u};
        mesh_->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f), color);
    }

private:
    rt::MeshPtr mesh_;
};

void Attach(rt::Node& parent, const char* name, const MeshWriter& writer) {
    rt::Node* node = parent.CreateChild(name);
    auto* renderer = node->AddComponent<rt::MeshRenderer>();
    renderer->mesh = writer.Mesh();
}

void BuildGround(MeshWriter& w, float halfLength) {
    // Near grass reaches 9 units out from the sidewalk and far grass 60 more. The bands meet
    // without overlapping, so they can share one height. On the negative side the bounds are
    // swapped as well as negated, to keep the smaller one first for Flat.
    const float far = KZTDBgScenery::SidewalkOuterZ + 9.0f;
    w.Flat(-halfLength, halfLength, KZTDBgScenery::SidewalkOuterZ, far, GroundY, GrassColor);
    w.Flat(-halfLength, halfLength, -far, -KZTDBgScenery::SidewalkOuterZ, GroundY, GrassColor);
    w.Flat(-halfLength, halfLength, far, far + 60.0f, GroundY, FarGrassColor);
    w.Flat(-halfLength, halfLength, -far - 60.0f, -far, GroundY, FarGrassColor);
}

void BuildRoad(MeshWriter& road, MeshWriter& lines, float halfLength) {
    const float edge = KZTDBgScenery::RoadHalfWidth;
    road.Flat(-halfLength, halfLength, -edge, edge, 0.0f, AsphaltColor);
    // Lane boundaries lie half-way between lane centres (lane i at z = i - 4). The one between
    // lane 3 and lane 4 parts the two directions: a solid double line; the others are dashed.
    for (int boundary = 0; boundary < 8; ++boundary) {
        // Boundary 0 gives z = -3.5, between lane 0 at -4 and lane 1 at -3; boundary 3 gives -0.5
        // and boundary 7 gives 3.5. The line between the directions is therefore half a unit off
        // the road's middle.
        const float z = static_cast<float>(boundary) - 3.5f;
        if (boundary == 3) {
            for (float side : {-1.0f, 1.0f}) {
                const float zc = z + side * CentreLineGap;
                lines.Flat(-halfLength, halfLength, zc - LaneLineWidth * 0.5f, zc + LaneLineWidth * 0.5f,
                           MarkingY, CentreLineColor);
            }
            continue;
        }
        // Neighbouring boundaries are offset by half a period, so the dashes stagger.
        const float shift = boundary % 2 == 0 ? 0.0f : DashPeriod * 0.5f;
        // Only whole dashes are laid, so none sticks out past the road's end. With halfLength 20,
        // even boundaries have dashes starting at -20, -18 and so on to 18, odd ones at -19 to 19.
        for (float x = -halfLength + shift; x + DashLength <= halfLength; x += DashPeriod)
            lines.Flat(x, x + DashLength, z - LaneLineWidth * 0.5f, z + LaneLineWidth * 0.5f, MarkingY,
                       LaneLineColor);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The line covers 0.085 to 0.155 inwards from the road's edge and the gutter the outermost
        // 0.06, so both can lie at MarkingY without touching.
        const float z = side * (edge - EdgeLineInset);
        lines.Flat(-halfLength, halfLength, z - LaneLineWidth * 0.5f, z + LaneLineWidth * 0.5f, MarkingY,
                   LaneLineColor);
        // A darker gutter along the kerb.
        const float g0 = side > 0 ? edge - 0.06f : -edge, g1 = side > 0 ? edge : -edge + 0.06f;
        lines.Flat(-halfLength, halfLength, g0, g1, MarkingY, GutterColor);
    }
}

void BuildSidewalks(MeshWriter& w, float halfLength) {
    const float edge = KZTDBgScenery::RoadHalfWidth;
    const float kerb = edge + KZTDBgScenery::KerbWidth;
    const float outer = KZTDBgScenery::SidewalkOuterZ;
    for (float side : {-1.0f, 1.0f}) {
        // For side -1 the mirrored bounds change places; min and max restore the growing order
        // that Flat needs to face up.
        const float k0 = std::min(side * edge, side * kerb), k1 = std::max(side * edge, side * kerb);
        w.Flat(-halfLength, halfLength, k0, k1, 0.0f, KerbColor);
        const float s0 = std::min(side * kerb, side * outer), s1 = std::max(side * kerb, side * outer);
        w.Flat(-halfLength, halfLength, s0, s1, 0.0f, SidewalkColor);
        // Paving seams: one along the middle, one across every unit.
        const float mid = side * (kerb + outer) * 0.5f;
        // This seam crosses the ones below at the same height, which does not show because they
        // share one colour.
        w.Flat(-halfLength, halfLength, mid - 0.02f, mid + 0.02f, MarkingY, SidewalkSeamColor);
        for (float x = -halfLength + 0.5f; x < halfLength; x += 1.0f)
            w.Flat(x - 0.02f, x + 0.02f, s0, s1, MarkingY, SidewalkSeamColor);
    }
}

// Stacks two crowns on a trunk, each part sunk a little into the one below so no gap shows: at
// scale 1 the trunk ends at 0.55 and the lower crown spans 0.45 to 1.05, while the upper one
// starts at 1.0. Sizes and offsets all take the same scale, so the overlap holds for any tree.
void BuildTree(MeshWriter& w, const glm::vec3& base, float scale, int index) {
    const glm::vec4& leaf = LeafColors[static_cast<std::size_t>(index) % LeafColors.size()];
    // The cap at 1 also holds alpha, which the factor would otherwise raise to 1.12.
    const glm::vec4 light = glm::min(leaf * 1.12f, glm::vec4(1.0f));
    w.Box(base, glm::vec3(0.16f, 0.55f, 0.16f) * scale, TrunkColor);
    // A quarter turn covers all the looks of a crown, since its footprint is square.
    const float yaw = Hash01(index, 7) * 90.0f;
    w.BoxTopped(base + glm::vec3(0.0f, 0.45f * scale, 0.0f), glm::vec3(0.85f, 0.6f, 0.85f) * scale, leaf,
                light, yaw);
    w.BoxTopped(base + glm::vec3(0.0f, 1.0f * scale, 0.0f), glm::vec3(0.55f, 0.45f, 0.55f) * scale, leaf,
                light, yaw + 45.0f);
}

void BuildDressing(MeshWriter& w, float halfLength) {
    // Trees along the verges, a second, sparser line further back, bushes in between.
    int index = 0;
    for (float side : {-1.0f, 1.0f})
        for (int line = 0; line < 2; ++line) {
            const float spacing = line == 0 ? 3.2f : 4.6f;
            // index moves on even where no tree is planted, so a change to the open stretch leaves
            // the rest of the street as it was.
            for (float x = -halfLength + 1.0f; x < halfLength - 1.0f; x += spacing, ++index) {
                // Moves a place by at most a quarter of the spacing either way, so neighbours in a
                // line keep their order and at least half a spacing: with 3.2 the shift is up to
                // 0.8 and the distance at least 1.6.
                const float jitterX = (Hash01(index, 1) - 0.5f) * spacing * 0.5f;
                // The near side in front of the home camera stays open: bushes only.
                const bool open = side < 0.0f && std::abs(x + jitterX) < NearSideOpenHalfWidth;
                const float z = side * (7.5f + line * 2.3f + Hash01(index, 2) * 0.7f);
                const float scale = 0.85f + Hash01(index, 3) * 0.5f + line * 0.2f;
                if (!open) BuildTree(w, {x + jitterX, 0.0f, z}, scale, index);
                // Tested apart from the tree, so the open stretch gets bushes too. A bush sits
                // half a spacing further along, between two trees, and 0.6 nearer the road.
                if (Hash01(index, 4) < 0.45f) {
                    const glm::vec4& leaf =
                        LeafColors[static_cast<std::size_t>(index + 1) % LeafColors.size()];
                    w.Box({x + jitterX + spacing * 0.5f, 0.0f, z - side * 0.6f}, {0.45f, 0.3f, 0.4f}, leaf,
                          Hash01(index, 5) * 60.0f);
                }
            }
        }
    // Low hedges and flower clumps along both verges, just behind the sidewalks.
    for (float side : {-1.0f, 1.0f})
        for (float x = -halfLength + 0.8f; x < halfLength - 0.8f; x += 2.2f, ++index) {
            // Shifts of up to 0.6 on places 2.2 apart, so the middles of neighbours stay at least
            // 1.0 from each other.
            const float bx = x + (Hash01(index, 20) - 0.5f) * 1.2f;
            const float bz = side * (KZTDBgScenery::SidewalkOuterZ + 0.45f + Hash01(index, 21) * 0.5f);
            // The hash splits the places: below 0.55 a hedge, otherwise a clump of four flowers.
            if (Hash01(index, 22) < 0.55f) {
                const glm::vec4& leaf = LeafColors[static_cast<std::size_t>(index) % LeafColors.size()];
                const float h = 0.22f + Hash01(index, 23) * 0.18f;
                w.BoxTopped({bx, 0.0f, bz}, {0.5f + Hash01(index, 24) * 0.3f, h, 0.42f}, leaf,
                            glm::min(leaf * 1.12f, glm::vec4(1.0f)), Hash01(index, 25) * 40.0f - 20.0f);
            } else {
                const glm::vec4& petal = FlowerColors[static_cast<std::size_t>(Hash01(index, 26) * 3.0f) % 3];
                for (int f = 0; f < 4; ++f) {
                    // Four numbers per clump give each flower its own position: index 50 uses 200
                    // to 203, and 51 goes on from 204.
                    const float fx = bx + (Hash01(index * 4 + f, 27) - 0.5f) * 0.6f;
                    const float fz = bz + (Hash01(index * 4 + f, 28) - 0.5f) * 0.4f;
                    w.Box({fx, 0.0f, fz}, {0.03f, 0.12f, 0.03f}, LeafColors[1]);
                    // Rests on the stem's top at 0.12.
                    w.Box({fx, 0.12f, fz}, {0.11f, 0.07f, 0.11f}, petal, 45.0f);
                }
            }
        }
    // Lamp posts on the outer edge of both sidewalks, their arms over the kerb.
    for (float side : {-1.0f, 1.0f})
        for (float x = 10.0f; x < halfLength; x += 10.0f)
            for (float sx : {-1.0f, 1.0f}) {
                const float px = sx * x, pz = side * (KZTDBgScenery::SidewalkOuterZ - 0.35f);
                if (std::abs(px) < CrossingClearance) continue;
                w.Box({px, 0.0f, pz}, {0.22f, 0.12f, 0.22f}, PostColor);
                w.Box({px, 0.0f, pz}, {0.09f, 2.6f, 0.09f}, PostColor);
                // Centred 0.35 towards the road and 0.7 long, the arm starts at the post's axis.
                // Its underside at 2.52 meets the top of the head below, which spans 2.42 to 2.52.
                w.Box({px, 2.52f, pz - side * 0.35f}, {0.07f, 0.07f, 0.7f}, PostColor);
                w.BoxTopped({px, 2.42f, pz - side * 0.72f}, {0.2f, 0.1f, 0.3f}, LampHeadColor, PostColor);
            }
}

void BuildBuildings(MeshWriter& w, float halfLength, int rows) {
    int index = 100;
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < rows; ++row) {
            // Fronts lie at 15, 21, 27 and 33. Buildings are less than 5 deep, so more than a unit
            // stays free before the next row.
            const float front = 15.0f + static_cast<float>(row) * 6.0f;
            // The hash takes the row and not the side, so a row starts at the same x on both
            // sides; the running index then makes the two differ.
            float x = -halfLength + Hash01(row, 11) * 2.0f;
            // Limits where a building starts, not where it ends: being up to 5.4 wide, the last
            // one can reach about 3.4 past halfLength.
            while (x < halfLength - 2.0f) {
                const float width = 2.6f + Hash01(index, 12) * 2.8f;
                const float depth = 3.0f + Hash01(index, 13) * 2.0f;
                // Each row back adds 1.8, so the skyline tends to rise: 1.8 to 5.2 in the first
                // row, 3.6 to 7.0 in the second.
                const float height = 1.8f + Hash01(index, 14) * 3.4f + static_cast<float>(row) * 1.8f;
                const glm::vec4& wall =
                    BuildingColors[static_cast<std::size_t>(Hash01(index, 15) * 7.0f) % 7];
                const glm::vec4 roof = wall * glm::vec4(0.86f, 0.86f, 0.88f, 1.0f);
                const float cx = x + width * 0.5f;
                const float cz = side * (front + depth * 0.5f);
                w.BoxTopped({cx, 0.0f, cz}, {width, height, depth}, wall, roof);
                // A parapet on the roof.
                w.Box({cx, height, cz}, {width * 0.6f, 0.25f, depth * 0.6f}, roof);
                // Windows on the face towards the road and on both ends.
                const glm::vec3 facing(0.0f, 0.0f, -side);
                // A height of 4.5 gives 3.9 / 1.1, cut to 3 floors, with panes centred at 0.9, 2.0
                // and 3.1. Cutting down leaves at least half a unit of wall above the top pane.
                const int floors = std::max(1, static_cast<int>((height - 0.6f) / 1.1f));
                // One window per whole unit of width: 3.7 gives three, each centred in a share of
                // about 1.23. A share is never under 1, so panes 0.48 wide cannot meet.
                const int columns = std::max(1, static_cast<int>(width / 1.0f));
                for (int f = 0; f < floors; ++f) {
                    const float y = 0.9f + static_cast<float>(f) * 1.1f;
                    for (int col = 0; col < columns; ++col) {
                        const float wx =
                            x + (static_cast<float>(col) + 0.5f) * width / static_cast<float>(columns);
                        // A front has at most five columns, fewer than the step of 7 between
                        // floors, so no two of its windows share a number. A bit over a fifth come
                        // out lit.
                        const bool lit = Hash01(index * 31 + f * 7 + col, 16) < 0.22f;
                        // The centre's z works out to side * front, the face nearest the road.
                        w.Pane({wx, y, cz - side * depth * 0.5f}, facing, 0.48f, 0.6f,
                               lit ? LitWindowColor : WindowColor);
                    }
                    for (float end : {-1.0f, 1.0f})
                        w.Pane({cx + end * width * 0.5f, y, cz}, {end, 0.0f, 0.0f}, 0.8f, 0.6f, WindowColor);
                }
                // Leaves 0.7 to 1.9 between neighbours, so the panes on the end walls are not
                // buried in the next building.
                x += width + 0.7f + Hash01(index, 17) * 1.2f;
                ++index;
            }
        }
}
}  // namespace

void KZTDBgScenery::Build() {
    // A second run would add another set of child nodes. Without a node it returns before built_
    // is set, so a later call can still build.
    if (built_ || GetNode() == nullptr) return;
    built_ = true;
    // A roadLength under 10 counts as 10, so halfLength is at least 5. Lamp posts begin at x = 10
    // and so need a road longer than 20.
    const float halfLength = std::max(roadLength, 10.0f) * 0.5f;
    rt::Node& node = *GetNode();

    MeshWriter ground("Scenery Ground"), road("Scenery Road"), lines("Scenery Markings");
    MeshWriter sidewalks("Scenery Sidewalks"), dressing("Scenery Dressing"), buildings("Scenery Buildings");
    // Reaches 30 units past both ends of the road, which keeps grass under buildings that stick
    // out beyond it.
    BuildGround(ground, halfLength + 30.0f);
    BuildRoad(road, lines, halfLength);
    BuildSidewalks(sidewalks, halfLength);
    BuildDressing(dressing, halfLength);
    // With 0 rows the "Buildings" child is still attached, holding an empty mesh.
    BuildBuildings(buildings, halfLength, std::clamp(buildingRows, 0, 4));

    Attach(node, "Ground", ground);
    Attach(node, "Road", road);
    Attach(node, "Markings", lines);
    Attach(node, "Sidewalks", sidewalks);
    Attach(node, "Dressing", dressing);
    Attach(node, "Buildings", buildings);
}
