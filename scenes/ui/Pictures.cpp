#include "scenes/ui/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkAhead.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes::ui {
namespace {

using engine::Color;

constexpr int kSamplesPerAxis = 4;

// Inside the ellipse of centre (cu, cv) and radii (ru, rv): below 1.
float Ellipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru;
    const float dv = (v - cv) / rv;
    return du * du + dv * dv;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Gold, lit from the upper left: `light` 0 (shade) .. 1 (lit).
Color Gold(float light) {
    return Mix({0.80f, 0.52f, 0.06f, 1.0f}, {1.0f, 0.90f, 0.40f, 1.0f}, light);
}

std::optional<Color> Coin(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 0.96f) return std::nullopt;
    // A dark edge first, so the coin reads on gold buttons and dark panels alike.
    if (r > 0.88f) return Color{0.45f, 0.28f, 0.02f, 1.0f};
    const float lit = 0.5f + 0.5f * (v - u) / 1.414f;
    if (r > 0.72f) return Gold(0.25f + 0.75f * lit);
    // The stamped snout: a raised ring with two nostrils, shaded against the face.
    const float snout = Ellipse(u, v, 0.0f, -0.02f, 0.42f, 0.32f);
    if (snout < 1.0f && snout > 0.62f) return Gold(0.1f + 0.4f * lit);
    if (Ellipse(u, v, -0.15f, -0.02f, 0.08f, 0.13f) < 1.0f ||
        Ellipse(u, v, 0.15f, -0.02f, 0.08f, 0.13f) < 1.0f) {
        return Gold(0.05f);
    }
    // A glint on the upper left of the face.
    if (Ellipse(u, v, -0.38f, 0.4f, 0.16f, 0.1f) < 1.0f) return Color{1.0f, 0.98f, 0.85f, 1.0f};
    return Gold(0.45f + 0.55f * lit);
}

std::optional<Color> Gift(float u, float v) {
    const Color ink{0.3f, 0.06f, 0.1f, 1.0f};
    const Color ribbon{1.0f, 0.84f, 0.25f, 1.0f};
    const Color ribbonShade{0.85f, 0.62f, 0.1f, 1.0f};
    const float au = std::fabs(u);
    // The bow: two loops and a knot above the lid.
    const bool knot = Ellipse(u, v, 0.0f, 0.5f, 0.13f, 0.11f) < 1.0f;
    const float loop =
        std::min(Ellipse(u, v, -0.3f, 0.62f, 0.3f, 0.2f), Ellipse(u, v, 0.3f, 0.62f, 0.3f, 0.2f));
    if (knot) return ribbonShade;
    if (loop < 0.35f) return ribbonShade;  // the loops' holes
    if (loop < 0.75f) return ribbon;
    if (loop < 1.0f) return ink;
    // The lid, wider than the box, then the box.
    const bool lid = au < 0.92f && v > 0.18f && v < 0.46f;
    const bool box = au < 0.8f && v > -0.9f && v <= 0.18f;
    if (!lid && !box) return std::nullopt;
    const bool edge = lid ? (au > 0.86f || v < 0.23f || v > 0.41f) : (au > 0.74f || v < -0.84f);
    if (edge) return ink;
    if (au < 0.15f) return au < 0.05f ? ribbon : Mix(ribbon, ribbonShade, (au - 0.05f) / 0.1f);
    const Color red{0.9f, 0.2f, 0.28f, 1.0f};
    const Color deep{0.65f, 0.1f, 0.18f, 1.0f};
    if (lid) return red;
    if (box && v > -0.1f && v < 0.04f) return ribbon;  // the ribbon round the box
    return Mix(deep, red, 0.5f + 0.5f * (-u));
}

