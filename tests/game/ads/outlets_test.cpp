/*
 * Covers the buttons that lead out of the game and the markers that hide or change objects in
 * particular builds. Objects are made inside a build scope, one frame lets their components start,
 * and then a button's event is invoked and the recorded addresses are compared. The build variant
 * and the address list are shared state: loops set the variant before they create objects, and
 * clear the list before a click whose address they compare whole. The last test removes whole
 * scenes and checks what stays behind.
 */
#include "AdsTest.h"
#include "ad/Ambershade.h"
#include "ad/ChangeImageForAMAZON.h"
#include "ad/CrossPromoRef.h"
#include "ad/OpenURL.h"
#include "ad/RateApp.h"
#include "ad/RemoteSettingsHandler.h"
#include "ad/SetInactiveForAMAZON.h"
#include "ad/ShareRefs.h"
#include "ad/TundrelGameplayStatus.h"
#include "ad/WEB_DisableGameobject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace vantry::test {
namespace {

using engine::BuildInfo::Variant;
using Urls = std::vector<std::string>;

// The expected page of the game itself; it ends in the same bundle name that the share component
// reports.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=org.vantry.game";

// Buttons are invoked through their events instead of tapped, so they need no canvas, image or
// position.
class OutletsTest : public AdsTest {
protected:
    // Opens no build scope of its own; the callers here hold one around it, so that the button can
    // be handed to its component before anything starts.
    engine::Button& MakeButton(const std::string& name) {
        return ActiveScene().CreateObject(name).AddComponent<engine::Button>();
    }
    ShareRefs& MakeShare(const std::string& title, const std::string& description,
                         bool withVk = true) {
        engine::BuildScope build;
        auto& share = ActiveScene().CreateObject("Share").AddComponent<ShareRefs>();
        share.title = title;
        share.description = description;
        share.twitterButton = &MakeButton("Twitter");
        share.facebookButton = &MakeButton("Facebook");
        // Without this assignment the VK field keeps its initial value, which is the case of a
        // scene that has no such button.
        if (withVk) share.vkButton = &MakeButton("VK");
        return share;
    }
};

// Each parameter is left out whole when its text is empty, and the title comes before the
// description. With only a description set, the address goes straight from the store page to
// &description=.
TEST_F(OutletsTest, TheVkAddressCarriesTheTitleAndDescriptionOnlyWhenSet) {
    const std::string vk = std::string("https://vk.com/share.php?url=") + kStorePage;
    const struct {
        const char* title;
        const char* description;
        std::string url;
    } cases[] = {
        {"", "", vk},
        {"", "Smash the city", vk + "&description=Smash the city"},
        {"Vantry", "", vk + "&title=Vantry"},
        {"Vantry", "Pig & city", vk + "&title=Vantry&description=Pig & city"},
    };
    for (const auto& c : cases) {
        ShareRefs& share = MakeShare(c.title, c.description);
        StepFrames(1);
        // The test never sets the bundle; the component must have filled it in by the end of its
        // first frame, and the store address depends on it.
        EXPECT_EQ(share.bundle, "org.vantry.game");
        EXPECT_EQ(share.GetVkURL(), c.url);
        opened.clear();
        share.vkButton->onClick.Invoke();
        EXPECT_EQ(opened, Urls{c.url});
        engine::Destroy(share.GetSceneObject());
    }
}

// One list comparison checks three things: each button opens one address, the right one, and in
// the order of the clicks.
TEST_F(OutletsTest, EachShareButtonOpensItsOwnAddress) {
    ShareRefs& share = MakeShare("", "");
    StepFrames(1);
    share.twitterButton->onClick.Invoke();
    share.facebookButton->onClick.Invoke();
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as the
    // start of another macro argument.
    EXPECT_EQ(opened, (Urls{"https://twitter.com/vantrygame",
                            std::string("https://m.facebook.com/sharer.php?u=") + kStorePage}));
    EXPECT_EQ(share.GetTwitterURL(), "https://twitter.com/vantrygame");
}

// The component must get through its start with the VK button unset and still connect the other
// two. A listener count of 1 shows that Twitter was wired, and wired once.
TEST_F(OutletsTest, AMissingShareButtonLeavesTheOthersWorking) {
    ShareRefs& share = MakeShare("", "", false);
    StepFrames(1);
    share.twitterButton->onClick.Invoke();
    share.facebookButton->onClick.Invoke();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(share.twitterButton->onClick.ListenerCount(), 1u);
}

// The build variant must not change the address: the Amazon and web builds lead to the same store
// page as the phone build.
TEST_F(OutletsTest, RatingOpensThisGamesStorePageInEveryBuild) {
    for (Variant v : {Variant::Phone, Variant::AmazonStore, Variant::WebPortal}) {
        engine::BuildInfo::SetBuildVariant(v);
        engine::Button* button = nullptr;
        {
            engine::BuildScope build;
            engine::SceneObject& o = ActiveScene().CreateObject("Rate");
            button = &o.AddComponent<engine::Button>();
            // RateApp is given no button; it works with the one on its own object, so the two
            // belong together.
            o.AddComponent<RateApp>();
        }
        StepFrames(1);
        opened.clear();
        button->onClick.Invoke();
        EXPECT_EQ(opened, Urls{kStorePage});
        engine::Destroy(button->GetSceneObject());
    }
}

// The link component and its button are on different objects, joined only by the button field.
TEST_F(OutletsTest, ALinkButtonOpensItsAddress) {
    engine::Button* button = nullptr;
    {
        engine::BuildScope build;
        button = &MakeButton("Site");
        auto& link = ActiveScene().CreateObject("Link").AddComponent<OpenURL>();
        link.url = "https://www.vantry.org/news";
        link.button = button;
    }
    StepFrames(1);
    button->onClick.Invoke();
    EXPECT_EQ(opened, Urls{"https://www.vantry.org/news"});
}

// Both objects are created active and must have switched themselves off by the end of the first
// frame. The address opened is built from the promoted bundle, not from this game's own.
TEST_F(OutletsTest, CrossPromotionAndThePortalButtonAreHiddenFromTheFirstFrame) {
    engine::SceneObject* promo = nullptr;
    engine::SceneObject* portal = nullptr;
    engine::Button* promoButton = nullptr;
    {
        engine::BuildScope build;
        promo = &ActiveScene().CreateObject("Promo");
        promoButton = &promo->AddComponent<engine::Button>();
        auto& ref = promo->AddComponent<CrossPromoRef>();
        ref.playMarketBundle = "org.vantry.othergame";
        ref.button = promoButton;
        portal = &ActiveScene().CreateObject("Portal");
        // The press event starts with no listeners, so nothing would answer it unless a scene
        // connects something.
        EXPECT_EQ(portal->AddComponent<Ambershade>().OnPress.ListenerCount(), 0u);
    }
    StepFrames(1);
    EXPECT_FALSE(promo->ActiveSelf());
    EXPECT_FALSE(portal->ActiveSelf());
    // Wired all the same: the page it would open is the promoted game's.
    promoButton->onClick.Invoke();
    EXPECT_EQ(opened, Urls{"https://play.google.com/store/apps/details?id=org.vantry.othergame"});
}

// The Amazon build hides the Amazon-marked object and swaps the picture, the web build hides only
// the web-marked one, and the phone build leaves everything as built. The status object has no
// column because it stays visible in all three.
TEST_F(OutletsTest, StoreAndPortalMarkersHideOrSwapOnlyInTheirOwnBuild) {
    const struct {
        Variant variant;
        bool amazonMarkedShown;
        bool webMarkedShown;
        bool pictureSwapped;
    } cases[] = {
        {Variant::Phone, true, true, false},
        {Variant::AmazonStore, false, true, true},
        {Variant::WebPortal, true, false, false},
    };
    // Created once, outside the loop, because the picture is judged by the sprite's address and
    // the cases can share both sprites.
    engine::Sprite& normal = GetEngine().Assets().Create<engine::Sprite>("badge");
    engine::Sprite& amazon = GetEngine().Assets().Create<engine::Sprite>("badgeAmazon");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        engine::BuildInfo::SetBuildVariant(c.variant);
        engine::SceneObject* amazonMarked = nullptr;
        engine::SceneObject* webMarked = nullptr;
        engine::SceneObject* status = nullptr;
        engine::Image* picture = nullptr;
        {
            engine::BuildScope build;
            amazonMarked = &ActiveScene().CreateObject("OtherStore");
            amazonMarked->AddComponent<SetInactiveForAMAZON>();
            webMarked = &ActiveScene().CreateObject("Share");
            webMarked->AddComponent<WEB_DisableGameobject>();
            status = &ActiveScene().CreateObject("Status");
            status->AddComponent<TundrelGameplayStatus>();
            engine::SceneObject& badge = ActiveScene().CreateObject("Badge");
            picture = &badge.AddComponent<engine::Image>();
            picture->sprite = &normal;
            badge.AddComponent<ChangeImageForAMAZON>().amazonVersionSprite = &amazon;
        }
        StepFrames(1);
        EXPECT_EQ(amazonMarked->ActiveSelf(), c.amazonMarkedShown);
        EXPECT_EQ(webMarked->ActiveSelf(), c.webMarkedShown);
        EXPECT_TRUE(status->ActiveSelf());
        EXPECT_EQ(picture->sprite.Get(), c.pictureSwapped ? &amazon : &normal);
        // The objects of this case are removed before the next variant is set, so markers started
        // under one variant do not live on into another.
        for (engine::SceneObject* o :
             {amazonMarked, webMarked, status, &picture->GetSceneObject()}) {
            engine::Destroy(*o);
        }
        StepFrames(1);
    }
}

