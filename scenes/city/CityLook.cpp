/*
 * Paints the city's textures in code and turns buildings, pavements and road markings into quads
 * and boxes, sorted into the parts of a MeshSet by material. Once they are added, MeshSet::Build
 * joins the filled parts into one mesh, a submesh each, and lists the materials in the same order.
 * CityMaterials makes the shared materials, textures included, on its first call. Tints travel in
 * the vertex colours, so one facade material serves differently coloured buildings. Random choices
 * come from the LayoutRandom passed in, which makes the order of the draws part of the result.
 */
#include "scenes/city/CityLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace vantry::scenes::citylook {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The facade atlas: cells of one bay and one floor each, four across, two up.
constexpr int kCell = 64;
constexpr int kCellsX = 4;
constexpr int kCellsY = 2;
// Column and row in the atlas, not pixels; CellPainter and UvOf both multiply by kCell.
struct Cell {
    int x, y;
};
constexpr Cell kWindow{0, 0};
constexpr Cell kTwinWindows{1, 0};
constexpr Cell kBalcony{2, 0};
constexpr Cell kShutters{3, 0};
constexpr Cell kShop{0, 1};
constexpr Cell kDoor{1, 1};
constexpr Cell kBlank{2, 1};
constexpr Cell kTallWindow{3, 1};
// The cells a building may repeat over its upper floors. Shop, door and blank wall are left out
// because AddWalls places those itself.
constexpr Cell kUpperCells[] = {kWindow, kTwinWindows, kBalcony, kShutters, kTallWindow};

constexpr Color kWallTints[] = {
    {0.93f, 0.86f, 0.72f}, {0.74f, 0.4f, 0.32f},  {0.86f, 0.68f, 0.44f}, {0.8f, 0.8f, 0.77f},
    {0.62f, 0.68f, 0.76f}, {0.9f, 0.62f, 0.52f},  {0.66f, 0.8f, 0.7f},   {0.95f, 0.94f, 0.9f},
    {0.58f, 0.5f, 0.44f},  {0.82f, 0.74f, 0.86f},
};
constexpr Color kRoof{0.36f, 0.35f, 0.34f};
constexpr Color kRoofThings{0.62f, 0.63f, 0.64f};
constexpr Color kTank{0.45f, 0.33f, 0.24f};
// The street reads by colour as well as brightness: cool dark asphalt, warm sandstone paving,
// pale granite kerbs, white paint.
constexpr Color kKerb{0.78f, 0.78f, 0.76f};
constexpr Color kKerbSide{0.62f, 0.62f, 0.61f};
constexpr Color kPaint{0.97f, 0.97f, 0.94f};
// Of the sun a shadow takes from road paint and kerb stones (the street's: RenderEnvironment),
// and their own glow.
constexpr float kPaintShadowStrength = 0.35f;
constexpr Color kPaintGlow{0.07f, 0.07f, 0.07f};
constexpr float kKerbWidth = 0.3f;
// Height of the markings above y = 0, so they do not flicker against a road surface at that
// height.
constexpr float kMarkingLift = 0.015f;