std::optional<Color> PigFace(float u, float v) {
    const Color ink{0.28f, 0.1f, 0.14f, 1.0f};
    const Color skin{1.0f, 0.72f, 0.78f, 1.0f};
    const Color shade{0.93f, 0.55f, 0.64f, 1.0f};
    const Color inner{0.85f, 0.4f, 0.5f, 1.0f};
    // Ears: triangles leaning out from the top of the head.
    for (float side : {-1.0f, 1.0f}) {
        const float x = u * side;
        // Corners (0.28, 0.5), (0.9, 0.95), (0.72, 0.3): in when left of each edge.
        auto left = [&](float ax, float ay, float bx, float by) {
            return (bx - ax) * (v - ay) - (by - ay) * (x - ax);
        };
        const float e1 = left(0.28f, 0.5f, 0.9f, 0.95f);
        const float e2 = left(0.9f, 0.95f, 0.72f, 0.3f);
        const float e3 = left(0.72f, 0.3f, 0.28f, 0.5f);
        const bool in = (e1 <= 0 && e2 <= 0 && e3 <= 0) || (e1 >= 0 && e2 >= 0 && e3 >= 0);
        if (in && Ellipse(u, v, 0.0f, -0.08f, 0.82f, 0.74f) > 1.0f) {
            const float d = std::min({std::fabs(e1), std::fabs(e2), std::fabs(e3)});
            return d < 0.035f ? ink : (d < 0.09f ? shade : inner);
        }
    }
    const float head = Ellipse(u, v, 0.0f, -0.08f, 0.82f, 0.74f);
    if (head > 1.0f) return std::nullopt;
    if (head > 0.88f) return ink;
    // Eyes, each with a glint.
    for (float side : {-1.0f, 1.0f}) {
        if (Ellipse(u, v, 0.32f * side + 0.04f, 0.2f, 0.035f, 0.035f) < 1.0f) {
            return Color::White();
        }
        if (Ellipse(u, v, 0.32f * side, 0.16f, 0.09f, 0.11f) < 1.0f) return ink;
    }
    // The snout with its nostrils.
    const float snout = Ellipse(u, v, 0.0f, -0.3f, 0.36f, 0.25f);
    if (snout < 1.0f) {
        if (snout > 0.8f) return ink;
        if (Ellipse(u, v, -0.13f, -0.3f, 0.06f, 0.1f) < 1.0f ||
            Ellipse(u, v, 0.13f, -0.3f, 0.06f, 0.1f) < 1.0f) {
            return ink;
        }
        return Mix(shade, inner, 0.3f);
    }
    // Cheeks, then the skin shaded towards the jaw.
    if (std::min(Ellipse(u, v, -0.55f, -0.25f, 0.13f, 0.09f),
                 Ellipse(u, v, 0.55f, -0.25f, 0.13f, 0.09f)) < 1.0f) {
        return Mix(skin, inner, 0.35f);
    }
    return Mix(shade, skin, 0.5f + 0.6f * (v + 0.2f));
}

std::optional<Color> Dial(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 1.0f) return std::nullopt;
    return r > 0.9f ? Color{0.7f, 0.7f, 0.7f, 1.0f} : Color::White();
}

std::optional<Color> Padlock(float u, float v) {
    const Color ink{0.3f, 0.2f, 0.02f, 1.0f};
    const float au = std::fabs(u);
    // The hoop: half a ring over the body, its legs down into it.
    const float r = std::sqrt(u * u + (v - 0.25f) * (v - 0.25f));
    const bool hoop = (v >= 0.25f && r > 0.34f && r < 0.56f) ||
                      (v < 0.25f && v > -0.1f && au > 0.34f && au < 0.56f);
    const bool body = au < 0.8f && v > -0.95f && v <= -0.1f;
    if (body) {
        if (au > 0.72f || v < -0.87f || v > -0.18f) return ink;
        // The keyhole.
        if (Ellipse(u, v, 0.0f, -0.42f, 0.12f, 0.12f) < 1.0f ||
            (au < 0.05f && v < -0.42f && v > -0.7f))
            return ink;
        return Gold(0.35f + 0.5f * (v + 0.95f));
    }
    if (!hoop) return std::nullopt;
    const bool rim = (v >= 0.25f) ? (r < 0.39f || r > 0.51f) : (au < 0.39f || au > 0.51f);
    return rim ? ink : Color{0.78f, 0.8f, 0.84f, 1.0f};
}

