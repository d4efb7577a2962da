/*
 * Checks that the nine sliders of the body-shape panel, the integers of the live phenotype and the
 * blend-shape weights of the menu's pig agree. One table of member pointers drives the first two
 * tests, so each row is followed from slider to data to model in the same way. A test may edit the
 * live shape before OpenBody, which is the point where sliders and model must show it. The last
 * test uses pointer events instead of SetValue, which brings in the track's geometry and the copy
 * of the shape on a separate leg mesh.
 */
#include "LooksTest.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "menu/customization/CustomizationPhenotype.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationPhenotype;
using Phenotype = CustomizationData::Phenotype;

// Each slider of the body-shape panel, the value it edits and the blend shape it drives.
struct SliderCase {
    const char* name;
    engine::Ref<engine::Slider> CustomizationPhenotype::*slider;
    int Phenotype::*field;
    // The rows must cover 0 to 8 with no repeats, because one test looks up a row for each index.
    // The order is not that of the table: the second row drives shape 8.
    int blendShape;
};
const SliderCase kSliders[] = {
    {"eyes", &CustomizationPhenotype::eyesSlider, &Phenotype::eyeSize, 0},
    {"eyes distance", &CustomizationPhenotype::eyesDistSlider, &Phenotype::eyesDistance, 8},
    {"ears", &CustomizationPhenotype::earsSlider, &Phenotype::ears, 1},
    {"face 1", &CustomizationPhenotype::face1Slider, &Phenotype::face1, 2},
    {"face 2", &CustomizationPhenotype::face2Slider, &Phenotype::face2, 3},
    {"withers", &CustomizationPhenotype::withersSlider, &Phenotype::withers, 4},
    {"legs", &CustomizationPhenotype::legsSlider, &Phenotype::legs, 5},
    {"fat", &CustomizationPhenotype::fatSlider, &Phenotype::fat, 6},
    {"skinny", &CustomizationPhenotype::skinnySlider, &Phenotype::skinny, 7},
};

class BodyShapeTest : public LooksTest {
protected:
    BodyShapeTest() {
        BuildMenu();
        StepFrames(1);
    }
    CustomizationPhenotype& Panel() { return *menu.looks.bodyShape; }
    engine::Slider& SliderOf(const SliderCase& c) { return *(Panel().*c.slider); }
    engine::SkinnedMeshRenderer& Model() { return *menu.looks.model.body; }
};

TEST_F(BodyShapeTest, TheSlidersAndTheModelShowTheLiveShapeWhenThePanelFirstOpens) {
    // Nine different values, as a loaded save file would leave them.
    int value = 5;
    // Gives 5, 15, 25 and so on up to 85, so two rows wired to each other's field or shape would
    // show a wrong number.
    for (const SliderCase& c : kSliders) {
        Looks().phenotype.*c.field = value;
        value += 10;
    }
    OpenBody();
    for (const SliderCase& c : kSliders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SliderOf(c).Value(), static_cast<float>(Looks().phenotype.*c.field));
        EXPECT_EQ(Model().GetBlendShapeWeight(c.blendShape),
                  static_cast<float>(Looks().phenotype.*c.field));
        EXPECT_EQ(SliderOf(c).MinValue(), 0.0f);
        EXPECT_EQ(SliderOf(c).MaxValue(), 100.0f);
    }
}

TEST_F(BodyShapeTest, EachSliderStoresItsTruncatedValueAndSetsItsOwnBlendShapeAtOnce) {
    OpenBody();
    for (const SliderCase& c : kSliders) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each row, since the rows before it already stand at 37. Comparing the
        // whole struct then shows a stray write to another field.
        const Phenotype before = Looks().phenotype;
        // 37.8 tells truncation (37) from rounding (38). The weight is expected at 37 too, so it
        // follows the stored integer and not the slider's own float.
        SliderOf(c).SetValue(37.8f);
        EXPECT_EQ(Looks().phenotype.*c.field, 37) << "toward zero";
        EXPECT_EQ(Model().GetBlendShapeWeight(c.blendShape), 37.0f);
        Phenotype expected = before;
        expected.*c.field = 37;
        EXPECT_EQ(Looks().phenotype, expected) << "no other value moved";
        for (int shape = 0; shape < 9; ++shape) {
            if (shape == c.blendShape) continue;
            // The other weights are still the live shape's.
            bool found = false;
            for (const SliderCase& other : kSliders) {
                if (other.blendShape != shape) continue;
                EXPECT_EQ(Model().GetBlendShapeWeight(shape),
                          static_cast<float>(Looks().phenotype.*other.field))
                    << "blend shape " << shape;
                found = true;
            }
            // Without this, a shape that no row drives would pass with nothing compared.
            EXPECT_TRUE(found);
        }
    }
    EXPECT_EQ(Saves(), 0) << "slider moves reach the file with the next save";
}

TEST_F(BodyShapeTest, PressingALegsSliderWithThePointerShapesTheModelLive) {
    OpenBody();
    engine::Slider& legs = *Panel().legsSlider;
    engine::UiSystem& ui = engine::UiSystem::Get();
    // The track's rectangle is read next, so the layout has to be current or the press could land
    // beside the slider.
    ui.UpdateLayout();
    const engine::Rect track = engine::RectTransform::Require(legs.GetSceneObject()).ScreenRect();
    // A quarter of the way along the track.
    ui.Events().PointerDown(0, {track.x + track.width * 0.25f, track.Center().y});
    ui.Events().PointerUp(0, {track.x + track.width * 0.25f, track.Center().y});
    StepFrames(1);
    // A quarter of the 0 to 100 range is 25. The margin of one allows a position just under it,
    // such as 24.99, to be cut to 24.
    EXPECT_NEAR(Looks().phenotype.legs, 25, 1);
    EXPECT_EQ(Model().GetBlendShapeWeight(5), static_cast<float>(Looks().phenotype.legs));
    // The mirror carries the shape onto the legs the animation moves.
    auto* shank = menu.looks.model.legs[0]->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(shank->GetBlendShapeWeight(5), static_cast<float>(Looks().phenotype.legs));
}

}  // namespace
}  // namespace vantry::test
