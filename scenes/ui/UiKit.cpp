/*
 * Makes the interface's common widgets in the game's own look, by building a plain engine widget
 * and then dressing it with sprites from Pictures. The sprites are greys, so the colour given to
 * an image supplies the hue. StyleButton and ShadowTexts also work on widgets that already exist.
 */
#include "scenes/ui/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ui/Pictures.h"

namespace vantry::scenes::ui {

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, const std::string& label,
                           float labelFraction) {
    engine::Button& button = engine::widgets::MakeButton(parent, name, anchor, offset, size, label,
                                                         kButtonFace, labelFraction);
    StyleButton(button);
    return button;
}

// A button whose target graphic is missing or is not an Image is left wholly unchanged, tints
// included.
void StyleButton(engine::Button& button) {
    auto* face = dynamic_cast<engine::Image*>(button.targetGraphic.Get());
    if (!face) return;
    face->sprite = &PictureSprite(Picture::ButtonFace);
    // Slicing keeps the sprite's 24-pixel borders unstretched, so the corners stay round on
    // buttons of different sizes.
    face->type = engine::ImageType::Sliced;
    button.spriteState.highlightedSprite = &PictureSprite(Picture::ButtonHover);
    button.spriteState.pressedSprite = &PictureSprite(Picture::ButtonPressed);
    button.spriteState.disabledSprite = &PictureSprite(Picture::ButtonDisabled);
    // The sprites carry the light; the tints only dim what is pressed or out of reach.
    button.colors.normalColor = engine::Color::White();
    button.colors.highlightedColor = engine::Color::White();
    // Tints multiply the sprite: the pressed face's grey of 0.8 comes out at 0.72.
    button.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1.0f};
    button.colors.disabledColor = {0.75f, 0.75f, 0.75f, 0.6f};
}

engine::Image& MakeWindowPanel(engine::SceneObject& parent, const std::string& name,
                               const engine::Vector2& anchor, const engine::Vector2& offset,
                               const engine::Vector2& size, const engine::Color& color) {
    engine::Image& panel = MakeImage(parent, name, anchor, offset, size, color);
    panel.sprite = &PictureSprite(Picture::Panel);
    panel.type = engine::ImageType::Sliced;
    return panel;
}

// The fill takes the rect MakePanel gives it and has no sprite, so it shows as a flat colour.
engine::Image& MakeFill(engine::SceneObject& parent, const std::string& name,
                        const engine::Color& color) {
    auto& image = MakePanel(parent, name).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeKeyLabel(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector2& anchor, const engine::Vector2& offset,
                           const engine::Vector2& size, std::vector<std::string> buttons,
                           const engine::Color& color) {
    // The letters take four fifths of the height, so a height of 50 gives size 40. The text starts
    // empty and KeyLabel gets the button names.
    engine::Text& text =
        MakeText(parent, name, anchor, offset, size, static_cast<int>(size.y * 0.8f), "", color);
    text.GetSceneObject().AddComponent<engine::KeyLabel>().buttons = std::move(buttons);
    ShadowTexts(text.GetSceneObject());
    return text;
}

void ShadowTexts(engine::SceneObject& root) {
    // Passing true takes in inactive children too, so hidden screens are shadowed as well. Texts
    // added after the call are not, so build first.
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true))
        text->shadowColor = {0.0f, 0.0f, 0.0f, 0.65f};
}

}  // namespace vantry::scenes::ui
