#pragma once

#include <vector>

#include "data/ISavable.h"
#include "menu/customization/CustomizationData.h"

namespace vantry {

namespace Quillmarsh::Data {

// The save record of the hero's look: the owned flags of the hats and skins, the body shape and
// the hat and skin worn. Stored as "Quillmarsh.Data.CustomizationSaveData".
class CustomizationSaveData final : public ISavable {
public:
    static constexpr const char* kTypeName = "Quillmarsh.Data.CustomizationSaveData";
    using CustomizationData = Menu::Customization::CustomizationData;

    std::vector<bool> boughtTusks;  // entry i: hat i is owned
    std::vector<bool> boughtSkins;  // entry i: skin i is owned
    CustomizationData::Phenotype phenotype;
    int tuskCurrentIndex = 0;
    int skinCurrentIndex = 0;

    // The customization state of GameData.
    static CustomizationData& Data();

    void Save() override;
    // Reads stored entries by catalogue index. Items beyond a stored array (the catalogue grew
    // since the save) get their first-run flag: item 0 owned, the others not; stored entries
    // beyond the catalogue are ignored. A worn index outside its catalogue is logged and wears
    // item 0 instead, so the hero is never dressed in an item that does not exist.
    void Load() override;
    // Hat 0 and skin 0 owned and worn, nothing else owned, the default body shape.
    void LoadDefault() override;

    // The first-run body shape: legs 100, eyes size 50, face 1 at 100, the rest 0.
    static CustomizationData::Phenotype DefaultPhenotype();

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("boughtTusks", self.boughtTusks);
        visit("boughtSkins", self.boughtSkins);
        visit("phenotype", self.phenotype);
        visit("tuskCurrentIndex", self.tuskCurrentIndex);
        visit("skinCurrentIndex", self.skinCurrentIndex);
    }

private:
    template <class Item>
    static void SaveArray(std::vector<bool>& saveArray, const std::vector<Item>& arrayToBeSaved);
    template <class Item>
    static void LoadArray(const std::vector<bool>& loadedArray,
                          std::vector<Item>& arrayToLoadInfoInto);
    void SavePhenotype(const CustomizationData::Phenotype& phenotypeData);
    static void LoadPhenotype(const CustomizationData::Phenotype& phenotype);
    static void LoadCustomizationIndexes(int skinCurrentIndex, int tuskCurrentIndex);
};

}  // namespace Quillmarsh::Data

}  // namespace vantry
