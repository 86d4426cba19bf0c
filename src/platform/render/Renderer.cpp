/*
 * Draws a node tree and the 2D overlays with OpenGL 3.3, into the window or an off-screen target,
 * and reads the pixels back. Each entry point resets the statistics and deletes queued GL objects;
 * DrawScene then walks the tree once into per-frame lists and draws them as opaque meshes,
 * shadows, transparent meshes and particles. Textures and meshes are uploaded when first drawn and
 * again when their version changes, with the GL names cached in the objects themselves. The GL
 * context must be current for all of this, the destructor included. The passes share GL state, so
 * their order matters.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlays.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {

// Room made up front in the per-frame lists (they grow if a scene needs more).
constexpr size_t kReservedDrawItems = 1024;
// Also the smallest size, in billboards, that DrawBillboards gives the GPU buffer.
constexpr size_t kReservedBillboards = 2048;
// Counted in quads, not vertices or floats; DrawOverlays also uses it as the smallest GPU buffer
// size.
constexpr size_t kReservedOverlayQuads = 2048;
// Shadows lie a hair above the ground and are pulled towards the camera in depth, so they never
// flicker against the road they darken.
constexpr float kShadowLift = 0.002f;

// The attribute locations must match the pointers set in UploadMesh. There is no normal among
// them: the fragment shader works it out from vWorld.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// The face normal comes from the screen-space slopes of the world position: constant over a
// triangle, so every face is flat. The world is left-handed and the view flips z, so the cross
// product of the x and y slopes points into the surface; dFdy x dFdx points out of it.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
uniform vec3 uTowardsLight;
uniform float uLit;
out vec4 oColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uColor;
    vec3 normal = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    vec3 light = uAmbient + uLightColor * max(dot(normal, uTowardsLight), 0.0);
    oColor = vec4(base.rgb * mix(vec3(1.0), light, uLit), base.a);
}
)";

// The corners run from -1 to 1 on both axes, so each axis vector is half the width of the quad.
// The same corner goes on as vLocal, which makes length 1 the rim of the blob and leaves the
// quad's corners, at about 1.41, fully faded.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec3 uCentre;
uniform vec3 uAxisX;
uniform vec3 uAxisZ;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    vec3 world = uCentre + uAxisX * aCorner.x + uAxisZ * aCorner.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Must match BlobShadow::Strength.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform vec4 uTint;
uniform float uOpacity;
uniform float uSoftness;
out vec4 oColor;
void main() {
    float r = length(vLocal);
    float soft = clamp(uSoftness, 0.001, 1.0);
    float fade = 1.0 - smoothstep(1.0 - soft, 1.0, r);
    float strength = fade * uOpacity * uTint.a;
    oColor = vec4(mix(vec3(1.0), uTint.rgb, strength), 1.0);
}
)";

// No corner is stored: the bits of gl_VertexID give it. Vertices 0, 1, 2, 3 become (-1,-1),
// (1,-1), (-1,1), (1,1), the order a triangle strip needs. Half the size is applied to each side,
// so aSize is the full width: size 2 reaches 1 unit either way from the centre.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform vec3 uRight;
uniform vec3 uUp;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vLocal = corner;
    vColor = aColor;
    vec3 world = aCentre + (uRight * corner.x + uUp * corner.y) * (aSize * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 oColor;
void main() {
    float fade = 1.0 - smoothstep(0.55, 1.0, length(vLocal));
    if (fade <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Maps pixels counted from the top left to clip space, where y points up. In an 800 x 600
// framebuffer (0,0) becomes (-1,1), (400,300) becomes (0,0) and (800,600) becomes (1,-1). The
// shift is added first, still in pixels.
constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFramebufferSize;
uniform vec2 uShift;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 p = aPosition + uShift;
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(p.x / uFramebufferSize.x * 2.0 - 1.0, 1.0 - p.y / uFramebufferSize.y * 2.0, 0.0, 1.0);
}
)";

// A quad without a texture samples the white pixel, so its own colour comes through unchanged.
constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

// The attribute pointers in Init and the array built in DrawOverlays both rely on this layout;
// change all three together.
constexpr int kOverlayFloatsPerVertex = 8;  // position 2, uv 2, colour 4

// Like the helpers below, this writes to the program in use, so call Use() on the same shader
// first.
void SetMatrix(const GlShader& shader, const char* name, const glm::mat4& m) {
    // glm stores columns one after another, as GL expects, hence no transpose.
    glUniformMatrix4fv(shader.Uniform(name), 1, GL_FALSE, &m[0][0]);
}
void SetVec3(const GlShader& shader, const char* name, const glm::vec3& v) {
    glUniform3f(shader.Uniform(name), v.x, v.y, v.z);
}
void SetVec4(const GlShader& shader, const char* name, const glm::vec4& v) {
    glUniform4f(shader.Uniform(name), v.x, v.y, v.z, v.w);
}

// Premultiplied-free alpha blending that keeps the target opaque (screenshots stay opaque).
void BlendAlpha() {
    glEnable(GL_BLEND);
    // With source alpha 0.25 over an opaque target, the colour is a quarter source and three
    // quarters target, while alpha is 0.25 * 1 + 1 * 0.75 = 1. Using GL_SRC_ALPHA for the alpha
    // channel as well would give 0.8125 and let the target turn see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Compared exactly: the smallest difference between two rectangles starts a new draw call.
bool SameClip(const Quad2D& a, const Quad2D& b) {
    return a.clipMin == b.clipMin && a.clipMax == b.clipMax;
}
// A rectangle with no area means "not clipped", not "clip everything away".
bool HasClip(const Quad2D& q) {
    return q.clipMax.x > q.clipMin.x && q.clipMax.y > q.clipMin.y;
}

}  // namespace

// Construction cannot report failure, so the GL work sits in Init. If that fails, the half-made
// renderer is destroyed here and the caller gets null, with the reason in why.
std::unique_ptr<Renderer> Renderer::Create(uint64_t context, std::string& why) {
    std::unique_ptr<Renderer> renderer(new Renderer(context));
    if (!renderer->Init(why)) return nullptr;
    return renderer;
}

bool Renderer::Init(std::string& why) {
    // epoxy gives the version as major * 10 + minor: 3.3 is 33, and a driver at 21 is reported as
    // "2.1".
    if (epoxy_gl_version() < 33) {
        why = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // The chain stops at the first shader that fails, so later ones are not built and cannot
    // overwrite why.
    if (!meshShader_.Build("mesh", kMeshVertex, kMeshFragment, why) ||
        !shadowShader_.Build("shadow", kShadowVertex, kShadowFragment, why) ||
        !particleShader_.Build("particle", kParticleVertex, kParticleFragment, why) ||
        !overlayShader_.Build("overlay", kOverlayVertex, kOverlayFragment, why))
        return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    // One white pixel stands in wherever there is no usable texture. It multiplies by 1, so one
    // shader serves textured and plain surfaces alike.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Corners in triangle strip order, matching aCorner in the shadow shader.
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &particleArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    constexpr GLsizei stride = sizeof(Billboard);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, position)));
    // A divisor of 1 moves an attribute on once per instance instead of once per vertex, so all
    // four corners of a particle see the same centre, size and colour.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, size)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, color)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &overlayArray_);
    glGenBuffers(1, &overlayBuffer_);
    glGenBuffers(1, &overlayIndexBuffer_);
    glBindVertexArray(overlayArray_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // The element buffer binding is recorded in the bound vertex array, so it has to be made while
    // overlayArray_ is bound. DrawOverlays then gets it back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer_);
    constexpr GLsizei overlayStride = kOverlayFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    // Unbound so that a later element buffer binding cannot change the overlay array by accident.
    glBindVertexArray(0);

    opaque_.reserve(kReservedDrawItems);
    transparent_.reserve(kReservedDrawItems);
    shadows_.reserve(kReservedDrawItems);
    billboards_.reserve(kReservedBillboards);
    // Four vertices of 8 floats per quad: 2048 * 4 * 8 = 65536 floats.
    overlayVertices_.reserve(kReservedOverlayQuads * 4 * kOverlayFloatsPerVertex);
    released_.reserve(64);
    // GL keeps an error until it is asked for, so one check here covers all the calls above, and
    // also an error left pending in the context from before Init.
    if (glGetError() != GL_NO_ERROR) {
        why = "the GL driver reported an error while the renderer was set up";
        return false;
    }
    return true;
}

// The capture target is released before the queue is emptied, so whatever it puts there for this
// context is deleted in the same pass.
Renderer::~Renderer() {
    captureTarget_.ReleaseGpu();
    FreeReleased();
    const GLuint textures[] = {whiteTexture_};
    glDeleteTextures(1, textures);
    const GLuint arrays[] = {quadArray_, particleArray_, overlayArray_};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {quadBuffer_, particleBuffer_, overlayBuffer_, overlayIndexBuffer_};
    glDeleteBuffers(4, buffers);
}

// Takes the entries queued for this context and deletes them by kind. Names from other contexts
// are not asked for, since the same number there can be a different object.
void Renderer::FreeReleased() {
    GpuReleaseQueue::Take(context_, released_);
    for (const GpuReleaseQueue::Entry& e : released_) {
        const GLuint name = e.name;
        switch (e.kind) {
            case GpuObject::Texture:
                glDeleteTextures(1, &name);
                break;
            case GpuObject::Buffer:
                glDeleteBuffers(1, &name);
                break;
            case GpuObject::VertexArray:
                glDeleteVertexArrays(1, &name);
                break;
            case GpuObject::Framebuffer:
                glDeleteFramebuffers(1, &name);
                break;
            case GpuObject::Renderbuffer:
                glDeleteRenderbuffers(1, &name);
                break;
        }
    }
    // Clearing keeps the vector's memory for the next call.
    released_.clear();
}

// Gives the GL name to draw with, creating and uploading the texture when needed. A null, empty,
// wrongly sized or too large picture gives the white pixel instead, so callers need no check. It
// can change the texture bound to the active unit, so bind the result afterwards, as the draw
// methods do.
uint32_t Renderer::TextureName(const Texture* constTexture) {
    if (!constTexture) return whiteTexture_;
    // The GPU fields are the renderer's cache, not part of the picture.
    auto* texture = const_cast<Texture*>(constTexture);
    const Image& image = texture->image;
    // Four bytes per pixel: a 64 x 32 picture must hold exactly 8192. With fewer, glTexImage2D
    // would read past the end of the vector. The cast makes the product size_t, so it cannot
    // overflow an int.
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return whiteTexture_;
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        // One message per renderer, whichever texture comes first; otherwise it would be logged
        // every frame.
        if (!warnedTextureSize_)
            Log::Error("texture \"" + texture->name + "\" is " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " pixels; this GPU takes at most " +
                       std::to_string(maxTextureSize_) + " a side, so it is drawn white");
        warnedTextureSize_ = true;
        return whiteTexture_;
    }
    // The cached name counts only in this context and for this very object. If a Texture is copied
    // along with its cache fields, gpuSelf still points at the original, so the copy gets a name
    // of its own and the two do not overwrite each other's picture.
    if (texture->gpuId == 0 || texture->gpuContext != context_ || texture->gpuSelf != texture) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->gpuId = name;
        texture->gpuContext = context_;
        texture->gpuSelf = texture;
        // 0 stands for "nothing uploaded yet", so the picture's own version has to be something
        // else for the upload below to happen.
        texture->gpuVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture->gpuId);
    // Filter and wrap mode are set only in this branch. Changing nearestFilter or repeat on an
    // uploaded texture therefore shows only once its version changes as well.
    if (texture->gpuVersion != texture->version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        // Neither filter uses mipmaps, as only level 0 is uploaded.
        const GLint filter = texture->nearestFilter ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture->gpuVersion = texture->version;
    }
    return texture->gpuId;
}

// Makes the GPU copy match the mesh and leaves its vertex array bound. Buffers are created once
// per context and refilled only when the version differs, so code that edits vertices or indices
// must change the version too.
void Renderer::UploadMesh(Mesh& mesh) {
    if (mesh.gpu.context != context_) {
        mesh.gpu = Mesh::Gpu();
        mesh.gpu.context = context_;
        glGenVertexArrays(1, &mesh.gpu.vertexArray);
        glGenBuffers(1, &mesh.gpu.vertexBuffer);
        glGenBuffers(1, &mesh.gpu.indexBuffer);
        glBindVertexArray(mesh.gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpu.indexBuffer);
        constexpr GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    } else {
        // This also brings back the mesh's own index buffer, which the GL_ELEMENT_ARRAY_BUFFER
        // upload below writes to.
        glBindVertexArray(mesh.gpu.vertexArray);
    }
    if (mesh.gpu.version != mesh.version) {
        // Indices past the end of the vertices would read outside the buffer: such a mesh draws nothing.
        const auto vertexCount = static_cast<uint32_t>(mesh.vertices.size());
        // Every index is checked, but only on upload, so an unchanged mesh costs nothing per
        // frame. An empty index list passes and ends with a count of 0.
        const bool valid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                       [vertexCount](uint32_t i) { return i < vertexCount; });
        if (!valid)
            Log::Error("mesh \"" + mesh.name + "\" has indices past its " + std::to_string(vertexCount) +
                       " vertices; it is not drawn");
        // Unlike the index buffer, this binding is not part of the vertex array and has to be made
        // each time.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Rounds down to whole triangles: 8 indices give 8 / 3 * 3 = 6. An invalid mesh gets 0,
        // which DrawMeshes skips.
        mesh.gpu.indexCount = valid ? static_cast<int>(mesh.indices.size() / 3 * 3) : 0;
        // Recorded for an invalid mesh too, so its error is logged once per version and not once
        // per frame.
        mesh.gpu.version = mesh.version;
    }
}

// Walks the tree depth first and sorts what it finds into the per-frame lists, which DrawScene
// must have cleared. The lists hold raw pointers into the scene, so the tree must not change until
// the draw is over.
void Renderer::Collect(Node& node) {
    // An inactive node hides its whole subtree, since its children are not visited either.
    if (!node.ActiveSelf()) return;
    for (const auto& component : node.Components()) {
        Component* c = component.get();
        if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(c)) {
            if (!meshRenderer->enabled) continue;
            const Mesh* mesh = meshRenderer->DrawnMesh();
            if (!mesh || mesh->indices.empty()) continue;
            const Material* material = meshRenderer->sharedMaterial.get();
            // The const_cast is for UploadMesh, which writes the GPU cache inside the mesh. The
            // depth stays 0 here and is filled in later for transparent items only.
            DrawItem item{meshRenderer, const_cast<Mesh*>(mesh), material, node.WorldMatrix(), 0.0f};
            (material && material->transparent ? transparent_ : opaque_).push_back(item);
        } else if (auto* shadow = dynamic_cast<BlobShadow*>(c)) {
            if (shadow->Visible()) shadows_.push_back(shadow);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            // Particles of all systems are copied into one list, so a single instanced draw covers
            // them.
            for (const Particle& p : particles->Particles())
                billboards_.push_back({p.position, p.size, p.color});
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            // One light is used: the first enabled one in tree order. Later ones are ignored, so
            // moving nodes around can change which light counts.
            if (light->enabled && !light_) light_ = light;
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i));
}

// Draws into the framebuffer that is bound by the caller. x and y are GL coordinates, counted from
// the bottom left. With a null camera the area is just cleared to black.
void Renderer::DrawScene(Node& root, const Camera* camera, int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the view
    // and leaves the bars around it alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear skips the depth buffer while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (!camera) return;

    // The lists are emptied but keep their memory, so a steady scene allocates nothing here.
    opaque_.clear();
    transparent_.clear();
    shadows_.clear();
    billboards_.clear();
    light_ = nullptr;
    Collect(root);

    // A positive aspect on the camera overrides the view's own: at 0, a 1280 x 720 view gives
    // about 1.78.
    const float aspect =
        camera->aspect > 0.0f ? camera->aspect : static_cast<float>(width) / static_cast<float>(height);
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(opaque_, viewProjection);

    // Shadows multiply what is already in the target, so the opaque meshes must come first.
    // Transparent meshes come later and are not darkened by them.
    DrawShadows(viewProjection);

    // Column 3 of the model matrix is the object's position. The view looks along negative z, so
    // the sign is turned to make depth grow with distance.
    for (DrawItem& item : transparent_)
        item.depth = -(view * item.model[3]).z;
    // Farthest first, as blending needs: an object at view z -12 has depth 12 and is drawn before
    // one at -3 with depth 3. Only origins are compared, so large or crossing objects can still
    // blend in the wrong order.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    BlendAlpha();
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so they cannot cut out particles or surfaces drawn after them.
    glDepthMask(GL_FALSE);
    DrawMeshes(transparent_, viewProjection);

    DrawBillboards(*camera, viewProjection);

    // Puts the state back for what follows. The overlays are drawn without depth or culling, and
    // DrawMeshes may have left either winding set.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

// Serves both the opaque and the transparent pass; blending, depth writes and culling are the
// caller's to set. Items are drawn in the order given, which the transparent pass depends on.
void Renderer::DrawMeshes(const std::vector<DrawItem>& items, const glm::mat4& viewProjection) {
    if (items.empty()) return;
    meshShader_.Use();
    SetMatrix(meshShader_, "uViewProjection", viewProjection);
    const glm::vec4 ambient = RenderSettings::Current().ambientLight;
    SetVec3(meshShader_, "uAmbient", glm::vec3(ambient));
    // Without a light its colour stays black, so the direction has no effect and lit surfaces show
    // ambient light only.
    glm::vec3 lightColor(0.0f), towardsLight(0.0f, 1.0f, 0.0f);
    if (light_) {
        lightColor = glm::vec3(light_->color) * light_->intensity;
        // The shader wants the direction from the surface to the light, the reverse of the light's
        // own.
        towardsLight = -light_->Direction();
    }
    SetVec3(meshShader_, "uLightColor", lightColor);
    SetVec3(meshShader_, "uTowardsLight", towardsLight);
    glUniform1i(meshShader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Looked up once, as these change with every item.
    const int modelLocation = meshShader_.Uniform("uModel");
    const int colorLocation = meshShader_.Uniform("uColor");
    const int litLocation = meshShader_.Uniform("uLit");
    for (const DrawItem& item : items) {
        UploadMesh(*item.mesh);
        if (item.mesh->gpu.indexCount == 0) continue;
        const Material* material = item.material;
        glBindTexture(GL_TEXTURE_2D, TextureName(material ? material->texture.get() : nullptr));
        // The two colours multiply, and the shader multiplies in the vertex and texture colours as
        // well: 0.5 in the material and 0.5 in the renderer leave 0.25.
        const glm::vec4 color = (material ? material->color : glm::vec4(1.0f)) * item.renderer->color;
        glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
        // No material means lit, white and untextured.
        glUniform1f(litLocation, (!material || material->lit) ? 1.0f : 0.0f);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, &item.model[0][0]);
        // A mirrored object (negative scale) turns its faces inside out.
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(item.mesh->gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, item.mesh->gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.meshes += 1;
        stats_.drawCalls += 1;
    }
    glBindVertexArray(0);
}

// Expects the depth test to be on, and leaves blending off, culling on and depth writes on when it
// has drawn something. The transparent pass needs that culling.
void Renderer::DrawShadows(const glm::mat4& viewProjection) {
    if (shadows_.empty()) return;
    shadowShader_.Use();
    SetMatrix(shadowShader_, "uViewProjection", viewProjection);
    // The shader gives white where the shadow has no strength, and multiplying by white changes
    // nothing. A black tint at strength 0.5 gives 0.5, so a ground value of 0.8 becomes 0.4.
    glEnable(GL_BLEND);
    // Multiply what is there by the shadow's colour; keep the target's alpha.
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // The winding of the quad depends on the two axes, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(quadArray_);
    for (const BlobShadow* shadow : shadows_) {
        SetVec3(shadowShader_, "uCentre", shadow->Centre() + glm::vec3(0.0f, kShadowLift, 0.0f));
        SetVec3(shadowShader_, "uAxisX", shadow->AxisX());
        SetVec3(shadowShader_, "uAxisZ", shadow->AxisZ());
        SetVec4(shadowShader_, "uTint", shadow->color);
        glUniform1f(shadowShader_.Uniform("uOpacity"), shadow->opacity);
        glUniform1f(shadowShader_.Uniform("uSoftness"), shadow->softness);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        stats_.shadows += 1;
        stats_.drawCalls += 1;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws all particles with one instanced call, in list order and without sorting by depth. It
// leaves depth writes and culling off and blending on; DrawScene resets these after it.
void Renderer::DrawBillboards(const Camera& camera, const glm::mat4& viewProjection) {
    if (billboards_.empty()) return;
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // The capacity is counted in billboards and never shrinks. It follows the vector's own
    // capacity: 3000 billboards in a vector with room for 4096 make a buffer for 4096, so a rise
    // to 3500 allocates nothing.
    if (billboards_.size() > particleCapacity_) {
        particleCapacity_ = std::max(billboards_.capacity(), kReservedBillboards);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(Billboard)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)),
                    billboards_.data());
    particleShader_.Use();
    SetMatrix(particleShader_, "uViewProjection", viewProjection);
    // Columns 0 and 1 of the camera's rotation are its right and up directions, which turn every
    // particle to face the view. A camera without a node uses the world axes.
    const glm::mat3 rotation = camera.GetNode() ? camera.GetNode()->WorldRotation() : glm::mat3(1.0f);
    SetVec3(particleShader_, "uRight", rotation[0]);
    SetVec3(particleShader_, "uUp", rotation[1]);
    BlendAlpha();
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards_.size()));
    stats_.particles += static_cast<int>(billboards_.size());
    stats_.drawCalls += 1;
    glBindVertexArray(0);
}

// Puts the quads of all lists into one vertex buffer, then draws them in list order, later ones on
// top because there is no depth test. The shift, in pixels, moves both vertices and clip
// rectangles.
void Renderer::DrawOverlays(int framebufferWidth, int framebufferHeight, glm::vec2 shift) {
    const auto& lists = Overlays::Current().Lists();
    size_t quadCount = 0;
    for (const DrawList2D* list : lists) {
        // Has to come before Quads() is read. The count, the vertices and the runs below all read
        // the same quads, so these must not change in between.
        list->BringUpToDate();
        quadCount += list->Quads().size();
    }
    if (quadCount == 0) return;

    overlayVertices_.clear();
    for (const DrawList2D* list : lists)
        for (const Quad2D& q : list->Quads()) {
            // The corners go round the quad, not in strip order, so that they fit the two
            // triangles 0-1-2 and 0-2-3 in the index buffer.
            const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMin.y},
                                      {q.uvMax.x, q.uvMin.y},
                                      {q.uvMax.x, q.uvMax.y},
                                      {q.uvMin.x, q.uvMax.y}};
            for (int i = 0; i < 4; ++i) {
                const float v[kOverlayFloatsPerVertex] = {q.corners[i].x, q.corners[i].y, uvs[i].x,
                                                          uvs[i].y,       q.color.r,      q.color.g,
                                                          q.color.b,      q.color.a};
                overlayVertices_.insert(overlayVertices_.end(), v, v + kOverlayFloatsPerVertex);
            }
        }

    glBindVertexArray(overlayArray_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // Grows to twice the need, so that a slowly growing UI does not reallocate each frame: 3000
    // quads make room for 6000, while 100 make the minimum of 2048.
    if (quadCount > overlayCapacity_) {
        overlayCapacity_ = std::max(quadCount * 2, kReservedOverlayQuads);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlayCapacity_ * 4 * kOverlayFloatsPerVertex * sizeof(float)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(overlayVertices_.size() * sizeof(float)),
                    overlayVertices_.data());
    if (quadCount > overlayIndexCapacity_) {
        // The same two triangles per quad for every quad: written once per growth.
        overlayIndexCapacity_ = overlayCapacity_;
        std::vector<uint32_t> indices(overlayIndexCapacity_ * 6);
        for (size_t i = 0; i < overlayIndexCapacity_; ++i) {
            const auto base = static_cast<uint32_t>(i * 4);
            // Quad 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11.
            const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[i * 6], quad, sizeof(quad));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    // DrawScene left the viewport on the view's rectangle, whereas overlay positions refer to the
    // whole framebuffer.
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendAlpha();
    overlayShader_.Use();
    glUniform2f(overlayShader_.Uniform("uFramebufferSize"), static_cast<float>(framebufferWidth),
                static_cast<float>(framebufferHeight));
    glUniform2f(overlayShader_.Uniform("uShift"), shift.x, shift.y);
    glUniform1i(overlayShader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Runs of quads with the same texture and clip rectangle go in one draw.
    size_t first = 0, index = 0;
    // Points at the first quad of the current run; its texture and clip rectangle hold for the
    // whole run. Null means that no run is open.
    const Quad2D* runStart = nullptr;
    // Draws the quads from first up to, but not including, end. It does not move first; the loop
    // below does that.
    auto flush = [&](size_t end) {
        if (!runStart || end == first) return;
        if (HasClip(*runStart)) {
            glEnable(GL_SCISSOR_TEST);
            const float x0 = runStart->clipMin.x + shift.x, x1 = runStart->clipMax.x + shift.x;
            const float y0 = runStart->clipMin.y + shift.y, y1 = runStart->clipMax.y + shift.y;
            // The scissor counts from the bottom, so the lower edge y1 gives its origin: in a
            // framebuffer 600 high, a clip from y 100 to 250 becomes y 350 with height 150.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(runStart->texture));
        // The last argument is a byte offset into the index buffer: a run starting at quad 10
        // skips 60 indices, or 240 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        stats_.drawCalls += 1;
    };
    for (const DrawList2D* list : lists)
        for (const Quad2D& q : list->Quads()) {
            // Only neighbours are joined. Reordering quads to make longer runs would change what
            // lies on top. The index runs on across lists, so a run may span two of them.
            if (runStart && (q.texture != runStart->texture || !SameClip(q, *runStart))) {
                flush(index);
                first = index;
                runStart = nullptr;
            }
            if (!runStart) runStart = &q;
            ++index;
        }
    // The last run has no following quad to end it.
    flush(index);
    stats_.quads += static_cast<int>(quadCount);
    // The last run may have left the scissor on, which would also limit the next full clear of the
    // window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws a whole frame into the window's framebuffer: black everywhere, then the scene inside the
// view, then the overlays over all of it. Swapping the buffers is not done here.
void Renderer::RenderFrame(Node& root, const Screen& screen, int framebufferWidth, int framebufferHeight) {
    stats_ = Stats();
    FreeReleased();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    // Clears the whole window, so the bars beside a smaller view are black and not left over from
    // an earlier frame.
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::FindMain(root);
    // A screen of UI alone (the splash) needs no camera; 3D objects with nobody to see them do.
    if (!camera && !warnedNoCamera_ && root.GetComponentInChildren<MeshRenderer>() != nullptr) {
        Log::Warning("no active main camera in the scene: only the UI is drawn");
        warnedNoCamera_ = true;
    }
    // GL counts rows from the bottom; the view's offset is from the top.
    const int y = framebufferHeight - screen.offsetY - screen.height;
    DrawScene(root, camera, screen.offsetX, y, screen.width, screen.height);
    DrawOverlays(framebufferWidth, framebufferHeight, glm::vec2(0.0f));
}

// Makes the target's GL objects match its size and leaves its framebuffer bound on success. On
// failure the message goes to why, or to the log if why is null.
bool Renderer::PrepareTarget(RenderTarget& target, std::string* why) {
    if (!target.Valid() || target.Width() > maxTextureSize_ || target.Height() > maxTextureSize_) {
        const std::string message = "render target of " + std::to_string(target.Width()) + " x " +
                                    std::to_string(target.Height()) + " pixels cannot be made (1 to " +
                                    std::to_string(maxTextureSize_) + " a side)";
        if (why) {
            *why = message;
        } else {
            Log::Error(message);
        }
        return false;
    }
    RenderTarget::Gpu& gpu = target.gpu;
    // Resizing the target does not touch the GL objects; the difference is noticed here and leads
    // to a rebuild.
    if (gpu.context == context_ && gpu.width == target.Width() && gpu.height == target.Height()) {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        return true;
    }
    // The old names are released before the fields below are overwritten, as they would be lost
    // otherwise. Emptying the queue at once lets the old memory go before the new is asked for.
    target.ReleaseGpu();
    FreeReleased();
    gpu.context = context_;
    gpu.width = target.Width();
    gpu.height = target.Height();
    glGenTextures(1, &gpu.colorTexture);
    glBindTexture(GL_TEXTURE_2D, gpu.colorTexture);
    // Only reserves storage. The contents are undefined until DrawScene clears them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &gpu.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
    // Two depths are on offer: up to 16 bits gives 16, anything above gives 24.
    glRenderbufferStorage(GL_RENDERBUFFER,
                          target.DepthBits() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, gpu.width,
                          gpu.height);
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The window is bound again first, so that the refused framebuffer is not left current
        // when it is released.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target.ReleaseGpu();
        const std::string message = "the GL driver refused a render target of " +
                                    std::to_string(target.Width()) + " x " + std::to_string(target.Height()) +
                                    " pixels";
        if (why) {
            *why = message;
        } else {
            Log::Error(message);
        }
        return false;
    }
    return true;
}

// Draws the scene through the given camera over the whole target, without overlays. Once the
// target is ready nothing more can fail, and the window's framebuffer is bound again at the end.
bool Renderer::RenderCamera(Node& root, const Camera& camera, RenderTarget& target, std::string* why) {
    stats_ = Stats();
    FreeReleased();
    if (!PrepareTarget(target, why)) return false;
    DrawScene(root, &camera, 0, 0, target.Width(), target.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Draws the view afresh off screen, overlays included, and reads it back, so the window's contents
// play no part. Without a main camera the picture is the UI on black.
bool Renderer::CaptureFrame(Node& root, const Screen& screen, Image& out, std::string* why) {
    stats_ = Stats();
    FreeReleased();
    // The target is kept between calls, so captures of the same size reuse its GL objects.
    captureTarget_.SetSize(screen.width, screen.height);
    if (!PrepareTarget(captureTarget_, why)) return false;
    DrawScene(root, Camera::FindMain(root), 0, 0, screen.width, screen.height);
    // Overlays are in window pixels; the picture starts at the view's corner.
    DrawOverlays(screen.width, screen.height,
                 glm::vec2(-static_cast<float>(screen.offsetX), -static_cast<float>(screen.offsetY)));
    const bool ok = ReadPixels(captureTarget_, out, why);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

namespace {
// GL's first row is the bottom one.
void FlipRows(Image& image) {
    // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(
            image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * rowBytes));
}
}  // namespace

// Reads the back buffer, whose contents are undefined after a swap, so call it after drawing and
// before the buffers are swapped.
void Renderer::ReadWindowPixels(int width, int height, Image& out) {
    // An image that already has the right size is reused, which spares an allocation per read.
    if (out.width != width || out.height != height) out = Image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    FlipRows(out);
}

bool Renderer::ReadPixels(RenderTarget& target, Image& out, std::string* why) {
    // Without a framebuffer of this context there is nothing to read, and binding 0 would read the
    // window instead.
    if (target.gpu.context != context_ || target.gpu.framebuffer == 0) {
        const std::string message = "the render target has not been drawn into by this renderer";
        if (why) {
            *why = message;
        } else {
            Log::Error(message);
        }
        return false;
    }
    // The size comes from the GL objects, not from the target, which may have been resized since
    // it was drawn.
    const int w = target.gpu.width, h = target.gpu.height;
    if (out.width != w || out.height != h) out = Image(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpu.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    FlipRows(out);
    return true;
}

}  // namespace rt
