#pragma once
// The renderer's GLSL programs (GL 3.3 core, kept to what GLES 3.0 has too), one pair per kind of
// drawing: meshes, blob shadows, particles, the UI's quads, and plain fills of a rectangle.
namespace rt::renderer_shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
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
inline constexpr const char* kMeshFragment = R"(#version 330 core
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

inline constexpr const char* kShadowVertex = R"(#version 330 core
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
inline constexpr const char* kShadowFragment = R"(#version 330 core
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

inline constexpr const char* kParticleVertex = R"(#version 330 core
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

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 oColor;
void main() {
    float fade = 1.0 - smoothstep(0.55, 1.0, length(vLocal));
    if (fade <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

inline constexpr const char* kOverlayVertex = R"(#version 330 core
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

inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

// Clears a scissored part of the framebuffer, colour and depth (to the far plane), as one quad:
// a clear cut by the scissor costs a software GL many times what drawing over the part does.
inline constexpr const char* kFillVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

inline constexpr const char* kFillFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 oColor;
void main() {
    oColor = uColor;
}
)";

}  // namespace rt::renderer_shaders
