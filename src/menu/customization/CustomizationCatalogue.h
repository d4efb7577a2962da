#pragma once

#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "menu/customization/CustomizationData.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// Reads the skin and hat catalogues from JSON:
//   { "skins": [ { "price": 0, "bought": true,
//                  "texture": { "name": "skinPink", "pattern": "noise",
//                               "colors": ["#f2a5b4", "#e48fa1"], "seed": 3 } }, ... ],
//     "tusks": [ { "price": 0, "dressName": "" },
//                { "price": 120, "dressName": "Cap",
//                  "material": { "shader": "Lit", "color": "#d23c3c" } }, ... ] }
// A skin's texture is drawn here, 64 × 64 pixels unless "size" says otherwise, in one of the
// patterns "solid" (one colour), "checker" (two, "cellSize"), "gradient" (bottom and top) or
// "noise" (two, "seed", "cellSize"). "bought" is the owned flag before any save is loaded
// (false when absent). Both lists need at least one entry: a new game owns entry 0 of each.
// A bad file is rejected as a whole, with an error that names the skin or hat and the field.
struct CustomizationCatalogueResult {
    CustomizationData* catalogue = nullptr;  // owned by the asset store; null when rejected
    std::string error;
};

class CustomizationCatalogue {
public:
    static CustomizationCatalogueResult FromJson(std::string_view json, engine::AssetStore& store,
                                                 std::string_view sourceName = "customization");
    // Reads an assets/ file (e.g. "customization/catalogue.json"); errors are also logged.
    static CustomizationCatalogueResult FromAsset(std::string_view path, engine::AssetStore& store);
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
