/*
 * Draws small icons from formulas instead of image files. Each shape function maps a point of a
 * cell to a colour or to nothing, and ShapeFor picks one by upgrade name. AddUpgradeIcons first
 * groups the catalogue's sprites by texture name, then registers one deferred painter for each
 * texture, which runs the chosen shapes over their rects.
 */
#include "scenes/menu/UpgradeIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTextures.h"
#include "menu/UpgradeData.h"
#include "scenes/ui/Pictures.h"

namespace vantry::scenes {
namespace {

using engine::Color;
// The colour of an icon at (u, v), both -1..1 across its cell with y up; nothing outside it.
using Shape = std::optional<Color> (*)(float u, float v);

const Color kInk{0.15f, 0.15f, 0.2f, 1.0f};

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float du = (u - cu) / ru;
    const float dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

std::optional<Color> Heart(float u, float v) {
    // The heart is the curve (x² + y² - 1)³ = x²y³, with points on or inside it kept. The scale
    // and shift fit it to the cell: its bottom tip, y = -1, lands at v = -1.25 / 1.3, about -0.96.
    const float x = u * 1.3f;
    const float y = v * 1.3f + 0.25f;
    const float a = x * x + y * y - 1.0f;
    if (a * a * a - x * x * y * y * y > 0.0f) return std::nullopt;
    return Color{0.9f, 0.15f, 0.2f, 1.0f};
}

std::optional<Color> Clock(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 0.85f) return std::nullopt;
    if (r > 0.7f) return Color{0.2f, 0.5f, 0.95f, 1.0f};
    // Both hands start at -0.05, just past the centre, so they overlap there; the long one points
    // up and the short one right, showing three o'clock.
    const bool hand = (std::fabs(u) < 0.07f && v > -0.05f && v < 0.55f) ||
                      (std::fabs(v) < 0.07f && u > -0.05f && u < 0.4f);
    return hand ? kInk : Color::White();
}

std::optional<Color> Snout(float u, float v) {
    if (!InEllipse(u, v, 0.0f, 0.0f, 0.85f, 0.65f)) return std::nullopt;
    if (InEllipse(u, v, -0.32f, 0.0f, 0.13f, 0.24f) || InEllipse(u, v, 0.32f, 0.0f, 0.13f, 0.24f)) {
        return kInk;
    }
    return Color{0.72f, 0.74f, 0.8f, 1.0f};
}

std::optional<Color> Bottle(float u, float v, const Color& glass) {
    const float au = std::fabs(u);
    if (au < 0.18f && v >= 0.78f && v < 0.92f) return kInk;  // the cap
    const bool body = au < 0.42f && v > -0.88f && v < 0.2f;
    // The half-ellipse is as wide as the body at v = 0.2, so the outline has no step; it tops out
    // at v = 0.5, inside the neck's span.
    const bool shoulder = v >= 0.2f && InEllipse(u, v, 0.0f, 0.2f, 0.42f, 0.3f);
    const bool neck = au < 0.14f && v >= 0.2f && v < 0.78f;
    if (!body && !shoulder && !neck) return std::nullopt;
    if (body && v > -0.5f && v < -0.1f && au < 0.34f) return Color{0.97f, 0.95f, 0.88f, 1.0f};
    return glass;
}

std::optional<Color> GreenBottle(float u, float v) {
    return Bottle(u, v, Color{0.2f, 0.75f, 0.3f, 1.0f});
}

std::optional<Color> YellowBottle(float u, float v) {
    return Bottle(u, v, Color{0.95f, 0.8f, 0.15f, 1.0f});
}

std::optional<Color> Disc(float u, float v) {
    if (u * u + v * v > 0.64f) return std::nullopt;
    return Color{0.8f, 0.8f, 0.8f, 1.0f};
}

Shape ShapeFor(std::string_view upgradeName) {
    if (upgradeName == "lifeUpgradeName") return &Heart;
    if (upgradeName == "timeUpgrName") return &Clock;
    if (upgradeName == "steelSnoutUpgrName") return &Snout;
    if (upgradeName == "greenBottleUpgrName") return &GreenBottle;
    if (upgradeName == "yellowBottleUpgrName") return &YellowBottle;
    return &Disc;
}

}  // namespace

void AddUpgradeIcons(const UpgradeData& upgrades, engine::UiTextures& textures) {
    // Each new texture: the size it needs (the far corner of every rect naming it) and the
    // icons painted into it.
    struct Sheet {
        engine::Vector2 size{0.0f};
        std::vector<std::pair<engine::Rect, Shape>> icons;
    };
    std::map<std::string, Sheet> sheets;
    for (const UpgradeData::UpgradeInfo& info : upgrades) {
        const engine::Sprite* sprite = info.Sprite().Get();
        // Textures are added only after this loop, so a second upgrade on the same new texture
        // still passes the check and joins its sheet.
        if (!sprite || textures.Contains(sprite->textureName)) continue;
        Sheet& sheet = sheets[sprite->textureName];
        // Grows per axis: far corners (64, 128) and (128, 64) give 128 by 128.
        sheet.size = glm::max(sheet.size, sprite->rect.Max());
        sheet.icons.emplace_back(sprite->rect, ShapeFor(info.Name()));
    }
    for (auto& [name, sheet] : sheets) {
        // The painter runs after this function has returned, so it owns its name and sheet rather
        // than referring to the local map.
        textures.AddMadeOnUse(name, [name = name, sheet = std::move(sheet)] {
            auto texture = std::make_shared<engine::Texture>(
                name, static_cast<int>(std::ceil(sheet.size.x)),
                static_cast<int>(std::ceil(sheet.size.y)), Color{0.0f, 0.0f, 0.0f, 0.0f});
            for (const auto& [rect, shape] : sheet.icons)
                ui::PaintPicture(*texture, rect, shape);
            return texture;
        });
    }
}

}  // namespace vantry::scenes
