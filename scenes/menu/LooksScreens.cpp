/*
 * Fills the skins, hats and body screens that the menu hands in, and builds the one pig they
 * share. A stage far from the menu holds the pig, a light and a camera; the camera renders into a
 * named texture, and a sprite of the same name shows it on the left of the canvas. The two shops
 * and the body sliders are given parts of that same pig, so a change made on one screen acts on
 * the model the others show. The stage has to come first, because the preview looks up its
 * turntable and the panels take its model. Linking the screens to the stage and the preview comes
 * last.
 */
#include "scenes/menu/LooksScreens.h"

#include <memory>
#include <string>

#include "data/MoneyTextRefresh.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/NavigationElement.h"
#include "menu/customization/CustomizationCharacterRotation.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationPhenotype.h"
#include "menu/customization/CustomizationSkinController.h"
#include "menu/customization/PlayerCustomization.h"
#include "menu/customization/ShopItemState.h"
#include "scenes/ui/UiKit.h"
#include "utils/EventTriggerCallbacks.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakePanel;
using ui::MakeText;
namespace Looks = Quillmarsh::Menu::Customization;

// The stage stands far from the menu's own camera; the pig on it faces +Z, the preview camera
// looks at it from the front and a little above, far enough back that the pig side on (snout
// to tail) and the platform fit the picture; the turntable shows its left side first.
const Vector3 kStagePlace{100.0f, 0.0f, 0.0f};
constexpr float kFirstYaw = -30.0f;
// Both camera vectors are measured from kStagePlace. The camera stands 3.5 in front of the target
// and 0.58 above it (1.0 - 0.42), so it looks down by about 9 degrees from roughly 3.55 units
// away.
const Vector3 kCameraOffset{0.0f, 1.0f, 3.5f};
const Vector3 kCameraTarget{0.0f, 0.42f, 0.0f};
constexpr float kTurnDegreesPerSecond = 120.0f;
// The picture: canvas units on screen, and the texture's pixels (the same shape).
const Vector2 kPictureSize{760.0f, 800.0f};
// Three quarters of the canvas size: 760 x 0.75 = 570 and 800 x 0.75 = 600, both 0.95 wide to 1
// high. Change kPictureSize and these two together, or the pig comes out stretched.
constexpr int kTextureWidth = 570;
constexpr int kTextureHeight = 600;

const Color kStageBackground{0.2f, 0.27f, 0.4f, 1.0f};
const Color kPlatform{0.85f, 0.82f, 0.74f, 1.0f};
const Color kCoin{1.0f, 0.8f, 0.15f, 1.0f};
const Color kSliderTrack{0.08f, 0.1f, 0.16f, 1.0f};
const Color kSliderFill{0.95f, 0.55f, 0.65f, 1.0f};

// Controls of the shops and the body panel sit on the right half: x from the screen's centre.
constexpr float kRightHalf = 420.0f;

// The string is looked up while the screens are being built, and the widgets are handed the
// finished text rather than the key.
std::string Text(const char* key) {
    return engine::Localization::Get(key);
}

// Walks down the tree as it stands at the time of the call, so it belongs after the last child has
// been made.
void SetLayerBelow(SceneObject& o, int layer) {
    o.SetLayer(layer);
    for (const auto& child : o.Children())
        SetLayerBelow(*child, layer);
}

// A screen opened along with the looks screens: an always active holder with its hidden part.
NavigationElement& MakeCompanion(SceneObject& holder, SceneObject& element) {
    // The component goes on the holder, not on the part it shows, so it stays active while that
    // part is hidden. Both callers hide the part before putting anything in it.
    auto& screen = holder.AddComponent<NavigationElement>();
    element.SetActive(false);
    screen.element = &element;
    return screen;
}

// Finds the sprite by name before making one, so building the menu again reuses it. It carries
// just the texture's name; the picture behind that name is the one BuildStage registers.
engine::Sprite& PreviewSprite() {
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    if (auto* sprite = assets.Find<engine::Sprite>(kLooksPreviewTexture)) return *sprite;
    engine::Sprite& sprite = assets.Create<engine::Sprite>(kLooksPreviewTexture);
    sprite.textureName = kLooksPreviewTexture;  // no rect: the whole picture
    return sprite;
}