// Clamps each channel at 1, so a factor above 1 cannot overshoot; alpha passes through unscaled.
Color Scaled(const Color& c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// Pixel painting of one atlas cell: (x, y) from its bottom-left corner, 0 … kCell − 1.
class CellPainter {
public:
    // Keeps the cell's corner in texture pixels: kDoor at {1, 1} starts at (64, 64).
    CellPainter(engine::Texture& t, Cell cell) : t_(t), ox_(cell.x * kCell), oy_(cell.y * kCell) {}
    // A wall pixel: tinted by the building (alpha 1), with a little grain.
    void Wall(int x, int y, float shade = 1.0f) {
        // The grain runs from 0.94 to 1.0 and depends on the position within the cell, so a wall
        // pixel matches its counterpart in the other cells and in every run.
        const float grain = 0.94f + 0.06f * Hash(x, y);
        Set(x, y, Color{shade * grain, shade * grain, shade * grain, 1.0f});
    }
    // Untinted (alpha 0): glass, frames, doors keep their own colours.
    void Own(int x, int y, const Color& c) { Set(x, y, c.WithAlpha(0.0f)); }
    // Glass with the sky's reflection brighter at the top.
    void Glass(int x, int y, int y0, int y1) {
        // Runs from 0 at y0 towards 1 at y1; the max keeps an empty range from dividing by zero.
        const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0));
        const Color low{0.16f, 0.21f, 0.3f};
        const Color high{0.42f, 0.52f, 0.62f};
        Own(x, y,
            Color{low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t,
                  low.b + (high.b - low.b) * t});
    }
    // A window: glass inside a frame from (x0, y0) to (x1, y1) exclusive, with a sill below.
    void Window(int x0, int y0, int x1, int y1, bool mullion = true) {
        const Color frame{0.86f, 0.85f, 0.82f};
        // The loop reaches past the glass: one pixel of frame on each side, then a row of sill at
        // y0 - 2. The shadow below lands on y0 - 3, so a window needs three free rows beneath it.
        for (int y = y0 - 2; y < y1 + 1; ++y) {
            for (int x = x0 - 1; x < x1 + 1; ++x) {
                const bool edge = x < x0 || x >= x1 || y < y0 || y >= y1;
                // The cross bar sits four pixels above the middle. For the window from (18, 18) to
                // (46, 54) the bars are at x = 32 and y = 40.
                const bool bar = mullion && (x == (x0 + x1) / 2 || y == (y0 + y1) / 2 + 4);
                if (y < y0 - 1) {
                    Own(x, y, Color{0.7f, 0.69f, 0.66f});  // the sill
                } else if (edge || bar) {
                    Own(x, y, frame);
                } else {
                    Glass(x, y, y0, y1);
                }
            }
        }
        // The sill's shadow on the wall.
        for (int x = x0 - 1; x < x1 + 1; ++x)
            Wall(x, y0 - 3, 0.8f);
    }

private:
    static float Hash(int x, int y) {
        // Unsigned arithmetic wraps by definition, so the large products are well defined; the low
        // 16 bits are then scaled to 0 … 1.
        std::uint32_t h =
            static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>(h & 0xFFFFu) / 65535.0f;
    }
    void Set(int x, int y, const Color& c) {
        // Pixels outside the cell are dropped, which keeps an oversized shape from painting over
        // the neighbouring cell.
        if (x < 0 || y < 0 || x >= kCell || y >= kCell) return;
        t_.SetPixel(ox_ + x, oy_ + y, c);
    }
    // Held by reference: the texture has to outlive the painter.
    engine::Texture& t_;
    int ox_, oy_;
};

