/*
 * Turns a list of graphics, ordered back to front, into screen-space vertices, indices and
 * batches. Build first settles the font sizes and collects the opaque rectangles, then each
 * graphic writes its vertices straight to the output while its indices wait in indices_.
 * EndGraphic files those indices into a run of the same texture and blending, and the runs become
 * the batches at the end. The Add methods read color_, toScreen_ and seq_, so these must be set
 * before any vertex is made. Build also keeps a snapshot of its input, which SameAsLastBuild
 * compares to tell whether anything changed.
 */
#include "engine/ui/draw/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextures.h"
#include "engine/ui/draw/UiFonts.h"
#include "engine/ui/draw/UiTextLayout.h"

namespace engine {

namespace {

// Tiles per axis a tiled image is cut into at most; beyond that the tiles grow.
constexpr float kMaxTilesPerAxis = 64.0f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// `t` works per axis, so a corner given as fractions of a rect maps to a point in it.
Vector2 Mix(const Vector2& a, const Vector2& b, const Vector2& t) {
    return a + (b - a) * t;
}

// Where the ray from `centre` at `degrees` leaves the unit square (centre inside or on it).
Vector2 LeaveUnitSquare(const Vector2& centre, float degrees) {
    constexpr float kEpsilon = 1e-6f;
    const float radians = glm::radians(degrees);
    const Vector2 dir{std::cos(radians), std::sin(radians)};
    // The nearest of the sides the ray heads for wins. An axis the ray hardly moves along is
    // skipped, which avoids dividing by almost zero: at 90 degrees the cosine is a tiny rounding
    // error, not 0. From (0.5, 0.5) at 0 degrees, t is 0.5 and the result (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (dir.x > kEpsilon) t = std::min(t, (1.0f - centre.x) / dir.x);
    if (dir.x < -kEpsilon) t = std::min(t, -centre.x / dir.x);
    if (dir.y > kEpsilon) t = std::min(t, (1.0f - centre.y) / dir.y);
    if (dir.y < -kEpsilon) t = std::min(t, -centre.y / dir.y);
    return glm::clamp(centre + dir * t, Vector2(0.0f), Vector2(1.0f));
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// A radial fill's outline: the centre, where the sweep starts, the corners it passes (four at
// most) and where it ends. Fixed storage: a filled image draws every frame.
struct Fan {
    // Seven is the fullest case: centre, start, four corners and end. Add does not check the
    // bound.
    Vector2 points[7];
    std::size_t count = 0;
    void Add(const Vector2& p) { points[count++] = p; }
};

// The outline (centre first, then the boundary in sweep order) of the part of the unit square
// a radial fill covers. Angles are measured in the unit square, so a fill of half a Radial90
// reaches the opposite corner whatever the rect's shape.
Fan RadialFan(FillMethod method, int origin, bool clockwise, float amount) {
    // Both tables run anticlockwise from the bottom left, so that entry `origin` opens at 90 *
    // origin degrees.
    static const Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const Vector2 kEdgeMiddles[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    // Brings any integer into 0 to 3, negative ones included: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    const float direction = clockwise ? -1.0f : 1.0f;
    Vector2 centre{0.5f};
    float span = 360.0f;
    float start = 0.0f;
    if (method == FillMethod::Radial360) {
        // The fill starts at the origin edge's middle: bottom, right, top, left.
        static const float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        start = kStart[origin];
    } else {
        // The quarter (Radial90) or half (Radial180) open from a corner or an edge's middle,
        // counted from the lower-left corner or the bottom edge anticlockwise.
        span = method == FillMethod::Radial90 ? 90.0f : 180.0f;
        centre = method == FillMethod::Radial90 ? kCorners[origin] : kEdgeMiddles[origin];
        const float lowEdge = 90.0f * static_cast<float>(origin);
        // A clockwise fill starts at the far end of the same opening and runs back, so it covers
        // the same quarter or half when full.
        start = clockwise ? lowEdge + span : lowEdge;
    }
    const float sweep = span * amount;
    std::pair<float, Vector2> corners[4];
    std::size_t passed = 0;
    for (const Vector2& corner : kCorners) {
        // In a Radial90 the centre is itself a corner, which has no direction to measure.
        if (glm::length(corner - centre) < 1e-6f) continue;
        const Vector2 d = corner - centre;
        const float angle = glm::degrees(std::atan2(d.y, d.x));
        const float along = Wrap360((angle - start) * direction);
        // Corners at the very start or end are dropped, since the two LeaveUnitSquare points
        // already stand there. Radial90 from origin 0, anticlockwise, at 0.5: the sweep is 45,
        // corner (1, 0) lies at 0 and (1, 1) at 45, so neither is kept and the outline is (0, 0),
        // (1, 0), (1, 1).
        if (along > 1e-4f && along < sweep - 1e-4f) corners[passed++] = {along, corner};
    }
    // Four at most: an insertion sort along the sweep.
    for (std::size_t i = 1; i < passed; ++i) {
        for (std::size_t j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    }
    Fan fan;
    fan.Add(centre);
    fan.Add(LeaveUnitSquare(centre, start));
    for (std::size_t i = 0; i < passed; ++i)
        fan.Add(corners[i].second);
    fan.Add(LeaveUnitSquare(centre, start + direction * sweep));
    return fan;
}

// `rect` shrunk about its centre to the shape of `size`.
Rect FitAspect(const Rect& rect, const Vector2& size) {
    if (!(size.x > 0.0f && size.y > 0.0f)) return rect;
    Rect r = rect;
    const float spriteAspect = size.x / size.y;
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    }
    return r;
}

}  // namespace

// Clearing the vectors keeps their capacity, so a UiDrawData reused for each build soon stops
// allocating.
void UiDrawData::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    graphics = 0;
    coveredPixels = 0.0;
    blendedPixels = 0.0;
}

// Later entries of `drawList` paint over earlier ones. The passes run in a fixed order: fonts and
// occluders, then triangles, then the focus frame on top, then the snapshot, then the batches.
void UiGeometryBuilder::Build(const std::vector<Graphic*>& drawList, const UiTextures& textures,
                              UiDrawData& out, const std::optional<FocusOutline>& focus) {
    out.Clear();
    out_ = &out;
    runCount_ = 0;
    // Every text's size first: baking a new one packs its font's atlas again, which must not
    // happen once triangles point into the old one.
    // And where the opaque rectangles are, so the parts of solid shapes they hide are left out.
    occluders_.clear();
    for (std::size_t i = 0; i < drawList.size(); ++i) {
        const Graphic* graphic = drawList[i];
        // FontFor is called for its side effect alone. With a text scale above 1 it also runs the
        // trial sizes of FitSize, so those bakes are over before the first triangle too.
        if (const auto* text = dynamic_cast<const Text*>(graphic); text && HasGlyphs(*text))
            FontFor(*text);
        Vector2 lo, hi;
        if (const auto* image = dynamic_cast<const Image*>(graphic);
            image && ToByte(image->DrawColor().a) == 255 && SolidQuadOf(*image, textures, lo, hi)) {
            const Matrix4& m = image->GetTransform().LocalToWorld();
            // A rotated rectangle is no occluder, because its bounding box reaches past what it
            // really covers.
            if (Unrotated(m)) occluders_.push_back({i, ScreenBox(m, lo, hi)});
        }
    }
    for (std::size_t i = 0; i < drawList.size(); ++i) {
        const Graphic* graphic = drawList[i];
        // Matches the index stored with each occluder, so AddSolidQuad can tell which ones are
        // drawn later.
        seq_ = i;
        const Color c = graphic->DrawColor();
        // Written as a negation so that a NaN alpha is skipped as well.
        if (!(c.a > 0.0f)) continue;
        color_[0] = ToByte(c.r);
        color_[1] = ToByte(c.g);
        color_[2] = ToByte(c.b);
        color_[3] = ToByte(c.a);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(*image, textures);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            AddText(*text);
        }
        // Has to come before EndGraphic, which closes the group. Only graphics that produced
        // triangles are counted.
        if (open_ && !indices_.empty()) ++out.graphics;
        EndGraphic();
    }
    if (focus) AddFocusFrame(*focus);
    // Remembered in place: once the strings' storage has grown, an unchanged interface takes
    // no allocation here.
    drawn_.resize(drawList.size());
    // Assigning into the existing entries lets each string reuse its buffer.
    for (std::size_t i = 0; i < drawList.size(); ++i) {
        Drawn& d = drawn_[i];
        d.key = KeyOf(*drawList[i], textures);
        if (const auto* text = dynamic_cast<const Text*>(drawList[i])) {
            d.text = text->GetText();
            d.font = text->font;
        } else {
            d.text.clear();
            d.font.clear();
        }
    }
    builtFocus_ = focus;
    builtTextScale_ = textScale_;
    built_ = true;
    // Only the first runCount_ runs belong to this build; any beyond are kept for their storage.
    // Indices already count from the start of out.vertices, so they are joined without an offset:
    // runs of 6 and 12 indices become batches starting at 0 and 6.
    for (std::size_t i = 0; i < runCount_; ++i) {
        const Run& run = runs_[i];
        out.batches.push_back({run.texture, run.blend,
                               static_cast<std::uint32_t>(out.indices.size()),
                               static_cast<std::uint32_t>(run.indices.size())});
        out.indices.insert(out.indices.end(), run.indices.begin(), run.indices.end());
    }
    out_ = nullptr;
}

// Gathers the inputs that shape a graphic's triangles. The string and font name of a text are left
// to Drawn, so that comparing a key copies no strings. A new input to AddImage or AddText must be
// added here too, or a change to it goes unnoticed.
UiGeometryBuilder::DrawnKey UiGeometryBuilder::KeyOf(const Graphic& graphic,
                                                     const UiTextures& textures) {
    DrawnKey k;
    k.graphic = &graphic;
    k.color = graphic.DrawColor();
    k.toScreen = graphic.GetTransform().LocalToWorld();
    k.rect = graphic.GetRectTransform().LocalRect();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        k.sprite = image->ActiveSprite();
        if (k.sprite) {
            if (const UiTextures::Entry* entry = textures.Find(k.sprite->textureName)) {
                // The address tells pictures apart, so another texture put under the same name
                // shows up as a change. Width and height are kept as well because the uvs are
                // divided by them.
                k.picture = entry->texture ? static_cast<const void*>(entry->texture.get())
                                           : static_cast<const void*>(entry->renderTexture.get());
                k.pictureWidth = entry->Width();
                k.pictureHeight = entry->Height();
            }
            k.spriteRect = k.sprite->rect;
            k.border = k.sprite->border;
            k.pixelsPerUnit = k.sprite->pixelsPerUnit;
        }
        k.type = image->type;
        k.fillMethod = image->fillMethod;
        k.fillOrigin = image->fillOrigin;
        k.fillClockwise = image->fillClockwise;
        k.preserveAspect = image->preserveAspect;
        k.fillAmount = image->FillAmount();
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        k.fontSize = text->fontSize;
        k.alignment = text->alignment;
        k.lineSpacing = text->lineSpacing;
        k.horizontalOverflow = text->horizontalOverflow;
        k.verticalOverflow = text->verticalOverflow;
        k.shadowColor = text->shadowColor;
    }
    return k;
}