// Fills in stage, model, modelLook and previewCamera of the result; the later builders read the
// first two.
void BuildStage(engine::Scene& scene, LooksScreens& looks) {
    SceneObject& holder = scene.CreateObject("LooksStage");
    holder.GetTransform().SetPosition(kStagePlace);
    SceneObject& stage = holder.CreateChild("Stage");
    looks.stage = &MakeCompanion(holder, stage);

    SceneObject& turntable = stage.CreateChild("Turntable");
    // The yaw goes on the turntable, the same transform the turn buttons rotate, so the platform
    // and the pig turn together.
    turntable.GetTransform().SetLocalRotation(engine::QuatFromEuler({0.0f, kFirstYaw, 0.0f}));
    SceneObject& platform = turntable.CreateChild("Platform");
    // Half of the disc's 0.08 height: with a cylinder centred on its origin the top face lies at y
    // = 0, level with the pig's root.
    platform.GetTransform().SetLocalPosition({0.0f, -0.04f, 0.0f});
    auto& disc = platform.AddComponent<engine::MeshRenderer>();
    disc.mesh = engine::Primitives::Cylinder(0.85f, 0.08f, 48);
    auto platformMaterial = std::make_shared<engine::Material>(engine::Shaders::Lit);
    platformMaterial->SetColor(kPlatform);
    disc.SetSharedMaterial(platformMaterial);

    SceneObject& pigRoot = turntable.CreateChild("PreviewPig");
    looks.model = pig::BuildPigModel(pigRoot);
    // Needs the finished model, since it is handed the pig's parts. The field called tuskTransform
    // receives the hat mount.
    auto& look = pigRoot.AddComponent<Looks::PlayerCustomization>();
    look.tuskTransform = looks.model.hatMount;
    look.playerSkinnedMeshRenderer = looks.model.body;
    looks.modelLook = &look;

    SceneObject& light = stage.CreateChild("PreviewLight");
    light.GetTransform().SetRotation(engine::QuatFromEuler({40.0f, 150.0f, 0.0f}));
    auto& sun = light.AddComponent<engine::Light>();
    sun.intensity = 1.1f;
    sun.shadows = engine::LightShadows::None;

    SceneObject& eye = stage.CreateChild("PreviewCamera");
    // World coordinates, hence the stage's place is added to both points: the camera is at (100,
    // 1, 3.5) and looks at (100, 0.42, 0).
    const Vector3 at = kStagePlace + kCameraOffset;
    eye.GetTransform().SetPositionAndRotation(
        at, engine::QuatLookRotation(kStagePlace + kCameraTarget - at));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 32.0f;
    camera.nearClipPlane = 0.1f;
    // The pig, about 3.5 away, lies well inside this range, while the menu's own camera is some
    // 100 units off.
    camera.farClipPlane = 20.0f;
    camera.backgroundColor = kStageBackground;
    // The counterpart of the menu's main camera, which has this layer's bit cleared from its mask.
    // Both sides must use the same layer constant.
    camera.cullingMask = engine::LayerMask::Bit(kLooksPreviewLayer);
    camera.targetTexture = std::make_shared<engine::RenderTexture>(kLooksPreviewTexture,
                                                                   kTextureWidth, kTextureHeight);
    // The camera's own render texture, registered under the name that PreviewSprite puts in its
    // textureName. With different names the picture would not find what the camera draws.
    engine::UiSystem::Get().Textures().Add(kLooksPreviewTexture, camera.targetTexture);
    looks.previewCamera = &camera;

    // Kept last, so that the platform, every part of the pig, the light and the camera already
    // exist when the layer is handed down.
    SetLayerBelow(stage, kLooksPreviewLayer);
}

