/*
 * Builds a GL program from two shader bodies, sets its uniforms without repeating uploads, and
 * holds the shader sources for the scene, sky and depth passes. The constructor puts a version
 * header before each body, compiles and links; any failure is logged and leaves the program
 * without an id. Every Set finds the uniform's slot, compares the new bytes with the last ones
 * sent and calls GL only on a difference. GL writes uniforms to the program in use, so Use must
 * come before Set; otherwise the slot records a value this program never received.
 */
#include "engine/render/gl/GlProgram.h"

#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include "engine/platform/Gl.h"

#include "engine/platform/Log.h"

namespace engine::gl {

namespace {

// GLSL wants #version ahead of all other code, so this goes in front of everything, including any
// #defines in the body. ES fragment shaders have no default precision for float or sampler2DShadow
// and would not compile without these lines; desktop GLSL needs none.
std::string Header(bool gles) {
    if (gles) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

// Gives back a shader the caller must delete, or 0 once the error is logged and the shader freed.
unsigned Compile(const std::string& name, GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that `log.data()` is a valid empty string even when the
        // driver reports no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("shader '{}' ({}) does not compile: {}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, bool gles, std::string_view vertexBody,
                     std::string_view fragmentBody)
    : name_(std::move(name)) {
    const std::string header = Header(gles);
    const unsigned vs = Compile(name_, GL_VERTEX_SHADER, header + std::string(vertexBody));
    const unsigned fs = Compile(name_, GL_FRAGMENT_SHADER, header + std::string(fragmentBody));
    // Checked only after both stages were compiled, so one run logs the errors of both. The stage
    // that did compile has to be freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them along with the program, so this
    // is right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        Log::Error("shader '{}' does not link: {}", name_, log.data());
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

// A program that failed to build or was moved from has id 0 and makes no GL call here.
GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source's id is set to 0, or both destructors would delete the same program.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : name_(std::move(other.name_)),
      id_(std::exchange(other.id_, 0)),
      slots_(std::move(other.slots_)),
      byAddress_(std::move(other.byAddress_)) {}

// After a failed build the id is 0, so this leaves no program in use.
void GlProgram::Use() const {
    glUseProgram(id_);
}

// Looks first for the pointer itself, which spares comparing text on every Set. The address stands
// for the name from then on, so pass string literals or other text that stays put and unchanged; a
// reused buffer would find the slot of its earlier name.
GlProgram::UniformSlot& GlProgram::Slot(const char* name) {
    for (const auto& [address, index] : byAddress_) {
        if (address == name) return slots_[index];
    }
    // An unknown address is matched by text, so equal names at different addresses share one slot.
    // With a slot each, setting 1 through one, 2 through the other and 1 again through the first
    // would skip the last upload and leave 2 in place.
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].name != name)
        ++index;
    if (index == slots_.size()) {
        UniformSlot& slot = slots_.emplace_back();
        slot.name = name;
        // A uniform the program lacks, or one dropped as unused, gives -1. GL ignores uploads to
        // -1, so callers may set uniforms that a shader variant leaves out.
        slot.location = glGetUniformLocation(id_, name);
    }
    byAddress_.emplace_back(name, index);
    return slots_[index];
}

// Records the value as sent before the caller sends it, so a true result must be followed by the
// upload. The slot's storage has to hold the largest type passed in, a Matrix4 of 64 bytes.
bool GlProgram::Changes(UniformSlot& slot, const void* bytes, std::size_t size) {
    if (slot.size == size && std::memcmp(slot.value.data(), bytes, size) == 0) return false;
    std::memcpy(slot.value.data(), bytes, size);
    slot.size = size;
    return true;
}

// For use with direct GL calls. A value uploaded that way is not recorded in the slot, so a later
// Set may take an outdated value for the current one and skip its upload.
int GlProgram::Uniform(const char* name) {
    return Slot(name).location;
}

// Samplers are set through this one as well: their value is the number of a texture unit.
void GlProgram::Set(const char* name, int value) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, &value, sizeof(value))) glUniform1i(slot.location, value);
}
void GlProgram::Set(const char* name, float value) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, &value, sizeof(value))) glUniform1f(slot.location, value);
}
void GlProgram::Set(const char* name, const Vector2& v) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, glm::value_ptr(v), sizeof(v)))
        glUniform2fv(slot.location, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vector3& v) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, glm::value_ptr(v), sizeof(v)))
        glUniform3fv(slot.location, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vector4& v) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, glm::value_ptr(v), sizeof(v)))
        glUniform4fv(slot.location, 1, glm::value_ptr(v));
}
// GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
void GlProgram::Set(const char* name, const Matrix4& m) {
    UniformSlot& slot = Slot(name);
    if (Changes(slot, glm::value_ptr(m), sizeof(m)))
        glUniformMatrix4fv(slot.location, 1, GL_FALSE, glm::value_ptr(m));
}

