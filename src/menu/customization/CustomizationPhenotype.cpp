/*
 * Links nine sliders to nine values of the live body shape and to the blend shapes of the menu
 * model. Start copies the stored values to the sliders and the model, then connects handlers that
 * carry changes the other way, from slider to data and model. Two tables of member pointers drive
 * the loops, so adding a value means extending the tables rather than the loops.
 */
#include "menu/customization/CustomizationPhenotype.h"

#include "data/GameData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// A position in this table is also the position of that slider's handler id in `handlers`, so
// Start and OnDestroy must walk it with the same index.
const std::array<CustomizationPhenotype::SliderValue, 9> CustomizationPhenotype::kSliders = {{
    {&CustomizationPhenotype::eyesSlider, &Phenotype::eyeSize, BlendShapes::Eyes},
    {&CustomizationPhenotype::eyesDistSlider, &Phenotype::eyesDistance, BlendShapes::EyesDist},
    {&CustomizationPhenotype::earsSlider, &Phenotype::ears, BlendShapes::Ears},
    {&CustomizationPhenotype::face1Slider, &Phenotype::face1, BlendShapes::Face1},
    {&CustomizationPhenotype::face2Slider, &Phenotype::face2, BlendShapes::Face2},
    {&CustomizationPhenotype::withersSlider, &Phenotype::withers, BlendShapes::Wither},
    {&CustomizationPhenotype::legsSlider, &Phenotype::legs, BlendShapes::Legs},
    {&CustomizationPhenotype::fatSlider, &Phenotype::fat, BlendShapes::Fat},
    {&CustomizationPhenotype::skinnySlider, &Phenotype::skinny, BlendShapes::Skinny},
}};

void CustomizationPhenotype::Start() {
    data = GameData::Instance()->customiztionData;
    const Phenotype& phenotype = data->phenotype;
    // Done before the handlers are connected, so filling the sliders does not write back into the
    // live data. For the same reason the model needs its own SetAllBlendShapes call.
    SetPhenotype(phenotype);
    SetAllBlendShapes(phenotype);
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        const SliderValue& s = kSliders[i];
        handlers[i] = (this->*s.slider)->onValueChanged.Connect([this, s](float value) {
            // A slider at 37.9 stores 37 and sets weight 37, so the data and the model agree.
            const int weight = static_cast<int>(value);  // toward zero
            data->phenotype.*s.field = weight;
            SetBlendShape(s.shape, weight);
        });
    }
}

void CustomizationPhenotype::OnDestroy() {
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        // An id of 0 means Start never connected this slider; the check after it covers a slider
        // that is already gone.
        if (handlers[i] == 0) continue;
        if (engine::Slider* slider = (this->*kSliders[i].slider).Get()) {
            slider->onValueChanged.Disconnect(handlers[i]);
        }
    }
}

void CustomizationPhenotype::SetAllBlendShapes(const Phenotype& phenotype) {
    for (const ShapeValue& v : kShapeValues)
        SetBlendShape(v.shape, phenotype.*v.field);
}

void CustomizationPhenotype::SetBlendShape(BlendShapes blendShape, int value) {
    // The enum value itself is the mesh index: EyesDist goes to index 8 although it is listed
    // second.
    customizationSMR->SetBlendShapeWeight(static_cast<int>(blendShape), static_cast<float>(value));
}

void CustomizationPhenotype::SetPhenotype(const Phenotype& phenotype) {
    for (const SliderValue& s : kSliders)
        (this->*s.slider)->SetValue(static_cast<float>(phenotype.*s.field));
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