bool UiGeometryBuilder::SameAsLastBuild(const std::vector<Graphic*>& drawList,
                                        const UiTextures& textures,
                                        const std::optional<FocusOutline>& focus) const {
    // The sizes and the presence of a focus are compared first, since the code below indexes
    // drawn_ and dereferences builtFocus_ on the strength of them.
    if (!built_ || drawList.size() != drawn_.size() || textScale_ != builtTextScale_ ||
        focus.has_value() != builtFocus_.has_value())
        return false;
    if (focus &&
        !(focus->localRect == builtFocus_->localRect && focus->toScreen == builtFocus_->toScreen))
        return false;
    for (std::size_t i = 0; i < drawList.size(); ++i) {
        const Drawn& d = drawn_[i];
        // The key goes first, so strings are compared only for texts that otherwise match.
        if (!(KeyOf(*drawList[i], textures) == d.key)) return false;
        if (const auto* text = dynamic_cast<const Text*>(drawList[i]);
            text && (text->GetText() != d.text || text->font != d.font))
            return false;
    }
    return true;
}

bool UiGeometryBuilder::Unrotated(const Matrix4& m) {
    // glm matrices are indexed by column, so these are the y part of the x axis and the x part of
    // the y axis. Scaling, mirroring and moving pass; the slightest rotation or skew does not, and
    // neither does a quarter turn.
    return m[0][1] == 0.0f && m[1][0] == 0.0f;
}