std::shared_ptr<engine::Texture> FacadeAtlas() {
    auto t = std::make_shared<engine::Texture>("FacadeAtlas", kCell * kCellsX, kCell * kCellsY,
                                               Color::White());
    // Every cell is first filled with plain wall, alpha 1, and the details are painted over it.
    // Doing this later would wipe them out.
    for (int cy = 0; cy < kCellsY; ++cy) {
        for (int cx = 0; cx < kCellsX; ++cx) {
            CellPainter p(*t, {cx, cy});
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    p.Wall(x, y);
        }
    }
    {
        CellPainter p(*t, kWindow);
        p.Window(18, 18, 46, 54);
    }
    {
        CellPainter p(*t, kTwinWindows);
        p.Window(9, 22, 27, 52, false);
        p.Window(37, 22, 55, 52, false);
    }
    {
        CellPainter p(*t, kBalcony);
        p.Window(16, 14, 48, 56);
        // A railing across the lower third, dark iron.
        const Color iron{0.15f, 0.15f, 0.16f};
        // Painted after the window, so the iron covers its lower glass. The rails are rows 9 and
        // 26, with a post at each multiple of five, from x = 10 to 55.
        for (int x = 8; x < 56; ++x) {
            p.Own(x, 26, iron);
            p.Own(x, 9, iron);
            if (x % 5 == 0)
                for (int y = 9; y < 27; ++y)
                    p.Own(x, y, iron);
        }
        for (int x = 8; x < 56; ++x)
            for (int y = 5; y < 9; ++y)
                p.Own(x, y, Color{0.55f, 0.54f, 0.52f});  // the slab
    }
    {
        CellPainter p(*t, kShutters);
        p.Window(22, 18, 42, 52);
        const Color shutter{0.25f, 0.36f, 0.28f};
        // The window's frame takes columns 21 and 42, so the shutters, columns 11 to 20 and 43 to
        // 52, sit flush against it. Every fourth row is darker, to read as slats.
        for (int y = 17; y < 53; ++y) {
            for (int x = 11; x < 21; ++x)
                p.Own(x, y, (y % 4 == 0) ? Scaled(shutter, 0.75f) : shutter);
            for (int x = 43; x < 53; ++x)
                p.Own(x, y, (y % 4 == 0) ? Scaled(shutter, 0.75f) : shutter);
        }
    }
    {
        CellPainter p(*t, kTallWindow);
        p.Window(20, 10, 44, 58);
    }
    {
        // A shop: a wide window to the ground under a sign band and an awning's shadow.
        CellPainter p(*t, kShop);
        const Color sign{0.2f, 0.22f, 0.26f};
        // The sign runs the cell's full width, so shops in neighbouring bays share one almost
        // unbroken band.
        for (int y = 46; y < 56; ++y)
            for (int x = 0; x < kCell; ++x)
                p.Own(x, y, sign);
        for (int x = 0; x < kCell; ++x)
            p.Wall(x, 45, 0.6f);
        for (int y = 4; y < 44; ++y) {
            for (int x = 4; x < 60; ++x) {
                const bool frame = x < 6 || x >= 58 || y < 6 || y >= 42 || x == 31 || x == 32;
                if (frame) {
                    p.Own(x, y, Color{0.3f, 0.3f, 0.32f});
                } else {
                    p.Glass(x, y, 6, 42);
                }
            }
        }
    }
    {
        CellPainter p(*t, kDoor);
        const Color wood{0.36f, 0.22f, 0.14f};
        for (int y = 0; y < 44; ++y) {
            for (int x = 20; x < 44; ++x) {
                // The frame has no bottom edge because the door stands on the ground at y = 0. The
                // tests go from frame to glass to wood, so the dark line at x = 32 does not cross
                // the pane.
                const bool frame = x < 22 || x >= 42 || y >= 42;
                const bool glass = y > 26 && y < 38 && x > 25 && x < 39;
                if (frame) {
                    p.Own(x, y, Color{0.82f, 0.81f, 0.78f});
                } else if (glass) {
                    p.Glass(x, y, 26, 38);
                } else {
                    p.Own(x, y, (x == 32) ? Scaled(wood, 0.7f) : wood);
                }
            }
        }
        p.Window(4, 22, 14, 40, false);
        p.Window(50, 22, 60, 40, false);
    }
    {
        // Blank wall with a string course.
        CellPainter p(*t, kBlank);
        // A light row over a dark one reads as a ledge catching the sun.
        for (int x = 0; x < kCell; ++x) {
            p.Wall(x, 30, 1.08f);
            p.Wall(x, 29, 0.82f);
        }
    }
    return t;
}

// Grout falls on pixels 0 and 32 of each axis, so the pattern carries on when the texture repeats.
// AddPavement lays one repeat over 1.6 m, which makes a slab 0.8 m wide.
std::shared_ptr<engine::Texture> PavingTexture() {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>("Paving", kSize, kSize, Color::White());
    const auto noise = engine::Texture::Noise(kSize, kSize, 7, {0.62f, 0.56f, 0.48f, 1.0f},
                                              {0.72f, 0.66f, 0.57f, 1.0f}, 6);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Square slabs, two across the texture, with grout between.
            const bool grout = (x % 32) < 1 || (y % 32) < 1;
            const Color c = noise->GetPixel(x, y);
            t->SetPixel(x, y, grout ? Scaled(c, 0.72f) : c);
        }
    }
    return t;
}