// Anchored to the panel's lower left corner, so x is where the button's left edge goes.
EventTriggerCallbacks& MakeTurnButton(SceneObject& panel, const std::string& name, float x,
                                      const std::string& label) {
    engine::Button& button = MakeButton(panel, name, {0.0f, 0.0f}, {x, 130.0f}, {150, 110}, label);
    // Held by a pointer, or by Enter / a pad's A with the focus on it.
    return button.GetSceneObject().AddComponent<EventTriggerCallbacks>();
}

// Needs BuildStage to have run: it goes through looks.stage to reach the turntable.
void BuildPreview(SceneObject& canvas, LooksScreens& looks) {
    SceneObject& holder = MakePanel(canvas, "LooksPreview");
    SceneObject& panel = MakePanel(holder, "Panel");
    looks.preview = &MakeCompanion(holder, panel);

    // Reaches from x = 90 to 850, which keeps it left of the centre of a 1920 wide canvas.
    engine::Image& picture =
        MakeImage(panel, "Model", {0.0f, 0.5f}, {90.0f, -40.0f}, kPictureSize, Color::White());
    picture.sprite = &PreviewSprite();
    // The turn buttons lie over the picture's lower corners; the picture itself takes no pointer
    // input.
    picture.raycastTarget = false;
    looks.previewPicture = &picture.GetSceneObject();

    // Under the picture's lower corners; held, each turns the pig its own way.
    looks.turnLeft = &MakeTurnButton(panel, "TurnLeft", 120.0f, "\u00ab");
    // 90 + 760 - 180 = 670, so the button covers 670 to 820 and ends 30 short of the picture's
    // right edge at 850. The left one starts at 120, 30 inside the edge at 90.
    looks.turnRight =
        &MakeTurnButton(panel, "TurnRight", 90.0f + kPictureSize.x - 180.0f, "\u00bb");
    auto& turntable = panel.AddComponent<Looks::CustomizationCharacterRotation>();
    // Found by name and used without a check, so the name must stay the one BuildStage gives the
    // turntable.
    turntable.rotationObj = &looks.stage->element->FindChild("Turntable")->GetTransform();
    turntable.rotationSpeed = kTurnDegreesPerSecond;
    turntable.leftButton = looks.turnLeft;
    turntable.rightButton = looks.turnRight;
    looks.turntable = &turntable;
}

// The coin count at the top right of a shop.
MoneyTextRefresh& MakeMoneyCount(SceneObject& panel) {
    // Offsets run from the top right corner to each widget's own top right. The coin ends at -330
    // and the 260 wide count starts at -310, a gap of 20; both are centred 80 below the top (48 +
    // 32 and 40 + 40).
    engine::Image& coin =
        MakeImage(panel, "Coin", {1.0f, 1.0f}, {-330.0f, -48.0f}, {64, 64}, kCoin);
    coin.raycastTarget = false;
    engine::Text& count =
        MakeText(panel, "Money", {1.0f, 1.0f}, {-50.0f, -40.0f}, {260, 80}, 56, "0");
    // Aligned left so the figure begins beside the coin however many digits it has.
    count.alignment = engine::TextAnchor::MiddleLeft;
    auto& refresh = count.GetSceneObject().AddComponent<MoneyTextRefresh>();
    refresh.moneyText = &count;
    return refresh;
}