UiGeometryBuilder::Box UiGeometryBuilder::ScreenBox(const Matrix4& m, const Vector2& lo,
                                                    const Vector2& hi) {
    const Vector2 a{m * Vector4(lo, 0.0f, 1.0f)};
    const Vector2 b{m * Vector4(hi, 0.0f, 1.0f)};
    // Taking min and max again keeps the box in order when the matrix mirrors an axis. Only for an
    // unrotated matrix do two corners describe the whole rectangle.
    return {glm::min(a, b), glm::max(a, b)};
}

// Tells whether an image draws as one plain rectangle, and gives it in the image's own units. `lo`
// and `hi` mean something only when it returns true. Build uses it to find occluders and AddImage
// to draw, so both agree on the area.
bool UiGeometryBuilder::SolidQuadOf(const Image& image, const UiTextures& textures, Vector2& lo,
                                    Vector2& hi) {
    const Rect r = image.GetRectTransform().LocalRect();
    if (!(r.width > 0.0f && r.height > 0.0f)) return false;
    if (const Sprite* sprite = image.ActiveSprite()) {
        const UiTextures::Entry* entry = textures.Find(sprite->textureName);
        // An image whose texture is absent or has no size is drawn in its colour alone and so
        // still counts as solid.
        if (entry && entry->Width() > 0 && entry->Height() > 0) return false;
    }
    Vector2 n0{0.0f}, n1{1.0f};
    if (image.type == ImageType::Filled) {
        const float amount = image.FillAmount();
        if (!(amount > 0.0f)) return false;
        // With amount 0.25 and origin 1, a horizontal fill runs from 0.75 to 1, the right quarter;
        // any other origin gives 0 to 0.25.
        const bool fromFar = image.fillOrigin == 1;
        if (image.fillMethod == FillMethod::Horizontal) {
            n0 = {fromFar ? 1.0f - amount : 0.0f, 0.0f};
            n1 = {fromFar ? 1.0f : amount, 1.0f};
        } else if (image.fillMethod == FillMethod::Vertical) {
            n0 = {0.0f, fromFar ? 1.0f - amount : 0.0f};
            n1 = {1.0f, fromFar ? 1.0f : amount};
        } else {
            // A radial fill is not a rectangle; AddImage draws it as a fan.
            return false;
        }
    }
    lo = Mix(r.Min(), r.Max(), n0);
    hi = Mix(r.Min(), r.Max(), n1);
    return hi.x > lo.x && hi.y > lo.y;
}