std::shared_ptr<engine::Texture> AsphaltTexture() {
    auto t = engine::Texture::Noise(64, 64, 3, {0.18f, 0.19f, 0.22f, 1.0f},
                                    {0.27f, 0.28f, 0.31f, 1.0f}, 3);
    t->SetName("Asphalt");
    return t;
}

std::shared_ptr<engine::Material> Lit(const char* name, std::shared_ptr<engine::Texture> texture) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::Lit);
    m->SetName(name);
    // Without a texture the main texture is left as the material came, and the look rests on
    // vertex colours and later settings.
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

// Uvs of a whole atlas cell, a little in from its edges so neighbours do not bleed in.
struct CellUv {
    Vector2 min, max;
};
// Pulls each edge in by one pixel. For kDoor, u runs from 65/256 to 127/256 and v from 65/128 to
// 127/128.
CellUv UvOf(Cell c) {
    const float inset = 1.0f;
    const float w = static_cast<float>(kCell * kCellsX), h = static_cast<float>(kCell * kCellsY);
    return {{(static_cast<float>(c.x * kCell) + inset) / w,
             (static_cast<float>(c.y * kCell) + inset) / h},
            {(static_cast<float>((c.x + 1) * kCell) - inset) / w,
             (static_cast<float>((c.y + 1) * kCell) - inset) / h}};
}

// A wall quad from `a` (bottom left seen from outside) along `along` by `up`.
void AddWallQuad(engine::MeshBuilder& b, const Vector3& a, const Vector3& along, const Vector3& up,
                 const Vector3& normal, Cell cell, const Color& tint) {
    // Each quad has four vertices of its own, because neighbouring bays need different uvs at the
    // edge they share. The corners go bottom left, top left, top right, bottom right: clockwise
    // from outside, as in AddBox.
    const CellUv uv = UvOf(cell);
    const auto i0 = b.AddVertex(a, normal, {uv.min.x, uv.min.y}, tint);
    const auto i1 = b.AddVertex(a + up, normal, {uv.min.x, uv.max.y}, tint);
    const auto i2 = b.AddVertex(a + up + along, normal, {uv.max.x, uv.max.y}, tint);
    const auto i3 = b.AddVertex(a + along, normal, {uv.max.x, uv.min.y}, tint);
    b.AddTriangle(i0, i1, i2);
    b.AddTriangle(i0, i2, i3);
}

// Drawn once per building and used for both parts of a stepped one, so the upper part matches the
// lower.
struct Facade {
    Color tint;
    Cell upper;
    bool shops;
    float floorHeight;
};

// Walls of one box part of a building, from `bottom` up `height`; the street floor gets shops
// or a door when `street`.
void AddWalls(MeshSet& mesh, const Vector3& centre, const Vector2& half, float bottom, float height,
              const Facade& f, bool street, LayoutRandom& random) {
    // Rounds to whole floors, at least one, then stretches them to fill the height exactly: 30 m
    // at 3.2 m gives 9 floors of 3.33 m. No atlas cell is cut off at the top.
    const int floors = std::max(1, static_cast<int>(std::lround(height / f.floorHeight)));
    const float floorHeight = height / static_cast<float>(floors);
    struct Side {
        Vector3 from, along, normal;
    };
    // Each side starts at its left corner seen from outside and runs right, as AddWallQuad
    // expects; reversing one would turn its quads inside out.
    const Side sides[] = {
        {{-half.x, 0, -half.y}, {2 * half.x, 0, 0}, engine::Vec3::Back},
        {{half.x, 0, -half.y}, {0, 0, 2 * half.y}, engine::Vec3::Right},
        {{half.x, 0, half.y}, {-2 * half.x, 0, 0}, engine::Vec3::Forward},
        {{-half.x, 0, half.y}, {0, 0, -2 * half.y}, engine::Vec3::Left},
    };
    for (const Side& s : sides) {
        const float width = glm::length(s.along);
        // The same rounding across the wall: 20 m gives 6 bays of 3.33 m.
        const int bays = std::max(1, static_cast<int>(std::lround(width / 3.2f)));
        const Vector3 bay = s.along / static_cast<float>(bays);
        for (int fl = 0; fl < floors; ++fl) {
            for (int i = 0; i < bays; ++i) {
                Cell cell = f.upper;
                if (street && fl == 0) {
                    // Every side gets a door in its middle bay, bay 3 of 6. Street cells skip the
                    // blank-wall draw, so the number of draws depends on the floors and bays.
                    cell = i == bays / 2 ? kDoor : (f.shops ? kShop : f.upper);
                } else if (random.Chance(0.06f)) {
                    cell = kBlank;
                }
                const Vector3 at =
                    centre + s.from + bay * static_cast<float>(i) +
                    Vector3{0.0f, bottom + floorHeight * static_cast<float>(fl), 0.0f};
                AddWallQuad(mesh[MeshSet::kFacade], at, bay, {0, floorHeight, 0}, s.normal, cell,
                            f.tint);
            }
        }
    }
}