namespace shaders {

// Instanced: the model matrix comes per instance. Normals use the inverse scale of the model
// (no shear), so scaled boxes keep true normals. The scene program is built in variants: the
// GlRenderBackend puts `#define`s of the features a draw needs (LIT, SHADOWS, TEXTURED,
// TINT_MASK, RIM, FOG_MODE) in front. A software renderer runs both sides of every branch, so
// features left out by uniforms would still cost their full price on every fragment.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUVTransform;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                       dot(aModel[2].xyz, aModel[2].xyz));
    vWorld = world.xyz;
    vNormal = mat3(aModel) * (aNormal / max(scale2, vec3(1e-12)));
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#else
    vShadow = vec4(0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// FOG_MODE is compared by value and must be defined as a number, 0 for no fog; the other switches
// are only defined or not. Both stages need the same SHADOWS setting, as the vertex stage
// otherwise writes a zero vShadow and the division by w fails. Shadows and rim act only with LIT.
// Points outside the shadow map count as lit, and the small depth offset keeps surfaces from
// shadowing themselves. With linear fog from 10 to 50, a point 20 away gets f = 30 / 40, three
// quarters its own colour.
const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;

uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;     // light of its own, added after lighting (a hit flash)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;   // the ambient from below
uniform float uShadowStrength;  // the scene's, or the material's own
uniform vec3 uRim;              // light on the outline as the camera sees it
uniform vec3 uFogColor;
uniform vec3 uFogParams;    // start, end, density
uniform vec3 uCameraPosition;

out vec4 fragColor;

#ifdef SHADOWS
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One lookup compares the four texels round the point and blends the answers (linear
    // filtering on a depth texture): a soft edge for the price of one fetch, where a software
    // renderer pays in full for every extra tap.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
}
#endif

void main() {
#ifdef TEXTURED
    vec4 tex = texture(uMainTex, vUV);
#ifdef TINT_MASK
    // The texture's alpha says where the vertex colour tints it.
    vec4 base = vec4(tex.rgb * mix(vec3(1.0), vColor.rgb, tex.a), vColor.a) * uColor;
#else
    vec4 base = tex * uColor * vColor;
#endif
#else
    vec4 base = uColor * vColor;
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
#ifdef SHADOWS
    if (diffuse > 0.0) diffuse *= 1.0 - uShadowStrength * (1.0 - Shadow());
#endif
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * diffuse;
#ifdef RIM
    float edge = 1.0 - max(dot(n, normalize(uCameraPosition - vWorld)), 0.0);
    light += uRim * (edge * edge * edge);
#endif
    rgb = base.rgb * light;
#endif
    rgb += uEmission;
#if FOG_MODE != 0
    float d = length(vWorld - uCameraPosition);
#if FOG_MODE == 1
    float f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.z * d);
#else
    float f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
#endif
    rgb = mix(uFogColor, rgb, f);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The sky behind everything: a full-screen triangle whose view rays give the gradient.
const char* const kSkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel back into a world-space ray through the far plane. Above the horizon the power
// of 0.6 makes the colour change quickly at first: at up = 0.5 it is already about 0.66 of the way
// to uTop. Below, the horizon colour darkens to 0.65 of itself straight down. The sun is a tight
// disc (power 900) inside a wide, faint glow (power 24). uToSun must have unit length, or the
// powers change the sun's size and brightness.
const char* const kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
    float up = ray.y;
    vec3 rgb = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.6)) : uHorizon * (1.0 + up * 0.35);
    float sun = max(dot(ray, uToSun), 0.0);
    rgb += uSunColor * (pow(sun, 900.0) * 1.5 + pow(sun, 24.0) * 0.18);
    fragColor = vec4(rgb, 1.0);
}
)";

// Uses the attribute locations of kSceneVertex, so the same vertex and instance layout serves
// both. The matrix fills locations 4 to 7, one for each column.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The depth written is the rasteriser's own, as the shader does not touch it; the colour is a
// constant.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

}  // namespace shaders
}  // namespace engine::gl
