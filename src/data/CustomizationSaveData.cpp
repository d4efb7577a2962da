/*
 * Copies the hero's look between the save record and the live customization data in GameData. Save
 * pulls the live state into the record, Load pushes the record out, and LoadDefault pushes out a
 * first-run state. Ownership flags are matched to catalogue items by position, so reordering a
 * catalogue would change what a stored flag means.
 */
#include "data/CustomizationSaveData.h"

#include <string_view>

#include "data/GameData.h"
#include "engine/platform/Log.h"

namespace vantry {

namespace Quillmarsh::Data {
namespace {

// An index into a catalogue of `count` items, or 0 (always owned in a new game) when the stored
// one names no item.
int WornIndex(int stored, std::size_t count, std::string_view field) {
    // With an empty catalogue even 0 is refused and logged, yet 0 is still what comes back.
    if (stored >= 0 && static_cast<std::size_t>(stored) < count) return stored;
    engine::Log::Warning("save file: {} {} is outside the {} items of its catalogue; using 0",
                         field, stored, count);
    return 0;
}

std::vector<bool> FirstRunFlags(std::size_t count) {
    std::vector<bool> flags(count, false);
    // The guard keeps an empty catalogue from being indexed. A count of 3 gives true, false,
    // false.
    if (count > 0) flags[0] = true;
    return flags;
}

}  // namespace

CustomizationSaveData::CustomizationData& CustomizationSaveData::Data() {
    // GameData's instance and its customization data must exist before any save or load.
    return *GameData::Instance()->customiztionData;
}

CustomizationSaveData::CustomizationData::Phenotype CustomizationSaveData::DefaultPhenotype() {
    CustomizationData::Phenotype p;
    p.legs = 100;
    p.eyeSize = 50;
    p.face1 = 100;
    return p;
}

template <class Item>
void CustomizationSaveData::SaveArray(std::vector<bool>& saveArray,
                                      const std::vector<Item>& arrayToBeSaved) {
    // Sized by the catalogue, so the old record is replaced whole and stored entries beyond the
    // catalogue are dropped at the next save.
    std::vector<bool> flags(arrayToBeSaved.size());
    for (std::size_t i = 0; i < arrayToBeSaved.size(); ++i)
        flags[i] = arrayToBeSaved[i].bought;
    saveArray = std::move(flags);
}

template <class Item>
void CustomizationSaveData::LoadArray(const std::vector<bool>& loadedArray,
                                      std::vector<Item>& arrayToLoadInfoInto) {
    for (std::size_t i = 0; i < arrayToLoadInfoInto.size(); ++i) {
        // With stored flags true, false and a catalogue of three, item 2 becomes not owned. A
        // stored false for item 0 is kept; only a missing entry makes it owned.
        arrayToLoadInfoInto[i].bought = i < loadedArray.size() ? loadedArray[i] : i == 0;
    }
}

void CustomizationSaveData::SavePhenotype(const CustomizationData::Phenotype& phenotypeData) {
    phenotype = CustomizationData::Phenotype(phenotypeData);
}

void CustomizationSaveData::LoadPhenotype(const CustomizationData::Phenotype& phenotype) {
    Data().phenotype.SetValues(phenotype);
}

void CustomizationSaveData::LoadCustomizationIndexes(int skinCurrentIndex, int tuskCurrentIndex) {
    CustomizationData& data = Data();
    // The parameters hide the record's members of the same name; what is written is the live data.
    data.skinCurrentIndex = WornIndex(skinCurrentIndex, data.skins.size(), "skinCurrentIndex");
    data.tuskCurrentIndex = WornIndex(tuskCurrentIndex, data.tusks.size(), "tuskCurrentIndex");
}

void CustomizationSaveData::Save() {
    const CustomizationData& data = Data();
    SaveArray(boughtTusks, data.tusks);
    SaveArray(boughtSkins, data.skins);
    skinCurrentIndex = data.skinCurrentIndex;
    tuskCurrentIndex = data.tuskCurrentIndex;
    SavePhenotype(data.phenotype);
}

void CustomizationSaveData::Load() {
    CustomizationData& data = Data();
    LoadArray(boughtTusks, data.tusks);
    LoadArray(boughtSkins, data.skins);
    LoadCustomizationIndexes(skinCurrentIndex, tuskCurrentIndex);
    LoadPhenotype(phenotype);
}

void CustomizationSaveData::LoadDefault() {
    CustomizationData& data = Data();
    // The flags are kept in the record as well as applied. The body shape and worn indexes go to
    // the live data only, and the record takes them up at the next Save.
    boughtTusks = FirstRunFlags(data.tusks.size());
    LoadArray(boughtTusks, data.tusks);
    boughtSkins = FirstRunFlags(data.skins.size());
    LoadArray(boughtSkins, data.skins);
    LoadPhenotype(DefaultPhenotype());
    LoadCustomizationIndexes(0, 0);
}

}  // namespace Quillmarsh::Data

}  // namespace vantry
