/*
 * Draws a scene tree and the 2D overlay lists with OpenGL 3.3, into a target or for reading back
 * as an Image. The tree is walked once into member lists, which are then drawn in a fixed order:
 * background, opaque meshes, ground shadows, transparent meshes, billboards. Overlays are prepared
 * and drawn in two separate steps. The stages share GL state, and some count on what the one
 * before leaves set. Rectangles are measured from the top and turned over for GL, and pictures
 * read back are turned over again. The renderer's context must be current throughout.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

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
#include "platform/render/RendererShaders.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace rt {
namespace {

using namespace renderer_shaders;

// Room made up front in the per-frame lists (they grow if a scene needs more).
constexpr size_t kReservedDrawItems = 1024;
constexpr size_t kReservedBillboards = 2048;
constexpr size_t kReservedOverlayQuads = 2048;
// Shadows lie a hair above the ground and are pulled towards the camera in depth, so they never
// flicker against the road they darken.
constexpr float kShadowLift = 0.002f;

constexpr int kOverlayFloatsPerVertex = 8;  // position 2, uv 2, colour 4

// glm stores matrices column by column as GL expects, hence no transposing (GL_FALSE).
void SetMatrix(const GlShader& shader, const char* name, const glm::mat4& m) {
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
    // With a source alpha of 0.25 over an opaque pixel, the alpha becomes 0.25 + 1 * 0.75 = 1.
    // Using the source alpha as the factor there too would give 0.0625 + 0.75 = 0.8125 and leave
    // the picture partly see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool SameClip(const Quad2D& a, const Quad2D& b) {
    return a.clipMin == b.clipMin && a.clipMax == b.clipMax;
}
// A rectangle without width or height means "not clipped", not "nothing shows":
// DrawPreparedOverlays then cuts the run to its limit only.
bool HasClip(const Quad2D& q) {
    return q.clipMax.x > q.clipMin.x && q.clipMax.y > q.clipMin.y;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(uint64_t context, std::string& why) {
    std::unique_ptr<Renderer> renderer(new Renderer(context));
    // A failed Init destroys the renderer here, so the destructor also runs on a half-built one.
    // Handles that Init fills must therefore start at 0, which the glDelete calls ignore.
    if (!renderer->Init(why)) return nullptr;
    return renderer;
}

bool Renderer::Init(std::string& why) {
    // epoxy gives ten times the major version plus the minor one: 33 is 3.3, and a driver giving
    // 21 is reported as "2.1".
    if (epoxy_gl_version() < 33) {
        why = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // Building stops at the first shader that fails, so `why` keeps that shader's reason.
    if (!meshShader_.Build("mesh", kMeshVertex, kMeshFragment, why) ||
        !shadowShader_.Build("shadow", kShadowVertex, kShadowFragment, why) ||
        !particleShader_.Build("particle", kParticleVertex, kParticleFragment, why) ||
        !overlayShader_.Build("overlay", kOverlayVertex, kOverlayFragment, why) ||
        !fillShader_.Build("fill", kFillVertex, kFillFragment, why))
        return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    // One white texel leaves any colour multiplied by it unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants smaller levels, which this texture does not have; without
    // this line it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Corners of a triangle strip: bottom-left, bottom-right, top-left, top-right. ClearRect uses
    // it to cover the viewport, and DrawShadows draws it once per shadow.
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
    // The buffer holds one Billboard per particle, not per corner. The divisor of 1 on each
    // attribute moves on once per instance, so all four strip vertices of an instance read the
    // same record. The offsets come from the struct, so its fields can be reordered without
    // touching this.
    constexpr GLsizei stride = sizeof(Billboard);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, position)));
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
    // Unlike the GL_ARRAY_BUFFER binding, this one is stored in the bound vertex array.
    // PrepareOverlays relies on that: it binds only overlayArray_ before it refills the index
    // buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer_);
    // 8 floats make 32 bytes a vertex: position at byte 0, UV at 8, colour at 16. PrepareOverlays
    // must write its floats in this order.
    constexpr GLsizei overlayStride = kOverlayFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    opaque_.reserve(kReservedDrawItems);
    transparent_.reserve(kReservedDrawItems);
    shadows_.reserve(kReservedDrawItems);
    billboards_.reserve(kReservedBillboards);
    overlayVertices_.reserve(kReservedOverlayQuads * 4 * kOverlayFloatsPerVertex);
    released_.reserve(64);
    // GL keeps an error flag until it is asked for, so one check here covers all the calls above.
    if (glGetError() != GL_NO_ERROR) {
        why = "the GL driver reported an error while the renderer was set up";
        return false;
    }
    return true;
}

Renderer::~Renderer() {
    // The two targets go first, so that whatever they put in the release queue is deleted by
    // FreeReleased, which runs here for the last time.
    captureTarget_.ReleaseGpu();
    worldCache_.ReleaseGpu();
    FreeReleased();
    const GLuint textures[] = {whiteTexture_};
    glDeleteTextures(1, textures);
    const GLuint arrays[] = {quadArray_, particleArray_, overlayArray_};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {quadBuffer_, particleBuffer_, overlayBuffer_, overlayIndexBuffer_};
    glDeleteBuffers(4, buffers);
}

// Deletes the GL objects whose owners have let them go. Names mean something only in the context
// that made them, so only the entries for this renderer's context are asked for. The render calls
// run this before they draw.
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
    released_.clear();
}

// Walks depth first, a node's own components before its children. An inactive node returns at once
// and so takes its whole subtree out of the picture. The lists hold plain pointers to components,
// meshes and materials, so the scene must not lose any of them between collecting and drawing.
void Renderer::Collect(Node& node) {
    if (!node.ActiveSelf()) return;
    for (const auto& component : node.Components()) {
        Component* c = component.get();
        if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(c)) {
            if (!meshRenderer->enabled) continue;
            const Mesh* mesh = meshRenderer->DrawnMesh();
            if (!mesh || mesh->indices.empty()) continue;
            const Material* material = meshRenderer->sharedMaterial.get();
            std::vector<DrawItem>& list = material && material->transparent ? transparent_ : opaque_;
            // The last value is the list's size before the push, so it is the item's place in its
            // own list; the sort uses it to settle equal depths. The depth stays 0 until
            // DrawCollected fills it in, for transparent items only. The const is cast away
            // because drawing writes the mesh's `gpu` part.
            list.push_back({meshRenderer, const_cast<Mesh*>(mesh), material, node.WorldMatrix(), 0.0f,
                            static_cast<int>(list.size())});
        } else if (auto* shadow = dynamic_cast<BlobShadow*>(c)) {
            if (shadow->Visible()) shadows_.push_back(shadow);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            // Positions are copied as they stand, without the node's matrix, unlike those of
            // meshes.
            for (const Particle& p : particles->Particles())
                billboards_.push_back({p.position, p.size, p.color});
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->enabled && !light_) light_ = light;
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i));
}

// Must run before DrawCollected, which draws whatever these lists hold. Clearing keeps their
// memory for the next frame. The light has to be reset as well, because Collect takes one only
// while light_ is null and would otherwise keep a pointer from the previous scene.
void Renderer::CollectScene(Node& root) {
    opaque_.clear();
    transparent_.clear();
    shadows_.clear();
    billboards_.clear();
    light_ = nullptr;
    Collect(root);
}

glm::mat4 Renderer::ViewProjection(const Camera& camera, int width, int height) {
    // A camera's own aspect wins when it is above zero; otherwise 1280 x 720 gives 1.78. The
    // height must not be zero.
    const float aspect =
        camera.aspect > 0.0f ? camera.aspect : static_cast<float>(width) / static_cast<float>(height);
    return camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
}

void Renderer::SetScissor(const PixelRect& rect, int framebufferHeight) {
    // GL measures from the bottom edge, so the rectangle's lower side gives the start. In a
    // framebuffer 600 high, rows 100 to 250 from the top become y = 600 - 250 = 350 with height
    // 150.
    glScissor(rect.x0, framebufferHeight - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0);
}

// Sets colour and depth inside one rectangle. The whole framebuffer goes through glClear; a part
// of it is painted with a quad as large as the framebuffer and cut down by the scissor. Both ways
// return with the scissor test off, so a caller that needs it must turn it on again.
void Renderer::ClearRect(const PixelRect& rect, int framebufferWidth, int framebufferHeight,
                         const glm::vec4& color) {
    if (rect.Empty()) return;
    // glClear and the quad both obey the depth mask; with writes off, old depths would stay and
    // hide the new picture.
    glDepthMask(GL_TRUE);
    if (rect == PixelRect{0, 0, framebufferWidth, framebufferHeight}) {
        // glClear is cut by the scissor too, so a rectangle left from earlier would leave the rest
        // uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    // DrawCollected has already set the viewport to its view and goes on drawing in it, so it is
    // put back at the end.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_SCISSOR_TEST);
    SetScissor(rect, framebufferHeight);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);  // depth is written only with the test on
    // The quad has to replace the depth whatever was there before; GL_LEQUAL would keep nearer old
    // values. It is set back below.
    glDepthFunc(GL_ALWAYS);
    fillShader_.Use();
    glUniform4f(fillShader_.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glBindVertexArray(quadArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    stats_.drawCalls += 1;
}

// `view` is where the whole picture lies and `limit` the part that may be touched. The viewport
// follows `view` alone, so a smaller limit cuts the picture without moving or scaling it.
void Renderer::DrawCollected(const Camera* camera, const PixelRect& view, int framebufferWidth,
                             int framebufferHeight, const PixelRect& limit) {
    // GL counts rows from the bottom; the view's rectangle is from the top.
    glViewport(view.x0, framebufferHeight - view.y1, view.x1 - view.x0, view.y1 - view.y0);
    // Without a camera the view is cleared to opaque black and nothing else is drawn. A camera's
    // background loses its alpha in the call below, so the target starts out opaque.
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    ClearRect(view.Intersect(limit), framebufferWidth, framebufferHeight,
              glm::vec4(glm::vec3(background), 1.0f));
    if (!camera) return;
    // ClearRect left the scissor test off; without it the meshes would draw outside the limit.
    glEnable(GL_SCISSOR_TEST);
    SetScissor(view.Intersect(limit), framebufferHeight);

    const int width = view.x1 - view.x0, height = view.y1 - view.y0;
    const glm::mat4 view3d = camera->ViewMatrix();
    const glm::mat4 viewProjection = ViewProjection(*camera, width, height);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(opaque_, viewProjection);

    // Shadows multiply what is already there, so the opaque ground must be drawn first.
    // Transparent objects come later and are not darkened by them.
    DrawShadows(viewProjection);

    // model[3] is the object's origin in the world, so one distance stands for the whole object.
    // An origin at z = -12 in view space gets depth 12 and is drawn before one at z = -5 with
    // depth 5.
    for (DrawItem& item : transparent_)
        item.depth = -(view3d * item.model[3]).z;
    // Equal depths keep the scene's order, so a frame that moves something else draws them alike.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // std::sort may swap equal elements, and `order` differs between any two items of the
        // list, so the result is fully determined.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    BlendAlpha();
    // The depth test stays on, so opaque objects still hide transparent ones. Without writes, a
    // transparent object does not block what is drawn after it.
    glDepthMask(GL_FALSE);
    DrawMeshes(transparent_, viewProjection);

    // Billboards come last and unsorted, in the order they were collected.
    DrawBillboards(*camera, viewProjection);

    // Depth writes must be on again for the next clear. The front face is reset as well, because
    // DrawMeshes leaves it as its last item needed it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

// Serves both the opaque and the transparent list; blending, depth writes and culling are the
// caller's to set. Only the front face is chosen here, for each item.
void Renderer::DrawMeshes(const std::vector<DrawItem>& items, const glm::mat4& viewProjection) {
    if (items.empty()) return;
    meshShader_.Use();
    SetMatrix(meshShader_, "uViewProjection", viewProjection);
    const glm::vec4 ambient = RenderSettings::Current().ambientLight;
    SetVec3(meshShader_, "uAmbient", glm::vec3(ambient));
    // With no light in the scene its colour is black, so the direction adds nothing; straight up
    // merely keeps it a valid unit vector.
    glm::vec3 lightColor(0.0f), towardsLight(0.0f, 1.0f, 0.0f);
    if (light_) {
        lightColor = glm::vec3(light_->color) * light_->intensity;
        // Direction() is the way the light travels, while the shader is given the way back to it.
        towardsLight = -light_->Direction();
    }
    SetVec3(meshShader_, "uLightColor", lightColor);
    SetVec3(meshShader_, "uTowardsLight", towardsLight);
    glUniform1i(meshShader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Looked up once per list, as these three are set again for each item.
    const int modelLocation = meshShader_.Uniform("uModel");
    const int colorLocation = meshShader_.Uniform("uColor");
    const int litLocation = meshShader_.Uniform("uLit");
    for (const DrawItem& item : items) {
        // Has to come before the lines below, which read the index count and the vertex array from
        // the mesh's `gpu` part.
        UploadMesh(*item.mesh);
        if (item.mesh->gpu.indexCount == 0) continue;
        const Material* material = item.material;
        glBindTexture(GL_TEXTURE_2D, TextureName(material ? material->texture.get() : nullptr));
        // Material and renderer tints multiply channel by channel: (1, 0.5, 0.5, 1) with (0.5, 1,
        // 1, 1) gives (0.5, 0.5, 0.5, 1). A null material counts as white and, below, as lit.
        const glm::vec4 color = (material ? material->color : glm::vec4(1.0f)) * item.renderer->color;
        glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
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

void Renderer::DrawShadows(const glm::mat4& viewProjection) {
    if (shadows_.empty()) return;
    shadowShader_.Use();
    SetMatrix(shadowShader_, "uViewProjection", viewProjection);
    // A shader output of 0.5 over a road of 0.6 leaves 0.3, and an output of 1 changes nothing.
    // Overlapping shadows multiply, so their order does not matter.
    glEnable(GL_BLEND);
    // Multiply what is there by the shadow's colour; keep the target's alpha.
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value grows with the slope of the quad as seen, the second is a fixed number of
    // the smallest depth steps; negative values bring it nearer to the camera.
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
    // The transparent meshes drawn next count on culling being on: DrawCollected sets blending and
    // depth writes again for them, but not this.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::DrawBillboards(const Camera& camera, const glm::mat4& viewProjection) {
    if (billboards_.empty()) return;
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // The buffer grows to the vector's capacity and not just its size, so it is remade about as
    // seldom as the vector itself. The null pointer only reserves room; the call below writes the
    // billboards in use.
    if (billboards_.size() > particleCapacity_) {
        particleCapacity_ = std::max(billboards_.capacity(), kReservedBillboards);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(Billboard)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)),
                    billboards_.data());
    particleShader_.Use();
    SetMatrix(particleShader_, "uViewProjection", viewProjection);
    // The first two columns of the camera's rotation are its right and up directions in the world.
    // All billboards share them, so they lie parallel to the picture. A camera without a node uses
    // the world's x and y axes.
    const glm::mat3 rotation = camera.GetNode() ? camera.GetNode()->WorldRotation() : glm::mat3(1.0f);
    SetVec3(particleShader_, "uRight", rotation[0]);
    SetVec3(particleShader_, "uUp", rotation[1]);
    // Blending is left on and culling and depth writes off at the end; DrawCollected resets them
    // right after this call.
    BlendAlpha();
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards_.size()));
    stats_.particles += static_cast<int>(billboards_.size());
    stats_.drawCalls += 1;
    glBindVertexArray(0);
}

// Fills the vertex buffer with the quads of all lists, one after another. DrawPreparedOverlays
// walks the same lists again and finds each quad by its running number, so neither the lists nor
// their quads may change between the two calls.
size_t Renderer::PrepareOverlays() {
    const auto& lists = Overlays::Current().Lists();
    size_t quadCount = 0;
    for (const DrawList2D* list : lists) {
        // Each list is refreshed before its quads are counted, as the total decides the size of
        // the buffer.
        list->BringUpToDate();
        quadCount += list->Quads().size();
    }
    // Stored even when it is 0, so that DrawPreparedOverlays does not draw the quads of an earlier
    // frame.
    preparedQuads_ = quadCount;
    if (quadCount == 0) return 0;

    overlayVertices_.clear();
    for (const DrawList2D* list : lists)
        for (const Quad2D& q : list->Quads()) {
            // These go round the rectangle in step with q.corners: entry i belongs to corner i.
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
    if (quadCount > overlayCapacity_) {
        // Twice the need, but at least the reserved number: 3000 quads make room for 6000, while
        // 100 make room for 2048. A list that grows a little each frame thus seldom remakes the
        // buffer.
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
            // Quad 2 has vertices 8 to 11 and gets the triangles 8, 9, 10 and 8, 10, 11.
            const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(&indices[i * 6], quad, sizeof(quad));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    return quadCount;
}

// Draws what PrepareOverlays stored. `shift` takes window pixels to framebuffer pixels and moves
// the quads and their clip rectangles alike; `limit` is already in framebuffer pixels and is not
// shifted.
void Renderer::DrawPreparedOverlays(int framebufferWidth, int framebufferHeight, glm::vec2 shift,
                                    const PixelRect& limit) {
    if (preparedQuads_ == 0) return;
    const auto& lists = Overlays::Current().Lists();
    glBindVertexArray(overlayArray_);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    BlendAlpha();
    overlayShader_.Use();
    glUniform2f(overlayShader_.Uniform("uFramebufferSize"), static_cast<float>(framebufferWidth),
                static_cast<float>(framebufferHeight));
    glUniform2f(overlayShader_.Uniform("uShift"), shift.x, shift.y);
    glUniform1i(overlayShader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Runs of quads with the same texture and clip rectangle go in one draw, cut to `limit`.
    size_t first = 0, index = 0;
    const Quad2D* runStart = nullptr;
    // Draws the quads from `first` up to but not including `end`, with the texture and clip of
    // runStart. Before the first quad there is no run, and the call does nothing.
    auto flush = [&](size_t end) {
        if (!runStart || end == first) return;
        PixelRect area = limit;
        if (HasClip(*runStart)) {
            const float x0 = runStart->clipMin.x + shift.x, x1 = runStart->clipMax.x + shift.x;
            const float y0 = runStart->clipMin.y + shift.y, y1 = runStart->clipMax.y + shift.y;
            area = area.Intersect(
                {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
        }
        // A run cut away entirely costs no draw. The caller still moves `first` past it, so later
        // runs keep their right place in the buffers.
        if (area.Empty()) return;
        SetScissor(area, framebufferHeight);
        glBindTexture(GL_TEXTURE_2D, TextureName(runStart->texture));
        // The run's own vertices only: a software GL would otherwise shade every quad's for each run.
        glDrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(first * 4), static_cast<GLuint>(end * 4 - 1),
                            static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        stats_.drawCalls += 1;
    };
    for (const DrawList2D* list : lists)
        for (const Quad2D& q : list->Quads()) {
            // `index` is the number of the quad at hand, so flushing up to it leaves that quad out
            // and it starts the next run. Nothing is reset between lists, so a run may go on from
            // one list into the next.
            if (runStart && (q.texture != runStart->texture || !SameClip(q, *runStart))) {
                flush(index);
                first = index;
                runStart = nullptr;
            }
            if (!runStart) runStart = &q;
            ++index;
        }
    // The last run has no differing quad after it to set off its draw.
    flush(index);
    stats_.quads += static_cast<int>(preparedQuads_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// On success the target's framebuffer is left bound, ready for drawing. The GL objects are kept as
// long as the context and the size stay the same, and made anew otherwise.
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
    if (gpu.context == context_ && gpu.width == target.Width() && gpu.height == target.Height()) {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        return true;
    }
    // The old objects are let go and the queue emptied before the new ones are made, so that both
    // need not take up memory at once.
    target.ReleaseGpu();
    FreeReleased();
    gpu.context = context_;
    gpu.width = target.Width();
    gpu.height = target.Height();
    glGenTextures(1, &gpu.colorTexture);
    glBindTexture(GL_TEXTURE_2D, gpu.colorTexture);
    // One level only (set before the storage is made, as for textures).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // 0 bits means no depth buffer, 1 to 16 give a 16-bit one and anything above a 24-bit one.
    // With none, depthBuffer stays 0 and is not attached below.
    if (target.DepthBits() > 0) {
        glGenRenderbuffers(1, &gpu.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              target.DepthBits() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              gpu.width, gpu.height);
    }
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.colorTexture, 0);
    if (gpu.depthBuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The window is bound first, so the framebuffer about to be released is no longer in use.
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

// Draws the scene through the given camera over the whole target, without overlays. The statistics
// start from zero even if the target cannot be made. Afterwards the window's framebuffer is bound.
bool Renderer::RenderCamera(Node& root, const Camera& camera, RenderTarget& target, std::string* why) {
    stats_ = Stats();
    FreeReleased();
    if (!PrepareTarget(target, why)) return false;
    CollectScene(root);
    const PixelRect whole{0, 0, target.Width(), target.Height()};
    DrawCollected(&camera, whole, target.Width(), target.Height(), whole);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool Renderer::CaptureFrame(Node& root, const Screen& screen, Image& out, std::string* why) {
    stats_ = Stats();
    FreeReleased();
    // The target is a member, so captures of the same size use it again.
    captureTarget_.SetSize(screen.width, screen.height);
    if (!PrepareTarget(captureTarget_, why)) return false;
    const Camera* camera = Camera::FindMain(root);
    const PixelRect whole{0, 0, screen.width, screen.height};
    // Without a camera DrawCollected returns after clearing and never reads the lists, so they
    // need not be filled. The overlays are still drawn, over black.
    if (camera) CollectScene(root);
    DrawCollected(camera, whole, screen.width, screen.height, whole);
    // Overlays are in window pixels; the picture starts at the view's corner.
    PrepareOverlays();
    // With the view starting 160 pixels into the window, an overlay at x = 200 lands at x = 40 in
    // the picture.
    DrawPreparedOverlays(screen.width, screen.height,
                         glm::vec2(-static_cast<float>(screen.offsetX), -static_cast<float>(screen.offsetY)),
                         whole);
    const bool ok = ReadPixels(captureTarget_, out, why);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

namespace {
// GL's first row is the bottom one.
void FlipRows(Image& image) {
    // Swaps row y with row height - 1 - y up to the middle: of 5 rows, 0 and 4 change places, then
    // 1 and 3, and row 2 stays. It counts 4 bytes a pixel, so the image must be RGBA.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(
            image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes),
            image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * rowBytes));
}
}  // namespace

void Renderer::ReadWindowPixels(int width, int height, Image& out) {
    // An image that already fits is filled again in place, which spares an allocation when frames
    // are read repeatedly.
    if (out.width != width || out.height != height || out.format != PixelFormat::Rgba8 || !out.HasPixels())
        out = Image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The back buffer holds the frame just drawn only until the buffers are swapped, so this has
    // to be called before that.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    FlipRows(out);
}

bool Renderer::ReadPixels(RenderTarget& target, Image& out, std::string* why) {
    // Framebuffer names belong to one context; the same number could stand for another object in
    // this one.
    if (target.gpu.context != context_ || target.gpu.framebuffer == 0) {
        const std::string message = "the render target has not been drawn into by this renderer";
        if (why) {
            *why = message;
        } else {
            Log::Error(message);
        }
        return false;
    }
    // The size is the one the GL objects were made with, which differs from Width() and Height()
    // if the target was resized but not drawn into since.
    const int w = target.gpu.width, h = target.gpu.height;
    if (out.width != w || out.height != h || out.format != PixelFormat::Rgba8 || !out.HasPixels())
        out = Image(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpu.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // Leaves the window bound, whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    FlipRows(out);
    return true;
}

}  // namespace rt
