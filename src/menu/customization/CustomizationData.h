#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "menu/customization/Dress.h"
#include "menu/customization/Skin.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// The hero's look: the skin and hat catalogues with their owned flags, the skin and hat worn and
// the body shape. A data asset read from assets/customization/catalogue.json
// (CustomizationCatalogue); the owned flags, worn indexes and body shape are the run's live
// state, stored by the customization save record.
class CustomizationData : public engine::Asset {
public:
    // The body shape: nine blend-shape weights (the menu's sliders run from 0 to 100).
    // Stored in the save file as "Quillmarsh.Menu.Customization.CustomizationData+Phenotype".
    class Phenotype {
    public:
        static constexpr const char* kTypeName =
            "Quillmarsh.Menu.Customization.CustomizationData+Phenotype";

        int legs = 0;
        int fat = 0;
        int skinny = 0;
        int eyeSize = 0;
        int eyesDistance = 0;
        int ears = 0;
        int face1 = 0;
        int face2 = 0;
        int withers = 0;

        // All nine at 0.
        Phenotype() = default;
        Phenotype(const Phenotype& other) = default;
        Phenotype& operator=(const Phenotype& other) = default;

        // Copies the nine values of `other` into this record, which stays the same object.
        void SetValues(const Phenotype& other) { *this = other; }

        bool operator==(const Phenotype&) const = default;

        // The stored fields in declaration order, for the save file's reader and writer.
        template <class Self, class Visitor>
        static void VisitFields(Self& self, Visitor& visit) {
            visit("legs", self.legs);
            visit("fat", self.fat);
            visit("skinny", self.skinny);
            visit("eyeSize", self.eyeSize);
            visit("eyesDistance", self.eyesDistance);
            visit("ears", self.ears);
            visit("face1", self.face1);
            visit("face2", self.face2);
            visit("withers", self.withers);
        }
    };

    std::vector<Skin> skins;   // in browsing order; at least one
    std::vector<Dress> tusks;  // the hats, in browsing order; at least one
    int skinCurrentIndex = 0;  // into skins: the skin worn
    int tuskCurrentIndex = 0;  // into tusks: the hat worn
    // One record for the whole run, changed in place: holders of a reference see every load.
    Phenotype phenotype;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