// Being marked to survive scene loads does not protect an object here, but being inactive does. Of
// the three roots, "A" and "Survivor" go and "Inactive" stays.
TEST_F(OutletsTest, DestroyAllTakesEveryActiveObjectOfTheLoadedScenes) {
    engine::SceneObject* kept = nullptr;
    {
        engine::BuildScope build;
        ActiveScene().CreateObject("A").CreateChild("Child").SetActive(false);
        engine::SceneObject& survivor = ActiveScene().CreateObject("Survivor");
        engine::DontDestroyOnLoad(survivor);
        kept = &ActiveScene().CreateObject("Inactive");
        // This child is active in itself but sits under an inactive parent, so it does not count
        // as an active object and must not be taken either.
        kept->CreateChild("Child");
        kept->SetActive(false);
    }
    // A Ref is tested afterwards instead of the raw pointer, which could not show whether the
    // object still exists.
    const engine::Ref<engine::SceneObject> keptRef = kept;
    RemoteSettingsHandler::DestroyAll();
    StepFrames(1);
    EXPECT_EQ(engine::FindObject("A"), nullptr);
    EXPECT_EQ(engine::FindObject("Survivor"), nullptr);
    EXPECT_TRUE(GetEngine().Scenes().PersistentScene().Roots().empty());
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(ActiveScene().Roots().size(), 1u);
}

}  // namespace
}  // namespace vantry::test
