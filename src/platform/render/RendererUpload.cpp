#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

// The GPU copies of textures and meshes: made when first drawn, renewed when their version moves.
namespace rt {

uint32_t Renderer::TextureName(const Texture* constTexture) {
    if (!constTexture) return whiteTexture_;
    // The GPU fields and the pixels held in memory are the renderer's cache, not the picture.
    auto* texture = const_cast<Texture*>(constTexture);
    const Image& image = texture->image;
    if (image.Empty()) return whiteTexture_;
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        if (!warnedTextureSize_)
            Log::Error("texture \"" + texture->name + "\" is " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " pixels; this GPU takes at most " +
                       std::to_string(maxTextureSize_) + " a side, so it is drawn white");
        warnedTextureSize_ = true;
        return whiteTexture_;
    }
    const bool ours = texture->gpuId != 0 && texture->gpuContext == context_ && texture->gpuSelf == texture;
    if (ours && texture->gpuVersion == texture->version) {
        glBindTexture(GL_TEXTURE_2D, texture->gpuId);
        return texture->gpuId;
    }
    // New here, or a new version: the pixels are needed (a released texture reads them again).
    if (!texture->RestorePixels()) return whiteTexture_;
    if (!ours) {
        // A copy made in another live context goes back to it; this context gets its own.
        if (texture->gpuId != 0 && texture->gpuSelf == texture && texture->gpuContext != context_)
            GpuReleaseQueue::Release(texture->gpuContext, GpuObject::Texture, texture->gpuId);
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->gpuId = name;
        texture->gpuContext = context_;
        texture->gpuSelf = texture;
        texture->gpuVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture->gpuId);
    // The sampling is set before the pixels go up: a filter without mipmaps known at upload lets the
    // driver store the one level, where the default filter makes it keep room for the whole chain.
    const GLint filter = texture->nearestFilter ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Coverage stays one byte a pixel on the GPU too: drawn as white with that coverage as alpha.
    const bool coverage = image.format == PixelFormat::Alpha8;
    static constexpr GLint kCoverageSwizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    static constexpr GLint kColourSwizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage ? kCoverageSwizzle : kColourSwizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    texture->gpuVersion = texture->version;
    // The GPU has them now; a texture that can read them again lets them go.
    texture->ReleasePixels();
    return texture->gpuId;
}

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
        glBindVertexArray(mesh.gpu.vertexArray);
    }
    if (mesh.gpu.version != mesh.version) {
        // Indices past the end of the vertices would read outside the buffer: such a mesh draws nothing.
        const auto vertexCount = static_cast<uint32_t>(mesh.vertices.size());
        const bool valid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                       [vertexCount](uint32_t i) { return i < vertexCount; });
        if (!valid)
            Log::Error("mesh \"" + mesh.name + "\" has indices past its " + std::to_string(vertexCount) +
                       " vertices; it is not drawn");
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        mesh.gpu.indexCount = valid ? static_cast<int>(mesh.indices.size() / 3 * 3) : 0;
        mesh.gpu.version = mesh.version;
    }
}

}  // namespace rt
