#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::gl {

// A linked vertex + fragment program. Sources are written once in the common subset of GLSL
// 3.30 core and GLSL ES 3.00; the version line (and ES precision) is put in front at run time.
class GlProgram {
public:
    // `name` is for log lines. Compile or link errors are logged; Valid() is then false.
    GlProgram(std::string name, bool gles, std::string_view vertexBody,
              std::string_view fragmentBody);
    ~GlProgram();
    // Move-only: one owner deletes the program; the moved-from one holds none (Valid() false).
    // Not move-assigned, like the backend's resources: replace the owning pointer instead.
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&&) = delete;

    bool Valid() const { return id_ != 0; }
    void Use() const;
    // -1 when the program has no such uniform (the GL then ignores the write).
    int Uniform(const char* name);

    // A uniform's location is looked up once per name; a value equal to the one the program
    // already holds is not sent again. Names are best given as string literals: they are then
    // found by their address, without comparing text.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const Matrix4& m);

private:
    struct UniformSlot {
        std::string name;
        int location = -1;
        // What the program holds, as the last Set sent it.
        std::array<float, 16> value{};
        std::size_t size = 0;  // bytes of `value` in use; 0 before the first Set
    };
    // The slot of `name`, made on first use.
    UniformSlot& Slot(const char* name);
    // Whether `bytes` differ from what the slot holds (then they are kept as its value).
    static bool Changes(UniformSlot& slot, const void* bytes, std::size_t size);

    std::string name_;
    unsigned id_ = 0;
    std::vector<UniformSlot> slots_;
    std::vector<std::pair<const char*, std::size_t>> byAddress_;  // name pointer -> slot
};

// The shader bodies (without the version line).
namespace shaders {
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
}  // namespace shaders

}  // namespace engine::gl