void UiGeometryBuilder::AddSolidQuad(const Vector2& lo, const Vector2& hi) {
    if (!Unrotated(toScreen_)) {
        AddQuad(lo, hi, Vector2(0.0f), Vector2(0.0f));
        return;
    }
    // The parts opaque rectangles drawn later cover are left out: they would be painted over.
    // The pieces reach a little under each cover, so no pixel on its edge is left out by both.
    constexpr float kUnder = 1.0f / 64.0f;
    // Bounds the cutting. Stopping early only means some hidden area is drawn after all, because
    // the pieces still cover everything visible.
    constexpr std::size_t kMaxPieces = 16;
    const Box whole = ScreenBox(toScreen_, lo, hi);
    // Pieces are in screen space from here on, so they go to AddVertex directly and not through
    // AddQuad, which would apply toScreen_ again.
    pieces_.clear();
    pieces_.push_back(whole);
    for (const Occluder& occluder : occluders_) {
        const Box& o = occluder.box;
        // `<=` leaves out the rectangle itself as well as those drawn before it, which hide
        // nothing of it.
        if (occluder.seq <= seq_ || !(o.min.x < whole.max.x && whole.min.x < o.max.x &&
                                      o.min.y < whole.max.y && whole.min.y < o.max.y))
            continue;
        const Box cover{o.min + kUnder, o.max - kUnder};
        // A cover no wider than the two margins turns inside out when shrunk and is ignored.
        if (!(cover.max.x > cover.min.x && cover.max.y > cover.min.y)) continue;
        scratch_.clear();
        for (const Box& p : pieces_) {
            if (!(cover.min.x < p.max.x && p.min.x < cover.max.x && cover.min.y < p.max.y &&
                  p.min.y < cover.max.y)) {
                scratch_.push_back(p);
                continue;
            }
            // The piece splits into up to four: strips below and above at full width, and left and
            // right parts only within the band y0 to y1. They never overlap, so a translucent
            // colour is not blended twice. A 0 to 100 square with a cover from 20 to 60 on both
            // axes leaves 2000 + 4000 + 800 + 1600 = 8400, which is 10000 less the 1600 hidden.
            const float y0 = std::max(p.min.y, cover.min.y);
            const float y1 = std::min(p.max.y, cover.max.y);
            if (cover.min.y > p.min.y) scratch_.push_back({p.min, {p.max.x, cover.min.y}});
            if (cover.max.y < p.max.y) scratch_.push_back({{p.min.x, cover.max.y}, p.max});
            if (cover.min.x > p.min.x) scratch_.push_back({{p.min.x, y0}, {cover.min.x, y1}});
            if (cover.max.x < p.max.x) scratch_.push_back({{cover.max.x, y0}, {p.max.x, y1}});
        }
        pieces_.swap(scratch_);
        // No pieces left means the rectangle is wholly hidden; it then adds no indices and
        // EndGraphic drops it.
        if (pieces_.empty() || pieces_.size() > kMaxPieces) break;
    }
    const Vector2 uv{0.0f};
    for (const Box& p : pieces_) {
        const std::uint32_t a = AddVertex(p.min, uv);
        const std::uint32_t b = AddVertex({p.min.x, p.max.y}, uv);
        const std::uint32_t c = AddVertex(p.max, uv);
        const std::uint32_t d = AddVertex({p.max.x, p.min.y}, uv);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
}

// Closes the group still open, so groups can follow one another without an EndGraphic between
// them. An opaque group is drawn without blending and therefore never shares a run with a blended
// one.
void UiGeometryBuilder::BeginGraphic(const UiTextureRef& texture, bool opaque) {
    EndGraphic();
    open_ = true;
    texture_ = texture;
    blend_ = !opaque;
    firstVertex_ = static_cast<std::uint32_t>(out_->vertices.size());
    indices_.clear();
}

void UiGeometryBuilder::EndGraphic() {
    if (!open_) return;
    open_ = false;
    // Besides skipping empty groups, this protects the next read: with no vertices added,
    // firstVertex_ would be one past the end.
    if (indices_.empty()) return;
    const std::vector<UiVertex>& vertices = out_->vertices;
    Box box{vertices[firstVertex_].position, vertices[firstVertex_].position};
    for (std::size_t i = firstVertex_ + 1; i < vertices.size(); ++i) {
        box.min = glm::min(box.min, vertices[i].position);
        box.max = glm::max(box.max, vertices[i].position);
    }
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vector2 a = vertices[indices_[i]].position;
        const Vector2 b = vertices[indices_[i + 1]].position;
        const Vector2 c = vertices[indices_[i + 2]].position;
        // Half the cross product of two edges, made positive because mirroring flips the winding.
        // A 10 by 4 quad adds 20 twice. Overlapping graphics each count in full, so the sum
        // measures pixels painted, not pixels of screen.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    out_->coveredPixels += area;
    if (blend_) out_->blendedPixels += area;

    // Walk back over the batches: the graphic may join one of its kind as long as no batch
    // between (nor that one) holds anything it overlaps. Bounded, so a crowded screen costs
    // no more than a few new batches.
    constexpr int kMaxBoxTests = 4096;
    // Strict comparisons: boxes that merely share an edge do not overlap, so tiles side by side
    // can still be batched.
    auto overlaps = [&](const Box& other) {
        return box.min.x < other.max.x && other.min.x < box.max.x && box.min.y < other.max.y &&
               other.min.y < box.max.y;
    };
    Run* target = nullptr;
    int tests = 0;
    for (std::size_t i = runCount_; i-- > 0;) {
        Run& run = runs_[i];
        // The match is taken before the overlap test, since a run that holds something underneath
        // can still be joined: indices added at its end draw after what it has. The walk then goes
        // on, so the earliest run that can be reached wins.
        if (run.blend == blend_ && run.texture == texture_) target = &run;
        tests += static_cast<int>(run.boxes.size());
        // Stopping here keeps the order right, because any target found so far had no overlap with
        // the runs after it.
        if (tests > kMaxBoxTests || std::any_of(run.boxes.begin(), run.boxes.end(), overlaps))
            break;
    }
    if (!target) {
        // Reuses a run left from an earlier build when there is one, with the capacity of its
        // vectors.
        if (runCount_ == runs_.size()) runs_.emplace_back();
        target = &runs_[runCount_++];
        target->texture = texture_;
        target->blend = blend_;
        target->boxes.clear();
        target->indices.clear();
    }
    target->boxes.push_back(box);
    target->indices.insert(target->indices.end(), indices_.begin(), indices_.end());
}

void UiGeometryBuilder::AddFocusFrame(const FocusOutline& focus) {
    const Rect& r = focus.localRect;
    // Pixels per unit along the x axis. Dividing by it keeps the frame equally thick on screen at
    // any scale: at 2 pixels per unit the 3 pixel rim is 1.5 units. A zero length would divide by
    // zero, hence the check below.
    const float unitPixels = glm::length(Vector3(focus.toScreen[0]));
    if (!(r.width > 0.0f && r.height > 0.0f) || !(unitPixels > 0.0f)) return;
    toScreen_ = focus.toScreen;
    const float width = kFocusFramePixels / unitPixels;
    const float rim = 3.0f / unitPixels;
    const std::uint8_t dark[4] = {20, 20, 30, 200};
    const std::uint8_t bright[4] = {255, 255, 255, 255};
    std::copy(std::begin(dark), std::end(dark), color_);
    BeginGraphic({}, false);
    // The dark frame is the same frame pushed 3 pixels outwards, so it shows as a rim around the
    // bright one and keeps the focus visible on light backgrounds.
    AddFrame({r.x - rim, r.y - rim, r.width + 2.0f * rim, r.height + 2.0f * rim}, width);
    std::copy(std::begin(bright), std::end(bright), color_);
    // This files the dark frame first. The bright one overlaps it and so lands in a run that draws
    // later.
    BeginGraphic({}, true);
    AddFrame(r, width);
    EndGraphic();
    // Two groups, but counted as one graphic.
    ++out_->graphics;
}

// The frame lies wholly outside `r`. Bottom and top take the corners while left and right stop at
// the rect, so no strip overlaps another and a blended colour stays even: for a 10 by 10 rect and
// width 2 they are 14 by 2 and 2 by 10.
void UiGeometryBuilder::AddFrame(const Rect& r, float width) {
    const Vector2 lo = r.Min();
    const Vector2 hi = r.Max();
    const Vector2 zero{0.0f};
    AddQuad({lo.x - width, lo.y - width}, {hi.x + width, lo.y}, zero, zero);  // bottom
    AddQuad({lo.x - width, hi.y}, {hi.x + width, hi.y + width}, zero, zero);  // top
    AddQuad({lo.x - width, lo.y}, {lo.x, hi.y}, zero, zero);                  // left
    AddQuad({hi.x, lo.y}, {hi.x + width, hi.y}, zero, zero);                  // right
}

// Expects a position already on screen. The colour is copied, so color_ may change between
// vertices, and the index returned counts from the start of out_->vertices.
std::uint32_t UiGeometryBuilder::AddVertex(const Vector2& screen, const Vector2& uv) {
    UiVertex v;
    v.position = screen;
    v.uv = uv;
    std::copy(std::begin(color_), std::end(color_), v.color);
    out_->vertices.push_back(v);
    return static_cast<std::uint32_t>(out_->vertices.size() - 1);
}

void UiGeometryBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void UiGeometryBuilder::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                                const Vector2& uvMax) {
    // Callers lean on this: empty cells of a sliced image and fills of no width arrive here and
    // add nothing.
    if (!(max.x > min.x && max.y > min.y)) return;
    // Each corner is transformed by itself, so rotated and skewed quads come out right.
    auto screen = [&](float x, float y) { return Vector2(toScreen_ * Vector4(x, y, 0.0f, 1.0f)); };
    const std::uint32_t a = AddVertex(screen(min.x, min.y), uvMin);
    const std::uint32_t b = AddVertex(screen(min.x, max.y), {uvMin.x, uvMax.y});
    const std::uint32_t c = AddVertex(screen(max.x, max.y), uvMax);
    const std::uint32_t d = AddVertex(screen(max.x, min.y), {uvMax.x, uvMin.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void UiGeometryBuilder::AddImage(const Image& image, const UiTextures& textures) {
    const Rect full = image.GetRectTransform().LocalRect();
    if (!(full.width > 0.0f && full.height > 0.0f)) return;
    toScreen_ = image.GetTransform().LocalToWorld();

    const Sprite* sprite = image.ActiveSprite();
    const UiTextures::Entry* entry = nullptr;
    if (sprite) {
        entry = textures.Find(sprite->textureName);
        // Each missing name is logged once, not every time the image is drawn.
        if (!entry && !missingTextures_.contains(sprite->textureName)) {
            Log::Warning("image '{}': no user-interface texture '{}'; drawn in its colour alone",
                         image.Name(), sprite->textureName);
            missingTextures_.insert(sprite->textureName);
        }
    }
    Vector2 uvMin{0.0f}, uvMax{1.0f};
    Rect spriteRect;  // texture pixels
    Vector2 textureSize{1.0f};
    if (entry && entry->Width() > 0 && entry->Height() > 0) {
        textureSize = {static_cast<float>(entry->Width()), static_cast<float>(entry->Height())};
        spriteRect = sprite->rect;
        // A sprite with no rect shows the whole texture (a render texture's picture).
        if (!(spriteRect.width > 0.0f && spriteRect.height > 0.0f))
            spriteRect = {0.0f, 0.0f, textureSize.x, textureSize.y};
        // From texture pixels to 0 to 1: a 32 by 32 sprite at (32, 0) in a 128 by 64 texture gets
        // (0.25, 0) to (0.5, 0.5).
        uvMin = spriteRect.Min() / textureSize;
        uvMax = spriteRect.Max() / textureSize;
    } else {
        // A texture without a size is treated as no texture from here on, which also avoids
        // dividing by zero.
        entry = nullptr;
    }
    // A picture may hold transparent pixels; a plain rectangle in a full colour hides what is
    // under it.
    if (entry) {
        BeginGraphic({entry->texture.get(), entry->renderTexture.get()}, false);
    } else {
        BeginGraphic({}, color_[3] == 255);
        Vector2 lo, hi;
        // False here leaves a radial fill or an empty one, which the code below handles with the
        // group already open.
        if (SolidQuadOf(image, textures, lo, hi)) {
            AddSolidQuad(lo, hi);
            return;
        }
    }
    const float pixelsPerUnit =
        sprite && sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 1.0f;
    const Vector2 spriteSize = spriteRect.Size() / pixelsPerUnit;  // rect units

    Rect r = full;
    if (image.preserveAspect && entry &&
        (image.type == ImageType::Simple || image.type == ImageType::Filled))
        r = FitAspect(r, spriteSize);
    // Cuts rect and uvs by the same fractions, so a partial fill crops the picture and does not
    // squeeze it.
    auto part = [&](const Vector2& n0, const Vector2& n1) {
        AddQuad(Mix(r.Min(), r.Max(), n0), Mix(r.Min(), r.Max(), n1), Mix(uvMin, uvMax, n0),
                Mix(uvMin, uvMax, n1));
    };

    switch (image.type) {
        case ImageType::Simple:
            part({0, 0}, {1, 1});
            return;
        case ImageType::Sliced: {
            const Vector4 border = entry ? sprite->border : Vector4(0.0f);
            if (border == Vector4(0.0f)) {
                part({0, 0}, {1, 1});
                return;
            }
            // Borders in rect units, shrunk together when the rect is smaller than both.
            Vector4 b = border / pixelsPerUnit;
            // Border x and z are left and right, y and w bottom and top. With 20 on each side and
            // a rect 30 wide, the factor is 0.75: both become 15 and the middle column has no
            // width.
            const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
            const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
            b *= Vector4(fitX, fitY, fitX, fitY);
            const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
            const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
            // The uvs use the border as given, in texture pixels, so a shrunk corner shows its
            // whole picture at a smaller size.
            const float us[4] = {uvMin.x, (spriteRect.x + border.x) / textureSize.x,
                                 (spriteRect.x + spriteRect.width - border.z) / textureSize.x,
                                 uvMax.x};
            const float vs[4] = {uvMin.y, (spriteRect.y + border.y) / textureSize.y,
                                 (spriteRect.y + spriteRect.height - border.w) / textureSize.y,
                                 uvMax.y};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i)
                    AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                            {us[i + 1], vs[j + 1]});
            }
            return;
        }
        case ImageType::Tiled: {
            if (!entry || !(spriteSize.x > 0.0f && spriteSize.y > 0.0f)) {
                part({0, 0}, {1, 1});
                return;
            }
            // For a rect 1280 wide and a sprite 10 wide, 1280 / 64 = 20 wins, so 64 stretched
            // tiles are drawn instead of 128.
            const Vector2 tile = glm::max(spriteSize, r.Size() / kMaxTilesPerAxis);
            // The small margin keeps rounding in the repeated additions from starting one more
            // tile of almost no size at the edge.
            for (float y = r.y; y < r.y + r.height - 1e-4f; y += tile.y) {
                for (float x = r.x; x < r.x + r.width - 1e-4f; x += tile.x) {
                    const Vector2 min{x, y};
                    const Vector2 max = glm::min(min + tile, r.Max());
                    // The last tile is cropped, not squeezed: tiles of 40 in a width of 100 leave
                    // 20, which shows the first half of the sprite.
                    AddQuad(min, max, uvMin, Mix(uvMin, uvMax, (max - min) / tile));
                }
            }
            return;
        }
        case ImageType::Filled:
            break;
    }

    const float amount = image.FillAmount();
    if (!(amount > 0.0f)) return;
    const bool fromFar = image.fillOrigin == 1;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            part({fromFar ? 1.0f - amount : 0.0f, 0.0f}, {fromFar ? 1.0f : amount, 1.0f});
            return;
        case FillMethod::Vertical:
            part({0.0f, fromFar ? 1.0f - amount : 0.0f}, {1.0f, fromFar ? 1.0f : amount});
            return;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: {
            const Fan fan =
                RadialFan(image.fillMethod, image.fillOrigin, image.fillClockwise, amount);
            // Fan points are fractions of the rect, so one outline gives both position and uv.
            auto vertex = [&](const Vector2& n) {
                const Vector2 local = Mix(r.Min(), r.Max(), n);
                return AddVertex(Vector2(toScreen_ * Vector4(local, 0.0f, 1.0f)),
                                 Mix(uvMin, uvMax, n));
            };
            const std::uint32_t centre = vertex(fan.points[0]);
            std::uint32_t previous = vertex(fan.points[1]);
            // Every triangle shares the centre. RadialFan gives at least three points, so there is
            // at least one triangle; a full Radial360 has seven points and five triangles.
            for (std::size_t i = 2; i < fan.count; ++i) {
                const std::uint32_t next = vertex(fan.points[i]);
                AddTriangle(centre, previous, next);
                previous = next;
            }
            return;
        }
    }
}