// The top of one box part: a cornice round the walls' top, a parapet, the roof inside it.
void AddTop(MeshSet& mesh, const Vector3& centre, const Vector2& half, float top, const Color& tint,
            LayoutRandom& random, bool things) {
    engine::MeshBuilder& plain = mesh[MeshSet::kPlain];
    const Color cornice = Scaled(tint, 0.82f);
    // The cornice sticks out 0.15 m on each side and ends level with the walls' top.
    AddBox(plain, centre + Vector3{0, top - 0.35f, 0},
           {2 * half.x + 0.3f, 0.35f, 2 * half.y + 0.3f}, cornice, false);
    const float t = 0.25f, h = 0.6f;
    AddBox(plain, centre + Vector3{0, top, -half.y + t * 0.5f}, {2 * half.x, h, t}, cornice);
    AddBox(plain, centre + Vector3{0, top, half.y - t * 0.5f}, {2 * half.x, h, t}, cornice);
    // Shortened by both wall thicknesses to fit between the two parapets along x, so no faces
    // overlap at the corners.
    AddBox(plain, centre + Vector3{-half.x + t * 0.5f, top, 0}, {t, h, 2 * half.y - 2 * t},
           cornice);
    AddBox(plain, centre + Vector3{half.x - t * 0.5f, top, 0}, {t, h, 2 * half.y - 2 * t}, cornice);
    // Roofs grey, with a touch of the walls' colour: the map tells the buildings apart.
    const Color roof{kRoof.r * 0.7f + tint.r * 0.3f, kRoof.g * 0.7f + tint.g * 0.3f,
                     kRoof.b * 0.7f + tint.b * 0.3f, 1.0f};
    // Covers the whole footprint; on the lower part of a stepped building the upper walls rise
    // through it.
    AddGroundQuad(plain, {centre.x - half.x, centre.z - half.y},
                  {centre.x + half.x, centre.z + half.y}, top + 0.02f, roof);
    if (!things) return;
    const int units = 1 + random.Pick(3);
    for (int i = 0; i < units; ++i) {
        // Spread over the inner part of the roof: with a half width of 10, x stays within 5.1 of
        // the centre. The braces guarantee that x is drawn before z; parentheses would leave that
        // order open.
        const Vector3 at{centre.x + random.Range(-0.6f, 0.6f) * (half.x - 1.5f), top,
                         centre.z + random.Range(-0.6f, 0.6f) * (half.y - 1.5f)};
        AddBox(plain, at,
               {random.Range(1.0f, 2.0f), random.Range(0.6f, 1.1f), random.Range(0.8f, 1.6f)},
               kRoofThings);
    }
    if (random.Chance(0.35f)) {
        // A water tank on legs.
        const Vector3 at{centre.x + 0.5f * (half.x - 1.6f), top, centre.z - 0.5f * (half.y - 1.6f)};
        for (float dx : {-0.6f, 0.6f})
            for (float dz : {-0.6f, 0.6f})
                AddBox(plain, at + Vector3{dx, 0, dz}, {0.12f, 1.2f, 0.12f}, Scaled(kTank, 0.6f));
        // Made for the first tank and kept for all later ones. Its centre is raised by 2.1, half
        // its 1.8 height above the 1.2 m legs, so it rests on them.
        static const std::shared_ptr<engine::Mesh> tank =
            engine::Primitives::Cylinder(0.9f, 1.8f, 12);
        plain.AddMesh(*tank, glm::translate(engine::Matrix4(1.0f), at + Vector3{0, 2.1f, 0}),
                      kTank);
    }
}

}  // namespace

