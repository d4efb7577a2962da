#pragma once

#include "engine/core/Template.h"

namespace vantry::scenes {

// Template and pool names of the pick-ups the item spawner hands out.
inline constexpr const char* kCoinTemplate = "Coin";
inline constexpr const char* kJetpackItemTemplate = "JetpackItem";

// A coin standing on the ground: a CoinItem with a trigger sphere at hip height and a gold disc.
engine::ObjectTemplate RegisterCoinTemplate(engine::TemplateRegistry& registry);
// A jetpack lying on the ground: a JetPackItem with a trigger sphere and a grey pack.
engine::ObjectTemplate RegisterJetpackItemTemplate(engine::TemplateRegistry& registry);

}  // namespace vantry::scenes