// Below 0 inside a rounded square reaching `half` from the middle with corners of `radius`.
float RoundedSquare(float u, float v, float half, float radius) {
    const float qx = std::fabs(u) - (half - radius);
    const float qy = std::fabs(v) - (half - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color Grey(float level) {
    return {level, level, level, 1.0f};
}

enum class FaceState { Normal, Hover, Pressed, Disabled };

// A button's frame. Greys only: the image's colour gives the hue, the greys its light, so a
// normal face shows that colour nearly as it is.
std::optional<Color> ButtonFrame(float u, float v, FaceState state) {
    const float d = RoundedSquare(u, v, 0.97f, 0.5f);
    if (d > 0.0f) return std::nullopt;
    constexpr float kLipTop = -0.62f;
    const float up = (v - kLipTop) / (1.0f - kLipTop);
    switch (state) {
        case FaceState::Normal:
            if (d > -0.1f) return Grey(0.42f);
            if (v < kLipTop) return Grey(0.66f);  // the button's side, under its face
            return Grey(0.93f + 0.07f * up);
        case FaceState::Hover:
            // A bolder outline round a face in full light.
            if (d > -0.22f) return Grey(0.25f);
            if (v < kLipTop) return Grey(0.72f);
            return Grey(1.0f);
        case FaceState::Pressed:
            // Pushed down level with its lip: the top edge falls into shade.
            if (d > -0.1f) return Grey(0.42f);
            if (v > 0.67f && d > -0.3f) return Grey(0.6f);
            return Grey(0.8f);
        case FaceState::Disabled:
            if (d > -0.1f) return Grey(0.7f);
            return Grey(0.9f);
    }
    return Grey(0.93f);
}

std::optional<Color> ButtonFace(float u, float v) {
    return ButtonFrame(u, v, FaceState::Normal);
}
std::optional<Color> ButtonHover(float u, float v) {
    return ButtonFrame(u, v, FaceState::Hover);
}
std::optional<Color> ButtonPressed(float u, float v) {
    return ButtonFrame(u, v, FaceState::Pressed);
}
std::optional<Color> ButtonDisabled(float u, float v) {
    return ButtonFrame(u, v, FaceState::Disabled);
}

std::optional<Color> Panel(float u, float v) {
    const float d = RoundedSquare(u, v, 0.97f, 0.45f);
    if (d > 0.0f) return std::nullopt;
    if (d > -0.08f) return Grey(0.62f);
    return Grey(0.97f + 0.03f * std::clamp(v, 0.0f, 1.0f));
}

struct PictureLook {
    const char* name;
    int pixels;
    std::optional<Color> (*shape)(float u, float v);
    float border = 0.0f;  // texture pixels kept on each side when sliced; 0: not a frame
};

// Frames: 64 pixels with corners of 16, kept by 24-pixel borders.
constexpr int kFramePixels = 64;
constexpr float kFrameBorder = 24.0f;

PictureLook LookOf(Picture picture) {
    switch (picture) {
        case Picture::Coin:
            return {"PictureCoin", 128, &Coin};
        case Picture::Gift:
            return {"PictureGift", 192, &Gift};
        case Picture::PigFace:
            return {"PicturePigFace", 256, &PigFace};
        case Picture::Dial:
            return {"PictureDial", 256, &Dial};
        case Picture::Padlock:
            return {"PicturePadlock", 64, &Padlock};
        case Picture::ButtonFace:
            return {"PictureButtonFace", kFramePixels, &ButtonFace, kFrameBorder};
        case Picture::ButtonHover:
            return {"PictureButtonHover", kFramePixels, &ButtonHover, kFrameBorder};
        case Picture::ButtonPressed:
            return {"PictureButtonPressed", kFramePixels, &ButtonPressed, kFrameBorder};
        case Picture::ButtonDisabled:
            return {"PictureButtonDisabled", kFramePixels, &ButtonDisabled, kFrameBorder};
        case Picture::Panel:
            return {"PicturePanel", kFramePixels, &Panel, kFrameBorder};
    }
    return {"PictureCoin", 128, &Coin};
}

}  // namespace

void PaintPicture(engine::Texture& texture, const engine::Rect& rect, const PictureShape& shape,
                  float margin) {
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            float r = 0.0f, g = 0.0f, b = 0.0f, covered = 0.0f;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const float fx = (static_cast<float>(px) + (sx + 0.5f) / kSamplesPerAxis) / w;
                    const float fy = (static_cast<float>(py) + (sy + 0.5f) / kSamplesPerAxis) / h;
                    if (auto c = shape((fx * 2.0f - 1.0f) * margin, (fy * 2.0f - 1.0f) * margin)) {
                        r += c->r;
                        g += c->g;
                        b += c->b;
                        covered += 1.0f;
                    }
                }
            }
            if (covered == 0.0f) continue;
            constexpr float kSamples = kSamplesPerAxis * kSamplesPerAxis;
            texture.SetPixel(x0 + px, y0 + py,
                             Color{r / covered, g / covered, b / covered, covered / kSamples});
        }
    }
}

