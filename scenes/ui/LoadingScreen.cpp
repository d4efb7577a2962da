/*
 * Builds the loading panel on the canvas, an opaque shade with a title and a progress bar, then
 * hides it and hands the panel and the bar to the loader, which can show and fill them from then
 * on.
 */
#include "scenes/ui/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "game/levels/SceneLoader.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes::ui {

void BuildLoadingScreen(engine::SceneObject& canvas, SceneLoader& loader) {
    engine::SceneObject& loading = MakePanel(canvas, "LoadingScreen");
    loading.AddComponent<engine::ModalScreen>();
    MakeFill(loading, "Shade", engine::Color{0.1f, 0.1f, 0.15f, 1.0f});
    MakeText(loading, "Title", {0.5f, 0.5f}, {0.0f, 80.0f}, {800, 100}, 60,
             engine::Localization::Get("menuLoading"));
    MakeImage(loading, "Track", {0.5f, 0.5f}, {0.0f, -40.0f}, {900, 40},
              engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
    // Same place and size as the track and made after it, so the green grows over the dark strip
    // from empty.
    engine::Image& bar = MakeImage(loading, "Progress", {0.5f, 0.5f}, {0.0f, -40.0f}, {900, 40},
                                   engine::Color::Green());
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    loading.SetActive(false);
    loader.loading = &loading;
    loader.loadingProgress = &bar;
}

}  // namespace vantry::scenes::ui
