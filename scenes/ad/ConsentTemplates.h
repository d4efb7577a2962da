#pragma once

namespace engine {
class TemplateRegistry;
}

namespace vantry::scenes {

// The two consent dialogs: the first-run one MobileAdNetwork opens while there is no answer,
// and the one the settings menu reopens (with its final notice page). Both are canvases over
// every game screen; their texts are the current language's when instantiated.
inline constexpr const char* kConsentWindowTemplate = "GDPRConsentWindow";
inline constexpr const char* kConsentSettingsWindowTemplate = "GDPRConsentWindowWithRestartWindow";

// Registers both templates; a name already registered is left as it is.
void RegisterConsentTemplates(engine::TemplateRegistry& templates);

}  // namespace vantry::scenes