// What both shops show: the browse buttons with the price between them, and the buy button.
struct ShopControls {
    // Plain pointers to widgets that belong to the panel; the struct just carries them from
    // MakeShopControls to the shop being built.
    engine::Button* previous;
    engine::Button* next;
    engine::Button* buy;
    engine::Text* price;
};
ShopControls MakeShopControls(SceneObject& panel) {
    ShopControls c;
    // Measured from the centre, this button covers 105 to 235, the coin 298 to 362, the price 380
    // to 580 and Next 605 to 735. A wider price box would run into Next.
    c.previous = &MakeButton(panel, "Previous", {0.5f, 0.5f}, {kRightHalf - 250.0f, 120.0f},
                             {130, 130}, "<");
    c.next =
        &MakeButton(panel, "Next", {0.5f, 0.5f}, {kRightHalf + 250.0f, 120.0f}, {130, 130}, ">");
    // Keys and pad start on Next rather than on the buy button, so a confirm press on opening
    // browses.
    c.next->defaultFocus = true;
    MakeImage(panel, "PriceCoin", {0.5f, 0.5f}, {kRightHalf - 90.0f, 120.0f}, {64, 64}, kCoin)
        .raycastTarget = false;
    // A little gap after the coin, so the figure does not run into it.
    c.price = &MakeText(panel, "Price", {0.5f, 0.5f}, {kRightHalf + 60.0f, 120.0f}, {200, 90}, 64);
    c.price->alignment = engine::TextAnchor::MiddleLeft;
    c.buy =
        &MakeButton(panel, "Buy", {0.5f, 0.5f}, {kRightHalf, -80.0f}, {380, 120}, Text("menuBuy"));
    // Whether the item is the player's, in words as well as by the buy button.
    auto& state = panel.AddComponent<Looks::ShopItemState>();
    // The same button that the shop's controller receives, so the wording and the purchase refer
    // to one widget.
    state.buyButton = c.buy;
    state.stateText =
        &MakeText(panel, "ItemState", {0.5f, 0.5f}, {kRightHalf, -200.0f}, {640, 70}, 40);
    return c;
}

void BuildSkinShop(BackButtonNavigationElement& screen, LooksScreens& looks) {
    SceneObject& panel = *screen.element;
    const ShopControls c = MakeShopControls(panel);
    auto& shop = panel.AddComponent<Looks::CustomizationSkinController>();
    // The transform of the body mesh, not of the pig's root, which also carries the hat mount's
    // owner, PlayerCustomization.
    shop.playerModelTransform = &looks.model.body->GetTransform();
    shop.customizationElement = &screen;
    shop.leftButtonChangeSkin = c.previous;
    shop.rightButtonChangeSkin = c.next;
    shop.buySkinButton = c.buy;
    shop.priceText = c.price;
    looks.skinShop = &shop;
    // Each shop has a count of its own, because it lives on that shop's panel and is hidden with
    // it.
    looks.skinMoney = &MakeMoneyCount(panel);
}

// Wired like the skin shop, but it works on the hat mount instead of the body; the controller's
// "dress" fields take the hat controls.
void BuildHatShop(BackButtonNavigationElement& screen, LooksScreens& looks) {
    SceneObject& panel = *screen.element;
    const ShopControls c = MakeShopControls(panel);
    auto& shop = panel.AddComponent<Looks::CustomizationHatController>();
    shop.dressTransform = looks.model.hatMount;
    shop.customizationElement = &screen;
    shop.leftButtonChangeDress = c.previous;
    shop.rightButtonChangeDress = c.next;
    shop.buyDressButton = c.buy;
    shop.dressPriceText = c.price;
    looks.hatShop = &shop;
    looks.hatMoney = &MakeMoneyCount(panel);
}

// A horizontal slider from 0 to 100: a dark track, a pink fill and a white handle.
engine::Slider& MakeShapeSlider(SceneObject& panel, const std::string& name, float y) {
    // Centred at 630 and 460 wide, the track covers 400 to 860 from the screen's centre.
    engine::Image& track =
        MakeImage(panel, name, {0.5f, 0.5f}, {kRightHalf + 210.0f, y}, {460, 34}, kSliderTrack);
    SceneObject& o = track.GetSceneObject();
    auto& slider = o.AddComponent<engine::Slider>();
    SceneObject& fillArea = MakePanel(o, "Fill Area");
    engine::Image& fill =
        MakeImage(fillArea, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, kSliderFill);
    fill.raycastTarget = false;
    // Replaces the zero size given above: the fill now takes its extent from the fill area.
    engine::RectTransform::Require(fill.GetSceneObject()).FillParent();
    SceneObject& slideArea = MakePanel(o, "Handle Slide Area");
    engine::Image& handle =
        MakeImage(slideArea, "Handle", {0.0f, 0.5f}, {0.0f, 0.0f}, {40, 0}, Color::White());
    engine::RectTransform& handleRect = engine::RectTransform::Require(handle.GetSceneObject());
    // MakeImage leaves the pivot on the handle's left edge. Centred, the 40 wide handle straddles
    // its point on the track instead of standing 20 to the right of it.
    handleRect.SetPivot({0.5f, 0.5f});
    handleRect.SetAnchoredPosition({0.0f, 0.0f});
    // The height is added to the span: 34 + 30 gives a handle 64 tall.
    handleRect.SetSizeDelta({40.0f, 30.0f});  // 30 taller than the track it spans
    slider.fillRect = &engine::RectTransform::Require(fill.GetSceneObject());
    slider.handleRect = &handleRect;
    slider.targetGraphic = &handle;
    // Only the range is set here, not a starting value.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(100.0f);
    return slider;
}

