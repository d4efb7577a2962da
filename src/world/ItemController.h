#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

// The pick-up spawner: keeps coins and jetpacks lying around the hero.
class ItemController : public engine::Behaviour {
public:
    // Scene data: the hero whose jetpack the pick-ups (and the flying missions) switch on.
    engine::Ref<Player> player;
};
