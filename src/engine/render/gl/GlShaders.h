#pragma once
// GLSL 3.30 sources of the GL backend.
namespace tg::glsl {

// Meshes: flat-shaded faces lit by one directional light, ambient light and a shadow map, or
// unlit (their own colour).
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Compiled with SHADOWS (0 none, 1 hard, 2 soft) and FOG (0/1) defined: a software rasteriser
// pays for both sides of a branch, so what a camera does not need is left out. uLit and
// uReceive (0 or 1) pick per draw between the lit colour and the plain one, and whether the
// shadow map darkens it.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec4 uEmission;
uniform float uLit;
uniform float uReceive;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uCamPos;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;

#if SHADOWS > 0
float Shadow(float ndl) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, ndl);
    float z = min(p.z, 1.0) - bias;
#if SHADOWS == 1
    return texture(uShadowMap, vec3(p.xy, z));
#else
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            s += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, z));
    return s / 9.0;
#endif
}
#endif

void main() {
    vec4 base = vColor * uColor * uTint;
    vec3 n = normalize(vNormal);
    // A face seen from behind is lit as its front (thin walls, leaves).
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
#if SHADOWS > 0
    float shadow = ndl > 0.0 && uReceive > 0.5 ? Shadow(ndl) : 1.0;
    float direct = ndl * (1.0 - uShadowStrength * (1.0 - shadow));
#else
    float direct = ndl;
#endif
    vec3 ambient = uAmbient * (0.82 + 0.18 * n.y);
    // A select, not a blend: an unlit mesh is its own colour exactly.
    vec3 rgb = uLit > 0.5 ? base.rgb * (ambient + uLightColor * direct) : base.rgb;
    rgb += uEmission.rgb;
#if FOG
    float f = clamp((distance(vWorld, uCamPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// Depth only, for the shadow map.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A triangle covering the screen, made from the vertex index alone.
inline constexpr const char* kScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The screen triangle at the far plane: the sky, drawn after the opaque meshes so the depth test
// leaves out every pixel they cover.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky gradient behind everything, by the height of the view ray.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uBottom, pow(clamp(-y, 0.0, 1.0), 0.4));
    fragColor = vec4(c, 1.0);
}
)";

// Particles: soft round dots facing the camera.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    float alpha = vColor.a * a;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * alpha, 1.0) : vec4(vColor.rgb, alpha);
}
)";

// Bloom: keep what is brighter than the threshold.
inline constexpr const char* kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float b = max(max(c.r, c.g), c.b);
    float k = clamp((b - uThreshold) / max(1.0 - uThreshold, 0.001), 0.0, 1.0);
    fragColor = vec4(c * k, 1.0);
}
)";

// Bloom: a 9-tap gaussian along one axis.
inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uSource, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
    }
    fragColor = vec4(c, 1.0);
}
)";

// The camera's picture onto its destination, with the image effects that are on.
inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform int uUseBloom;
uniform float uBloomIntensity;
uniform int uUseGrade;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uGradeTint;
uniform float uVignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uUseBloom == 1) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uUseGrade == 1) {
        c *= uExposure;
        c = (c - 0.5) * uContrast + 0.5;
        float l = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(l), c, uSaturation) * uGradeTint;
        float d = length(vUv - 0.5) * 1.41421;
        c *= 1.0 - uVignette * smoothstep(0.45, 1.0, d);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace tg::glsl
