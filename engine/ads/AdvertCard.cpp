#include "engine/ads/AdvertCard.h"

#include <array>

#include "engine/ads/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilders.h"

namespace engine {
namespace {

using ads_widgets::MakeFill;
using ads_widgets::MakeLabel;
using ads_widgets::MakeRect;
using ads_widgets::MakeTextButton;

struct Palette {
    Color sky;
    Color horizon;
    Color ground;
    Color product;
    Color accent;
};

constexpr std::array<Palette, 4> kPalettes = {{
    {{0.25f, 0.55f, 0.95f},
     {0.65f, 0.85f, 1.0f},
     {0.3f, 0.7f, 0.3f},
     {0.95f, 0.35f, 0.3f},
     {1.0f, 0.85f, 0.2f}},
    {{0.95f, 0.5f, 0.3f},
     {1.0f, 0.8f, 0.55f},
     {0.55f, 0.35f, 0.2f},
     {0.3f, 0.3f, 0.85f},
     {1.0f, 1.0f, 1.0f}},
    {{0.15f, 0.1f, 0.35f},
     {0.5f, 0.3f, 0.6f},
     {0.1f, 0.1f, 0.15f},
     {0.2f, 0.9f, 0.6f},
     {0.95f, 0.95f, 0.5f}},
    {{0.55f, 0.85f, 0.75f},
     {0.9f, 1.0f, 0.9f},
     {0.85f, 0.75f, 0.5f},
     {0.85f, 0.2f, 0.6f},
     {0.2f, 0.2f, 0.2f}},
}};

struct Pitch {
    const char* product;
    const char* tagline;
};

constexpr std::array<Pitch, 5> kPitches = {{
    {"Truffle Crunch", "The snack that digs back"},
    {"Mud Spa Deluxe", "Wallow like you mean it"},
    {"Acorn Cola", "Fizz from the forest floor"},
    {"Snout Shine", "For the nose that knows"},
    {"Curly Tail Bikes", "Pedal the whole city"},
}};

// Knuth's multiplicative hash: neighbouring serials give unrelated shapes.
unsigned Mix(int serial, unsigned salt) {
    return (static_cast<unsigned>(serial) * 2654435761u) ^ (salt * 40503u);
}

// A landscape with the product standing in it, built of plain rectangles. Each rect is placed
// by the point its anchor names (a band by its top edge, a hill by its lower-left corner).
void BuildPicture(SceneObject& picture, int serial) {
    const Palette& p = kPalettes[Mix(serial, 1) % kPalettes.size()];
    constexpr int kBands = 6;
    constexpr float kBandHeight = 540.0f / kBands;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        MakeRect(picture, "Sky" + std::to_string(i), {0.5f, 1.0f},
                 {0.0f, -kBandHeight * static_cast<float>(i)}, {1920.0f, kBandHeight + 1.0f},
                 LerpColor(p.sky, p.horizon, t));
    }
    MakeRect(picture, "Ground", {0.5f, 0.0f}, {0.0f, 0.0f}, {1920.0f, 540.0f}, p.ground);
    const float sunX = -700.0f + static_cast<float>(Mix(serial, 2) % 400);
    MakeRect(picture, "Sun", {0.5f, 1.0f}, {sunX, -120.0f}, {150.0f, 150.0f}, p.accent);
    // Hills: a row of blocks of varied height standing on the horizon.
    for (int i = 0; i < 8; ++i) {
        const float height = 60.0f + static_cast<float>(Mix(serial, 10 + i) % 140);
        MakeRect(picture, "Hill" + std::to_string(i), {0.0f, 0.0f},
                 {240.0f * static_cast<float>(i), 540.0f}, {230.0f, height},
                 LerpColor(p.ground, Color::Black(), 0.25f));
    }
    // The product: a box with a label band and a lid, standing on the ground.
    const float w = 320.0f + static_cast<float>(Mix(serial, 3) % 160);
    const float h = 260.0f + static_cast<float>(Mix(serial, 4) % 120);
    Image& box = MakeRect(picture, "Product", {0.5f, 0.0f}, {0.0f, 200.0f}, {w, h}, p.product);
    MakeRect(box.GetSceneObject(), "Band", {0.5f, 0.5f}, {0.0f, 0.0f}, {w, h * 0.3f}, p.accent);
    MakeRect(box.GetSceneObject(), "Lid", {0.5f, 1.0f}, {0.0f, 40.0f}, {w * 1.1f, 40.0f},
             LerpColor(p.product, Color::White(), 0.35f));
}

}  // namespace

