#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menu/customization/CustomizationData.h"

namespace engine {
class Slider;
class SkinnedMeshRenderer;
}  // namespace engine

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// The body-shape panel of the menu: nine sliders, each editing one value of the live body shape
// and the matching blend shape of the menu's model at once. The values reach the save file with
// the next save (closing the skin or hat screen, buying, quitting).
//
// Put it on the panel: its before-first-frame step runs when the panel is first shown.
class CustomizationPhenotype : public engine::Behaviour {
public:
    using Phenotype = CustomizationData::Phenotype;

    // The blend-shape indexes of the hero's mesh (EyesDist was added last, hence 8).
    enum class BlendShapes : int {
        Eyes = 0,
        EyesDist = 8,
        Ears = 1,
        Face1 = 2,
        Face2 = 3,
        Wither = 4,
        Legs = 5,
        Fat = 6,
        Skinny = 7,
    };

    // A body-shape value and the blend shape it drives.
    struct ShapeValue {
        BlendShapes shape;
        int Phenotype::*field;
    };
    // The nine, in the order SetAllBlendShapes sets them.
    static constexpr std::array<ShapeValue, 9> kShapeValues = {{
        {BlendShapes::Ears, &Phenotype::ears},
        {BlendShapes::Eyes, &Phenotype::eyeSize},
        {BlendShapes::EyesDist, &Phenotype::eyesDistance},
        {BlendShapes::Face1, &Phenotype::face1},
        {BlendShapes::Face2, &Phenotype::face2},
        {BlendShapes::Fat, &Phenotype::fat},
        {BlendShapes::Legs, &Phenotype::legs},
        {BlendShapes::Skinny, &Phenotype::skinny},
        {BlendShapes::Wither, &Phenotype::withers},
    }};

    // Scene data; the ranges are the sliders' own (0..100 holds every default).
    engine::Ref<engine::Slider> eyesSlider;
    engine::Ref<engine::Slider> eyesDistSlider;
    engine::Ref<engine::Slider> earsSlider;
    engine::Ref<engine::Slider> face1Slider;
    engine::Ref<engine::Slider> face2Slider;
    engine::Ref<engine::Slider> withersSlider;
    engine::Ref<engine::Slider> legsSlider;
    engine::Ref<engine::Slider> fatSlider;
    engine::Ref<engine::Slider> skinnySlider;
    engine::Ref<engine::SkinnedMeshRenderer> customizationSMR;  // the menu model's body

    // The nine weights of customizationSMR from `phenotype`.
    void SetAllBlendShapes(const Phenotype& phenotype);
    // Weight `value` (a percentage) for blend shape `blendShape`.
    void SetBlendShape(BlendShapes blendShape, int value);
    // Every slider shows its value of `phenotype` (and notifies its change handlers).
    void SetPhenotype(const Phenotype& phenotype);

protected:
    // Shows the live body shape on the sliders and the model, then attaches the handlers: a
    // slider's value, truncated toward zero, is stored in its field and set as its weight.
    void Start() override;
    void OnDestroy() override;

private:
    struct SliderValue {
        engine::Ref<engine::Slider> CustomizationPhenotype::*slider;
        int Phenotype::*field;
        BlendShapes shape;
    };
    static const std::array<SliderValue, 9> kSliders;

    engine::Ref<CustomizationData> data;
    // One change handler per slider of kSliders, by index; 0 before Start.
    std::array<std::uint64_t, 9> handlers{};
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