// Asked in the first pass of Build and again in AddText, so that no text is drawn whose font was
// not prepared.
bool UiGeometryBuilder::HasGlyphs(const Text& text) {
    return !text.GetText().empty() && text.fontSize > 0 && text.DrawColor().a > 0.0f;
}

float UiGeometryBuilder::UnitsToPixels(const Text& text) {
    // On-screen pixels per rect unit, up the text's lines: the canvas scale and any scaling of
    // the objects above.
    text.GetRectTransform().Refresh();
    // Column 1 is the y axis, the direction glyph height is measured in; its length includes the
    // scale of every parent.
    return glm::length(Vector3(text.GetTransform().LocalToWorld()[1]));
}

const UiFontSize* UiGeometryBuilder::FontFor(const Text& text) {
    // A size of 20 at 1.5 pixels per unit asks for 30 pixels, and UiFonts answers with its 34
    // pixel bake.
    return fonts_.Get(text.font, DrawnSize(text) * UnitsToPixels(text));
}

float UiGeometryBuilder::DrawnSize(const Text& text) {
    const float own = static_cast<float>(text.fontSize);
    // Texts are only ever enlarged: a scale of 1 or less, or NaN, leaves the size alone.
    if (!(textScale_ > 1.0f) || text.GetText().empty()) return own;
    const Vector2 rectSize = text.GetRectTransform().LocalRect().Size();
    const float unitsToPixels = UnitsToPixels(text);
    const int overflow =
        static_cast<int>(text.horizontalOverflow) * 2 + static_cast<int>(text.verticalOverflow);
    // Texts come and go; a screenful is a few hundred.
    if (fitted_.size() > 4096 && !fitted_.contains(&text)) fitted_.clear();
    FittedSize& fitted = fitted_[&text];
    // The key is only an address, which a new text may reuse after an old one is gone, so every
    // input of FitSize is compared. The last test rejects an entry that holds no fitted size yet.
    if (fitted.text == text.GetText() && fitted.font == text.font && fitted.rectSize == rectSize &&
        fitted.fontSize == text.fontSize && fitted.scale == textScale_ &&
        fitted.unitsToPixels == unitsToPixels && fitted.lineSpacing == text.lineSpacing &&
        fitted.overflow == overflow && fitted.size > 0.0f)
        return fitted.size;
    fitted.text = text.GetText();
    fitted.font = text.font;
    fitted.rectSize = rectSize;
    fitted.fontSize = text.fontSize;
    fitted.scale = textScale_;
    fitted.unitsToPixels = unitsToPixels;
    fitted.lineSpacing = text.lineSpacing;
    fitted.overflow = overflow;
    fitted.size = FitSize(text, unitsToPixels);
    return fitted.size;
}