AdvertCard::AdvertCard(AdType type, int serial, int sortOrder, Callbacks callbacks) : type_(type) {
    BuildScope build;
    SceneObject& root = ads_widgets::MakeOverlay("AdvertCard", sortOrder);
    root_ = &root;
    // Nothing under an advert takes input, keys included (Esc must not pause the game behind).
    root.AddComponent<ModalScreen>();
    // The backdrop takes every press the buttons do not, as a phone's advert screen does.
    MakeFill(root, "Backdrop", Color::Black(), true);

    // The picture is one big button: tapping an advert is a click on it.
    Image& pictureImage = MakeRect(root, "Picture", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f},
                                   Color::White(), true);
    SceneObject& picture = pictureImage.GetSceneObject();
    BuildPicture(picture, serial);
    // A key meant for the game must never open an advert: the picture is for pointers only.
    Button& pictureButton = widgets::AddButton(pictureImage, NavigationMode::None);
    pictureButton.onClick.AddListener(std::move(callbacks.pictureClicked));
    picture_ = &pictureButton;

    const Pitch& pitch = kPitches[Mix(serial, 5) % kPitches.size()];
    headline_ = &MakeLabel(root, "Headline", {0.5f, 1.0f}, {0.0f, -40.0f}, {1400.0f, 130.0f}, 110,
                           pitch.product);
    MakeLabel(root, "Tagline", {0.5f, 1.0f}, {0.0f, -170.0f}, {1400.0f, 80.0f}, 56, pitch.tagline);
    Image& badge = MakeRect(root, "Badge", {0.0f, 1.0f}, {30.0f, -30.0f}, {120.0f, 60.0f},
                            Color{1.0f, 0.85f, 0.1f, 1.0f});
    MakeLabel(badge.GetSceneObject(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 60.0f}, 40,
              type == AdType::RewardedVideo ? "Video" : "Ad", Color::Black());

    Image& strip = MakeRect(root, "CountdownStrip", {0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 90.0f},
                            Color{0.0f, 0.0f, 0.0f, 0.6f});
    countdown_ = &MakeLabel(strip.GetSceneObject(), "Countdown", {0.5f, 0.5f}, {0.0f, 0.0f},
                            {900.0f, 90.0f}, 56, "");

    Button& close =
        MakeTextButton(root, "Close", {1.0f, 1.0f}, {-30.0f, -30.0f}, {110.0f, 110.0f}, "X");
    close.onClick.AddListener(std::move(callbacks.closeClicked));
    close.defaultFocus = true;
    // Once it may close, Esc or a pad's B close it too, as a phone's back key does.
    close.GetSceneObject().AddComponent<ButtonShortcut>().buttons = {
        std::string(InputNames::Cancel)};
    close.GetSceneObject().SetActive(false);
    close_ = &close;
}

AdvertCard::~AdvertCard() {
    Dismiss();
}

bool AdvertCard::IsOnScreen() const {
    return root_ && !root_->IsDestroyPending();
}

void AdvertCard::Refresh(const std::string& countdownLine, bool closable) {
    if (!IsOnScreen()) return;
    if (countdown_) {
        countdown_->SetText(countdownLine);
        countdown_->GetSceneObject().Parent()->SetActive(!countdownLine.empty());
    }
    if (close_ && close_->GetSceneObject().ActiveSelf() != closable) {
        close_->GetSceneObject().SetActive(closable);
    }
}

void AdvertCard::Dismiss() {
    if (root_ && Engine::Exists() && !root_->IsDestroyPending()) Destroy(*root_);
}

std::string AdvertCard::CountdownLine() const {
    return countdown_ ? countdown_->GetText() : std::string();
}

std::string AdvertCard::Headline() const {
    return headline_ ? headline_->GetText() : std::string();
}

}  // namespace engine