const Materials& CityMaterials() {
    // Built on the first call and shared from then on, so a change to one of these materials shows
    // on everything that uses it.
    static const Materials materials = [] {
        Materials m;
        m.facade = Lit("Facade", FacadeAtlas());
        // The atlas's alpha says where the building's colour tints it: walls, not glass.
        m.facade->SetFloat(engine::MaterialProperty::TintMask, 1.0f);
        m.plain = Lit("CityPlain", nullptr);
        m.asphalt = Lit("Asphalt", AsphaltTexture());
        m.paving = Lit("Paving", PavingTexture());
        m.paint = Lit("StreetPaint", nullptr);
        // Kerb stones go into this part too, so they share the paint's weaker shadows and glow.
        m.paint->SetFloat(engine::MaterialProperty::ShadowStrength, kPaintShadowStrength);
        m.paint->SetColor(engine::MaterialProperty::Emission, kPaintGlow);
        m.water = std::make_shared<engine::Material>(engine::Shaders::LitTransparent);
        m.water->SetName("Water");
        m.water->SetColor({0.22f, 0.48f, 0.62f, 0.78f});
        return m;
    }();
    return materials;
}

std::shared_ptr<engine::Mesh> MeshSet::Build(
    std::string name, std::vector<std::shared_ptr<engine::Material>>& materials) {
    const Materials& m = CityMaterials();
    // Indexed by part number, so this order has to follow the MeshSet constants.
    const std::shared_ptr<engine::Material> byPart[kCount] = {m.facade, m.plain, m.asphalt,
                                                              m.paving, m.paint};
    engine::MeshBuilder all;
    materials.clear();
    for (int p = 0; p < kCount; ++p) {
        // An empty part gets neither a submesh nor a material, which keeps both lists in step.
        // With just walls and paving filled, paving is submesh 1 and its material is at index 1.
        if (parts_[p].VertexCount() == 0) continue;
        all.BeginSubMesh();
        all.AddMesh(*parts_[p].Build(name));
        materials.push_back(byPart[p]);
    }
    // The name is moved only here, after the loop has made its last copy.
    return all.Build(std::move(name));
}

// `base` is the centre of the bottom face: a base at y = 12 with a height of 0.6 spans 12 to 12.6.
// There is no bottom face, so a box hung in the air is open from below. Pass `top` as false where
// something else covers it.
void AddBox(engine::MeshBuilder& b, const Vector3& base, const Vector3& size, const Color& color,
            bool top) {
    const Vector3 h = size * 0.5f;
    const Vector3 c = base + Vector3{0, h.y, 0};
    auto quad = [&](Vector3 a, Vector3 bb, Vector3 cc, Vector3 d) {
        b.AddQuad(c + a, c + bb, c + cc, c + d, color);
    };
    // Clockwise seen from outside.
    quad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z});  // -z
    quad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});      // +z
    quad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z});  // -x
    quad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});      // +x
    if (top) quad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});
}

// The y of `min` and `max` is world z. Uvs come from world position, so adjoining quads continue
// one pattern: at 1.6 m per repeat, x = 3.2 gives u = 2. `uvMetres` must not be zero.
void AddGroundQuad(engine::MeshBuilder& b, const Vector2& min, const Vector2& max, float y,
                   const Color& color, float uvMetres) {
    const Vector3 n = engine::Vec3::Up;
    auto uv = [&](float x, float z) { return Vector2{x / uvMetres, z / uvMetres}; };
    const auto i0 = b.AddVertex({min.x, y, min.y}, n, uv(min.x, min.y), color);
    const auto i1 = b.AddVertex({min.x, y, max.y}, n, uv(min.x, max.y), color);
    const auto i2 = b.AddVertex({max.x, y, max.y}, n, uv(max.x, max.y), color);
    const auto i3 = b.AddVertex({max.x, y, min.y}, n, uv(max.x, min.y), color);
    b.AddTriangle(i0, i1, i2);
    b.AddTriangle(i0, i2, i3);
}