// Finds the largest size up to own * textScale_ that still fits. It can lay the text out eight
// times (own size, largest, six steps), which is why DrawnSize caches the answer.
float UiGeometryBuilder::FitSize(const Text& text, float unitsToPixels) {
    const Rect rect = text.GetRectTransform().LocalRect();
    struct Extent {
        float width = 0.0f, height = 0.0f;
        std::size_t lines = 0, dropped = 0;
        bool brokeWord = false;
        bool ok = false;
    };
    auto measure = [&](float size) {
        Extent e;
        const UiFontSize* font = fonts_.Get(text.font, size * unitsToPixels);
        if (!font) return e;
        UiTextStyle style;
        style.fontSize = size;
        style.alignment = text.alignment;
        style.lineSpacing = text.lineSpacing;
        style.horizontalOverflow = text.horizontalOverflow;
        style.verticalOverflow = text.verticalOverflow;
        const UiTextLayout layout = LayOutUiText(*font, text.GetText(), rect, style);
        e.width = layout.width;
        e.height = layout.height;
        e.lines = layout.lines.size();
        e.dropped = layout.droppedLines;
        e.brokeWord = layout.brokeWord;
        e.ok = true;
        return e;
    };
    // A larger size keeps inside the rect (with a little margin at the sides, as a label in a
    // button wants) or no further out than the text's own size; a line stays one line; no lines
    // are lost and no words broken that were whole.
    const float own = static_cast<float>(text.fontSize);
    const Extent at = measure(own);
    if (!at.ok) return own;
    constexpr float kSideMargin = 0.92f;
    constexpr float kSlack = 0.5f;
    // In a rect 200 wide, a text 150 wide may grow to 184.5. One that is already 190 wide may
    // reach 190.5, so a text that overflows is not refused for the overflow it had.
    const float widest = std::max(at.width, rect.width * kSideMargin) + kSlack;
    const float highest = std::max(at.height, rect.height) + kSlack;
    auto fits = [&](float size) {
        const Extent e = measure(size);
        // A rect with no width or height sets no limit on that axis.
        return e.ok && (rect.width <= 0.0f || e.width <= widest) &&
               (rect.height <= 0.0f || e.height <= highest) && (at.lines > 1 || e.lines <= 1) &&
               e.dropped <= at.dropped && (!e.brokeWord || at.brokeWord);
    };
    const float largest = own * textScale_;
    if (fits(largest)) return largest;
    float low = own;
    float high = largest;
    // Six halvings narrow the range to 1/64. From 20 to 30 the first try is 25 and the last gap
    // about 0.16. `low` is always the own size or one that passed, so returning it needs no
    // further check.
    for (int i = 0; i < 6; ++i) {
        const float middle = (low + high) * 0.5f;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

// The reference points into the cache, so it holds only until the next call, which may clear or
// overwrite the entry.
const UiTextLayout& UiGeometryBuilder::LayOut(const Text& text, const UiFontSize& font,
                                              const Rect& rect, const UiTextStyle& style) {
    if (laidOut_.size() > 4096 && !laidOut_.contains(&text)) laidOut_.clear();
    LaidOutText& cached = laidOut_[&text];
    const std::shared_ptr<Texture>& atlas = font.face->Atlas();
    // The atlas is compared because a new bake moves the glyphs and makes the stored uvs wrong.
    // The entry shares ownership of its atlas, so a new one cannot turn up at the same address and
    // pass for it.
    if (cached.font == &font && cached.atlas == atlas && cached.rect == rect &&
        cached.style == style && cached.text == text.GetText())
        return cached.layout;
    cached.text = text.GetText();
    cached.font = &font;
    cached.atlas = atlas;
    cached.rect = rect;
    cached.style = style;
    cached.layout = LayOutUiText(font, text.GetText(), rect, style);
    return cached.layout;
}

void UiGeometryBuilder::AddText(const Text& text) {
    if (!HasGlyphs(text)) return;
    const Rect rect = text.GetRectTransform().LocalRect();
    toScreen_ = text.GetTransform().LocalToWorld();
    const UiFontSize* font = FontFor(text);
    if (!font) return;
    UiTextStyle style;
    style.fontSize = DrawnSize(text);
    style.alignment = text.alignment;
    style.lineSpacing = text.lineSpacing;
    style.horizontalOverflow = text.horizontalOverflow;
    style.verticalOverflow = text.verticalOverflow;
    const UiTextLayout& layout = LayOut(text, *font, rect, style);
    if (layout.glyphs.empty()) return;

    // Shadow and glyphs go into one group. Indices draw in order, so the shadow added first stays
    // behind the letters without a batch of its own.
    BeginGraphic({font->face->Atlas().get(), nullptr}, false);
    const Matrix4 unsnapped = toScreen_;
    auto glyphs = [&](const Vector2& pixels) {
        for (const UiTextLine& line : layout.lines) {
            // Each line's pen starts on a whole pixel, so glyphs land on the pixel grid they were
            // baked for rather than smeared across two.
            const Vector2 origin = Vector2(unsnapped * Vector4(line.origin, 0.0f, 1.0f));
            // An origin at x = 10.3 rounds to 10 and gives a shift of -0.3. `pixels` is added
            // after rounding, so a whole offset stays on the grid.
            const Vector2 snap = glm::round(origin) - origin + pixels;
            // The translation stands on the left, so it moves by screen pixels whatever scale or
            // rotation the text has. Starting from `unsnapped` each time keeps shifts from adding
            // up over the lines.
            toScreen_ = glm::translate(Matrix4(1.0f), Vector3(snap, 0.0f)) * unsnapped;
            for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                const UiTextGlyph& g = layout.glyphs[i];
                AddQuad(g.min, g.max, g.uvMin, g.uvMax);
            }
        }
    };
    if (text.shadowColor.a > 0.0f) {
        const std::uint8_t own[4] = {color_[0], color_[1], color_[2], color_[3]};
        const Color& s = text.shadowColor;
        color_[0] = ToByte(s.r);
        color_[1] = ToByte(s.g);
        color_[2] = ToByte(s.b);
        // The shadow fades with its text: alpha 0.5 under a text at 128 gives 64.
        color_[3] = ToByte(s.a * static_cast<float>(own[3]) / 255.0f);
        // About two pixels at 720p, whole pixels so the shadow stays as sharp as the glyphs.
        const float by = std::max(1.0f, std::round(UnitsToPixels(text) * 3.0f));
        // To the right and down. At 0.67 pixels per unit the offset is 2; at 0.1 it would round to
        // 0, so the minimum of 1 keeps the shadow showing.
        glyphs({by, -by});
        std::copy(std::begin(own), std::end(own), color_);
    }
    glyphs({0.0f, 0.0f});
    toScreen_ = unsnapped;
}

}  // namespace engine
