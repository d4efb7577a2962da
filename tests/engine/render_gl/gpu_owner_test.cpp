/*
 * Checks that the types owning OpenGL names can be moved but not copied, and that the names are
 * deleted with their last owner. The static assertions settle the type traits while compiling. The
 * test then builds an owner of each kind in a small real window and passes it, with a probe that
 * reads and tests its names, to a helper that moves it, destroys the two owners in turn and asks
 * GL after each step whether the names still exist.
 */
#include <memory>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

using namespace engine;
using namespace engine::gl;

namespace {

// A copy of an owner of GL names would delete them twice: the owners can only be moved.
template <class T>
constexpr bool kMoveOnly = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                           std::is_nothrow_move_constructible_v<T> && !std::is_assignable_v<T&, T>;
// Checked while compiling, so making one of these types copyable breaks the build before a test
// runs.
static_assert(kMoveOnly<GlMesh>);
static_assert(kMoveOnly<GlTexture>);
static_assert(kMoveOnly<GlRenderTarget>);
static_assert(kMoveOnly<GlProgram>);

class GpuOwnerTest : public ::testing::Test {
protected:
    // GL calls need a current context. If no window can be made, the fatal failure here keeps
    // GoogleTest from running the test body.
    void SetUp() override {
        WindowOptions options;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        window_ = Window::Create(options);
        ASSERT_NE(window_, nullptr) << "no GL context";
    }

    // A moved owner's names live on in the owner it was moved into, and go with that one only.
    template <class T, class Alive>
    void ExpectTheNamesMoveWithTheOwner(std::unique_ptr<T> first, Alive alive) {
        // Read before the move, since the moved-from owner need not hold the names afterwards.
        const auto names = alive.Names(*first);
        ASSERT_TRUE(alive(names)) << "not made";
        auto second = std::make_unique<T>(std::move(*first));
        // The moved-from owner goes first, while the new one lives: had the move left the names in
        // it, they would be deleted here.
        first.reset();
        EXPECT_TRUE(alive(names)) << "the moved-from owner deleted them";
        second.reset();
        EXPECT_FALSE(alive(names)) << "the new owner kept them";
        // GL keeps an error until it is asked for, so this also reports one raised earlier, such
        // as by deleting a program that no longer exists.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::unique_ptr<Window> window_;
    std::shared_ptr<const ContextToken> context_ = std::make_shared<const ContextToken>();
};

TEST_F(GpuOwnerTest, AMeshTextureTargetOrProgramMovedIsDeletedOnceByItsNewOwner) {
    {
        SCOPED_TRACE("mesh");
        // The test makes this buffer and deletes it itself, after both owners of the mesh are
        // gone.
        GLuint instances = 0;
        glGenBuffers(1, &instances);
        struct {
            std::pair<GLuint, GLuint> Names(const GlMesh& m) const {
                return {m.vao, m.vertexBuffer};
            }
            bool operator()(std::pair<GLuint, GLuint> n) const {
                // GL says yes only to names that have been bound and not deleted, so names merely
                // generated would count as not made.
                return glIsVertexArray(n.first) && glIsBuffer(n.second);
            }
        } alive;
        ExpectTheNamesMoveWithTheOwner(
            std::make_unique<GlMesh>(context_, *Primitives::Box(), instances), alive);
        glDeleteBuffers(1, &instances);
    }
    {
        SCOPED_TRACE("texture");
        struct {
            GLuint Names(const GlTexture& t) const { return t.id; }
            bool operator()(GLuint id) const { return glIsTexture(id); }
        } alive;
        ExpectTheNamesMoveWithTheOwner(
            std::make_unique<GlTexture>(context_, *Texture::Solid(4, 4, Color::White())), alive);
    }
    {
        SCOPED_TRACE("render target");
        struct {
            std::pair<GLuint, GLuint> Names(const GlRenderTarget& t) const {
                return {t.framebuffer, t.color};
            }
            bool operator()(std::pair<GLuint, GLuint> n) const {
                return glIsFramebuffer(n.first) && glIsTexture(n.second);
            }
        } alive;
        ExpectTheNamesMoveWithTheOwner(std::make_unique<GlRenderTarget>(context_, 8, 8), alive);
    }
    {
        SCOPED_TRACE("program");
        struct {
            // The program in use is its name; use none afterwards, so deleting it is not held
            // back.
            GLuint Names(const GlProgram& p) const {
                p.Use();
                GLint id = 0;
                glGetIntegerv(GL_CURRENT_PROGRAM, &id);
                glUseProgram(0);
                return static_cast<GLuint>(id);
            }
            bool operator()(GLuint id) const { return id != 0 && glIsProgram(id); }
        } alive;
        auto program = std::make_unique<GlProgram>("test", window_->IsGles(), shaders::kDepthVertex,
                                                   shaders::kDepthFragment);
        // Reading the name calls Use, so the program has to be valid first.
        ASSERT_TRUE(program->Valid());
        ExpectTheNamesMoveWithTheOwner(std::move(program), alive);
    }
}

}  // namespace