engine::Sprite& KeptSprite(const std::string& name, int width, int height,
                           std::function<std::shared_ptr<engine::Texture>()> paint) {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    if (auto* sprite = assets.Find<engine::Sprite>(name)) return *sprite;
    engine::Sprite& sprite = assets.Create<engine::Sprite>(name);
    sprite.textureName = name;
    sprite.rect = engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    engine::UiSystem::Get().Textures().AddMadeOnUse(name, std::move(paint));
    return sprite;
}

namespace {

// `look`'s own texture, painted.
std::shared_ptr<engine::Texture> Paint(const PictureLook& look) {
    auto texture =
        std::make_shared<engine::Texture>(look.name, look.pixels, look.pixels, Color::Clear());
    const float size = static_cast<float>(look.pixels);
    // A frame's edge meets its texture's, so slices join up; a picture keeps a border clear.
    PaintPicture(*texture, engine::Rect{0.0f, 0.0f, size, size}, look.shape,
                 look.border > 0.0f ? 1.0f : 1.02f);
    return texture;
}

// Every picture's texture by name.
using Painted = std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>>;
constexpr const char* kPaintedAhead = "interface pictures";

// The pictures painted ahead (PaintPicturesAhead) and not shown yet; main thread only.
Painted& PaintedAhead() {
    static Painted painted;
    return painted;
}

}  // namespace

engine::WorkAhead PaintPicturesAhead() {
    return engine::WorkAhead::Start<Painted>(kPaintedAhead, [] {
        Painted painted;
        for (int i = 0; i <= static_cast<int>(Picture::Panel); ++i) {  // Panel is the last
            const PictureLook look = LookOf(static_cast<Picture>(i));
            painted.emplace(look.name, Paint(look));
        }
        return painted;
    });
}

engine::Sprite& PictureSprite(Picture picture) {
    const PictureLook look = LookOf(picture);
    engine::Sprite& sprite = KeptSprite(look.name, look.pixels, look.pixels, [look] {
        Painted& ahead = PaintedAhead();
        if (std::optional<Painted> painted = engine::WorkAhead::Take<Painted>(kPaintedAhead))
            ahead.merge(*painted);
        if (auto it = ahead.find(look.name); it != ahead.end()) {
            std::shared_ptr<engine::Texture> texture = std::move(it->second);
            ahead.erase(it);
            return texture;
        }
        return Paint(look);
    });
    sprite.border = engine::Vector4(look.border);
    return sprite;
}

engine::Image& MakePicture(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, Picture picture) {
    engine::Image& image = MakeImage(parent, name, anchor, offset, size, Color::White());
    image.sprite = &PictureSprite(picture);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace vantry::scenes::ui