// A table drives the panel: each row joins an object name, a label key and the field of the shape
// component that receives the slider. A further setting needs such a field and a row.
void BuildBodyPanel(BackButtonNavigationElement& screen, LooksScreens& looks) {
    SceneObject& panel = *screen.element;
    auto& shape = panel.AddComponent<Looks::CustomizationPhenotype>();
    struct Row {
        const char* name;
        const char* labelKey;
        engine::Ref<engine::Slider> Looks::CustomizationPhenotype::*slider;
    };
    // The order here is the order on screen, from the top down.
    const Row rows[] = {
        {"Eyes", "bodyEyes", &Looks::CustomizationPhenotype::eyesSlider},
        {"EyesDistance", "bodyEyesDistance", &Looks::CustomizationPhenotype::eyesDistSlider},
        {"Ears", "bodyEars", &Looks::CustomizationPhenotype::earsSlider},
        {"Face1", "bodyFace1", &Looks::CustomizationPhenotype::face1Slider},
        {"Face2", "bodyFace2", &Looks::CustomizationPhenotype::face2Slider},
        {"Withers", "bodyWithers", &Looks::CustomizationPhenotype::withersSlider},
        {"Legs", "bodyLegs", &Looks::CustomizationPhenotype::legsSlider},
        {"Fat", "bodyFat", &Looks::CustomizationPhenotype::fatSlider},
        {"Skinny", "bodySkinny", &Looks::CustomizationPhenotype::skinnySlider},
    };
    // Nine rows 82 apart run from 330 down to 330 - 8 x 82 = -326. A tenth would sit at -408, and
    // its 70 high label would reach -443, into the hint line whose top is at -435.
    float y = 330.0f;
    for (const Row& row : rows) {
        engine::Text& label = MakeText(panel, std::string(row.name) + "Label", {0.5f, 0.5f},
                                       {kRightHalf - 260.0f, y}, {360, 70}, 44, Text(row.labelKey));
        // Every name ends at x = 340, 60 before the tracks begin, whatever its length.
        label.alignment = engine::TextAnchor::MiddleRight;
        // Writes through the row's member pointer, so the slider lands in the field named in the
        // table.
        shape.*row.slider = &MakeShapeSlider(panel, std::string(row.name) + "Slider", y);
        (shape.*row.slider)->defaultFocus = &row == &rows[0];  // keys start at the top
        y -= 82.0f;
    }
    // The body mesh of the stage's pig, the one the skin shop and modelLook work on too.
    shape.customizationSMR = looks.model.body;
    looks.bodyShape = &shape;
}

}  // namespace

LooksScreens BuildLooksScreens(engine::Scene& scene, SceneObject& canvas,
                               BackButtonNavigationElement& skins,
                               BackButtonNavigationElement& hats,
                               BackButtonNavigationElement& body) {
    LooksScreens looks;
    // This order matters: the preview needs the stage's turntable, and the three panels need the
    // pig's model.
    BuildStage(scene, looks);
    BuildPreview(canvas, looks);
    BuildSkinShop(skins, looks);
    BuildHatShop(hats, looks);
    BuildBodyPanel(body, looks);
    // All three open the same stage and preview, so one pig and one camera serve them. The
    // assignment replaces whatever list a screen had before.
    for (BackButtonNavigationElement* screen : {&skins, &hats, &body})
        screen->otherNavigationElementsToOpen = {looks.stage, looks.preview};
    return looks;
}

}  // namespace vantry::scenes
