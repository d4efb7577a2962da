#include "ad/GameOptions.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

std::optional<GameOptions> GameOptions::FromJson(std::string_view json) {
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("ad pacing: the host page's options are not a JSON object");
        return std::nullopt;
    }
    try {
        GameOptions options;
        options.frequency = parsed.value("frequency", options.frequency);
        options.timer = parsed.value("timer", options.timer);
        options.game = parsed.value("game", options.game);
        options.gameVolume = parsed.value("gameVolume", options.gameVolume);
        options.AdFreeInterval = parsed.value("AdFreeInterval", options.AdFreeInterval);
        return options;
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Warning(
            "ad pacing: the host page's options have a field of the wrong type: {}", e.what());
        return std::nullopt;
    }
}