BuildingShape ChooseBuildingShape(const Vector3& size, LayoutRandom& random) {
    BuildingShape shape;
    shape.size = size;
    // The size tests come first, so a small building uses up no draw. With the shorter side over
    // 10 m and a setback of at most 3 m, the upper part stays more than 4 m wide.
    if (size.y > 18.0f && std::min(size.x, size.z) > 10.0f && random.Chance(0.45f)) {
        shape.setback = random.Range(1.5f, 3.0f);
        // Snaps the step to a multiple of 3.2 m: 30 m × 0.6 is 18, which becomes 6 floors or 19.2
        // m. Above 18 m of height this stays below the top, so the upper part has walls.
        shape.setbackHeight = std::round(size.y * random.Range(0.5f, 0.7f) / 3.2f) * 3.2f;
    }
    return shape;
}

void AddBuilding(MeshSet& mesh, const Vector3& base, const BuildingShape& shape,
                 LayoutRandom& random) {
    Facade f;
    // Tint, shade, upper cell, shops and floor height are drawn in this order; moving or adding a
    // draw changes the building and what is drawn after it.
    const Color tint = kWallTints[random.Pick(static_cast<int>(std::size(kWallTints)))];
    f.tint = Scaled(tint, random.Range(0.92f, 1.04f));
    f.upper = kUpperCells[random.Pick(static_cast<int>(std::size(kUpperCells)))];
    f.shops = random.Chance(0.6f);
    f.floorHeight = random.Range(3.0f, 3.4f);
    const Vector2 half{shape.size.x * 0.5f, shape.size.z * 0.5f};
    // No setback means a single box from the ground to the full height.
    if (shape.setback <= 0.0f) {
        AddWalls(mesh, base, half, 0.0f, shape.size.y, f, true, random);
        AddTop(mesh, base, half, shape.size.y, f.tint, random, true);
        return;
    }
    AddWalls(mesh, base, half, 0.0f, shape.setbackHeight, f, true, random);
    // No roof units on the lower part, since the upper one stands in the middle of it.
    AddTop(mesh, base, half, shape.setbackHeight, f.tint, random, false);
    const Vector2 inner = half - Vector2{shape.setback};
    // AddWalls takes the height that remains above the step, while AddTop below takes the full
    // height above the base.
    AddWalls(mesh, base, inner, shape.setbackHeight, shape.size.y - shape.setbackHeight, f, false,
             random);
    AddTop(mesh, base, inner, shape.size.y, f.tint, random, true);
}

