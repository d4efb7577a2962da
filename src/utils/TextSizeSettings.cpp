/*
 * Steps a text size index through a short list, stores it and scales the interface's text. Each
 * arrow press starts from the stored index, so no copy is kept here. Start only shows the size;
 * the scale is set by ApplyStored and SetSize.
 */
#include "utils/TextSizeSettings.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace vantry {

namespace {
// The names are also the localization keys.
constexpr const char* kSizeNames[TextSizeSettings::kSizeCount] = {"textSizeNormal", "textSizeLarge",
                                                                  "textSizeLarger"};
// Indexed by the stored size, like kSizeNames, so the two lists must keep the same order.
constexpr float kScales[TextSizeSettings::kSizeCount] = {1.0f, 1.25f, 1.5f};
}  // namespace

int TextSizeSettings::StoredSize() {
    const int stored = engine::Prefs::GetInt(kSizeKey, 0);
    if (stored >= 0 && stored < kSizeCount) return stored;
    engine::Log::Warning("settings: '{}' holds {}, not a text size; read as normal", kSizeKey,
                         stored);
    return 0;
}

float TextSizeSettings::ScaleOf(int size) {
    return size >= 0 && size < kSizeCount ? kScales[size] : 1.0f;
}

void TextSizeSettings::ApplyStored() {
    engine::UiSystem::Get().SetTextScale(ScaleOf(StoredSize()));
}

void TextSizeSettings::Start() {
    ShowSize(StoredSize());
    moveRightButton->onClick.AddListener([this] { SetSize(StoredSize() + 1); });
    moveLeftButton->onClick.AddListener([this] { SetSize(StoredSize() - 1); });
}

void TextSizeSettings::SetSize(int size) {
    // The remainder of a negative number is negative in C++, hence the added count: -1 becomes -1
    // + 3 = 2, and 3 becomes 0.
    size = ((size % kSizeCount) + kSizeCount) % kSizeCount;
    engine::Prefs::SetInt(kSizeKey, size);
    engine::UiSystem::Get().SetTextScale(ScaleOf(size));
    ShowSize(size);
}

// Indexes the names unchecked; its callers pass only a size already in range.
void TextSizeSettings::ShowSize(int size) {
    textCurrentSize->SetText(engine::Localization::Get(kSizeNames[size]));
}

}  // namespace vantry