void AddPavement(MeshSet& mesh, const Vector2& min, const Vector2& max, float height) {
    const float k = kKerbWidth;
    // The paving stops one kerb width inside the edge, so each side must be longer than 0.6 m.
    AddGroundQuad(mesh[MeshSet::kPaving], min + Vector2{k}, max - Vector2{k}, height,
                  Color::White(), 1.6f);
    // The kerb stones along the edge, then the kerb's face down to the road.
    engine::MeshBuilder& stones = mesh[MeshSet::kPaint];
    AddGroundQuad(stones, min, {max.x, min.y + k}, height, kKerb);
    AddGroundQuad(stones, {min.x, max.y - k}, max, height, kKerb);
    // The stones along z stop short of those along x, so the corners are not covered twice.
    AddGroundQuad(stones, {min.x, min.y + k}, {min.x + k, max.y - k}, height, kKerb);
    AddGroundQuad(stones, {max.x - k, min.y + k}, {max.x, max.y - k}, height, kKerb);
    const Vector3 centre{(min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f};
    // Only the four sides are needed, from y = 0 up to the pavement; the quads above already form
    // the top.
    AddBox(stones, centre, {max.x - min.x, height, max.y - min.y}, kKerbSide, false);
}

// `linesX` holds the x of the roads running along z, `linesZ` the z of those along x, and each
// list serves as the other's crossings. Both must be in ascending order. `extent` is half the
// city's size.
void AddRoadMarkings(MeshSet& mesh, const std::vector<float>& linesX,
                     const std::vector<float>& linesZ, float width, const Vector2& extent,
                     float kerbGap) {
    engine::MeshBuilder& plain = mesh[MeshSet::kPaint];
    const float y = kMarkingLift;
    const float half = width * 0.5f;
    // A rect given along the road (a0 … a1) and across it (c0 … c1), for a road along x or z.
    auto paint = [&](bool alongX, float at, float a0, float a1, float c0, float c1) {
        if (alongX) {
            AddGroundQuad(plain, {a0, at + c0}, {a1, at + c1}, y, kPaint);
        } else {
            AddGroundQuad(plain, {at + c0, a0}, {at + c1, a1}, y, kPaint);
        }
    };
    auto road = [&](bool alongX, float at, const std::vector<float>& crossings, float limit) {
        // Cuts the road into stretches between its ends and crossings: three crossings make five
        // stops and four stretches.
        std::vector<float> stops{-limit};
        for (float c : crossings)
            stops.push_back(c);
        stops.push_back(limit);
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const bool fromCrossing = i > 0;
            const bool toCrossing = i + 2 < stops.size();
            // Trims half a road width at a crossing but not at the city's edge. Crossings at 0 and
            // 52 with 12 m roads leave 6 to 46.
            const float start = stops[i] + (fromCrossing ? half : 0.0f);
            const float end = stops[i + 1] - (toCrossing ? half : 0.0f);
            // Also skips the empty stretch left when a road ends at the far side of its last
            // crossing.
            if (end - start < 4.0f) continue;
            // Zebra crossings just outside the crossing, stripes along the road.
            const float zebra = 3.0f;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0 && !fromCrossing) || (side == 1 && !toCrossing)) continue;
                // Side 0 is the stretch's start, side 1 its end. From 6 to 46 with a gap of 1, the
                // zebras cover 7 to 10 and 42 to 45.
                const float a0 = side == 0 ? start + kerbGap : end - kerbGap - zebra;
                for (float c = -half + 0.6f; c < half - 0.5f; c += 1.1f)
                    paint(alongX, at, a0, a0 + zebra, c, c + 0.55f);
                // The stop line across the lane that comes in (right-hand traffic).
                const float stop = side == 0 ? a0 + zebra + 0.6f : a0 - 1.0f;
                // Cars reaching the start drive towards smaller coordinates, so their right-hand
                // lane is the positive z half of a road along x but the negative x half of one
                // along z. At the far end both swap. Either way the line lies 0.6 m clear of the
                // zebra.
                if (side == 0) {
                    paint(alongX, at, stop, stop + 0.4f, alongX ? 0.0f : -half,
                          alongX ? half : 0.0f);
                } else {
                    paint(alongX, at, stop, stop + 0.4f, alongX ? -half : 0.0f,
                          alongX ? 0.0f : half);
                }
            }
            // Dashes down the middle between the crossings.
            const float d0 = start + kerbGap + zebra + 2.5f;
            // The 2.5 m margin keeps the dashes clear of the stop lines. From 6 to 46 with a gap
            // of 1, they start at 12.5 and the fifth ends exactly at 39.5; a dash that would not
            // fit whole is left out.
            const float d1 = end - kerbGap - zebra - 2.5f;
            for (float a = d0; a + 3.0f <= d1; a += 6.0f)
                paint(alongX, at, a, a + 3.0f, -0.08f, 0.08f);
        }
    };
    for (float z : linesZ)
        road(true, z, linesX, extent.x);
    for (float x : linesX)
        road(false, x, linesZ, extent.y);
}

}  // namespace vantry::scenes::citylook
