/*
 * Drives sliders, image buttons, filled images and horizontal layout rows through their own calls
 * and through pointer events, then compares values, tints and rectangles with figures worked out
 * by hand. The slider and row builders put their widget on a fresh canvas at the screen's centre,
 * so a pointer x turns into a slider value, or a cell's x into an offset in the row, by plain
 * arithmetic. Slider tests subscribe a log to the change event and check which settings report and
 * which stay silent. Layout tests set the group's fields first and then lay out, by stepping a
 * frame or by calling the group directly, before they read the cells.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "UiTest.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetBuilders.h"
#include "support/UiClicks.h"

using namespace engine;

namespace {

class WidgetTest : public vantry::test::UiTest {
protected:
    // Keeps the reported values in order, so a test can tell a missing report from a doubled one.
    // The log must outlive the slider's use of it, since the subscription takes its address.
    struct ValueLog {
        std::vector<float> values;
        void OnChanged(float v) { values.push_back(v); }
    };

    // A slider across x 440..840 at the screen's centre, built the usual way: a background on
    // the slider, a fill area with the fill, a handle area with the handle, both stretched over
    // the slider.
    Slider& MakeSlider() {
        SceneObject& o =
            MakeRect(MakeCanvas().GetSceneObject(), "slider", {0, 0}, {400, 40}).GetSceneObject();
        o.AddComponent<Image>();
        Slider& slider = o.AddComponent<Slider>();
        // The areas start with no size and take the slider's through FillParent, so the full track
        // is 400 pixels: one pixel is 1/400 of the value range.
        RectTransform& fillArea = MakeRect(o, "fill area", {0, 0}, {0, 0});
        fillArea.FillParent();
        RectTransform& fill = MakeRect(fillArea.GetSceneObject(), "fill", {0, 0}, {0, 0});
        fill.GetSceneObject().AddComponent<Image>();
        RectTransform& handleArea = MakeRect(o, "handle area", {0, 0}, {0, 0});
        handleArea.FillParent();
        // Twenty pixels wide, which sets how far off its centre a press can land and still grab
        // the handle.
        RectTransform& handle = MakeRect(handleArea.GetSceneObject(), "handle", {0, 0}, {20, 0});
        handle.GetSceneObject().AddComponent<Image>();
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        slider.targetGraphic = handle.GetSceneObject().GetComponent<Image>();
        return slider;
    }
};

// An image made a button takes clicks, shows the press on itself and is left out of the focus
// when asked.
TEST_F(WidgetTest, AnImageMadeAButtonIsClickedShowsThePressAndTakesTheFocusAsAsked) {
    SceneObject& canvas = MakeCanvas().GetSceneObject();
    Image& playFace =
        widgets::MakeImage(canvas, "Play", {0.5f, 0.5f}, {-200, 0}, {200, 100}, Color::White());
    Image& mapFace =
        widgets::MakeImage(canvas, "Map", {0.5f, 0.5f}, {200, 0}, {200, 100}, Color::White());
    Button& play = widgets::AddButton(playFace);
    Button& map = widgets::AddButton(mapFace, NavigationMode::None);
    int plays = 0;
    int maps = 0;
    play.onClick.AddListener([&] { ++plays; });
    map.onClick.AddListener([&] { ++maps; });
    StepFrames(1);

    vantry::test::ClickButton(play);
    vantry::test::ClickButton(map, 1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(maps, 1);

    // Taken from the laid-out rectangle, so the press lands on the face wherever the anchors put
    // it.
    const Vector2 onPlay = RectTransform::Require(play.GetSceneObject()).ScreenRect().Center();
    Events().PointerDown(0, onPlay);
    EXPECT_EQ(playFace.Tint().r, play.colors.pressedColor.r) << "the face shows the press";
    Events().PointerUp(0, onPlay);
    EXPECT_EQ(playFace.Tint().r, play.colors.normalColor.r);

    const FocusNavigator& focus = UiSystem::Get().Focus();
    EXPECT_TRUE(focus.IsFocusable(play));
    EXPECT_FALSE(focus.IsFocusable(map));
}

// The log must read 100, 0, 50: 150 is clamped to 100, the repeated 100 is silent, -5 becomes 0,
// 37.8 is set without notice, and raising the minimum to 50 pushes 37.8 up to 50 and reports it.
// Setting the maximum adds nothing, because the value already lies in the new range.
TEST_F(WidgetTest, SliderValuesAreClampedRoundedAndReported) {
    Slider& slider = MakeSlider();
    ValueLog log;
    slider.onValueChanged.Subscribe(&log, &ValueLog::OnChanged);
    slider.SetMaxValue(100.0f);
    slider.SetValue(150.0f);
    EXPECT_EQ(slider.Value(), 100.0f);
    slider.SetValue(100.0f);  // no change, no report
    slider.SetValue(-5.0f);
    EXPECT_EQ(slider.Value(), 0.0f);
    slider.SetValueWithoutNotify(37.8f);
    EXPECT_FLOAT_EQ(slider.Value(), 37.8f);
    EXPECT_NEAR(slider.NormalizedValue(), 0.378f, 1e-6f);
    slider.SetMinValue(50.0f);  // the value moves into the new range, and says so
    EXPECT_EQ(slider.Value(), 50.0f);
    EXPECT_EQ(log.values, (std::vector<float>{100.0f, 0.0f, 50.0f}));

    // Halves go to the even neighbour: 62.5 gives 62 while 63.5 gives 64. Both are exact in a
    // float, so they are true ties. The last case shows that the upper limit still holds with
    // whole numbers on. The range is 50 to 100 by now, so the other cases are not clamped.
    struct Case {
        float set, whole;
    } rounding[] = {
        {62.4f, 62.0f}, {62.6f, 63.0f}, {62.5f, 62.0f}, {63.5f, 64.0f}, {120.0f, 100.0f}};
    slider.SetWholeNumbers(true);
    for (const Case& c : rounding) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.whole) << c.set;
    }
}

// The track starts at x 440 and is 400 pixels long, so with a maximum of 10 the value is (x - 440)
// / 40: 540 gives 2.5 and 542 gives 2.55. The second point also lies above the slider, which spans
// y 340 to 380, and the drag must go on regardless.
TEST_F(WidgetTest, PressingAndDraggingASliderFollowsThePointer) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10.0f);
    ValueLog log;
    slider.onValueChanged.Subscribe(&log, &ValueLog::OnChanged);
    // No frame is stepped in this test, so the value and both rectangles must be up to date as
    // soon as the event call returns.
    RectTransform& fill = *slider.fillRect;
    RectTransform& handle = *slider.handleRect;

    // A press on the track jumps there; drags follow at once, without a threshold.
    Events().PointerDown(0, {540, 360});
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill.ScreenRect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(handle.ScreenRect().Center().x, 540.0f, 1e-3f);
    Events().PointerMove(0, {542, 400});
    EXPECT_NEAR(slider.Value(), 2.55f, 1e-4f);
    Events().PointerMove(0, {1000, 300});  // past the end
    EXPECT_EQ(slider.Value(), 10.0f);
    Events().PointerUp(0, {1000, 300});
    EXPECT_NEAR(fill.ScreenRect().width, 400.0f, 1e-3f);

    // Grabbing the handle off-centre keeps the offset instead of jumping.
    slider.SetValue(5.0f);
    // At value 5 the handle's centre is at 640 and it covers 630 to 650, so this press is 5 pixels
    // to the right of centre. Moving to 685 puts the centre at 680, and (680 - 440) / 40 is 6.
    Events().PointerDown(0, {645, 360});
    EXPECT_EQ(slider.Value(), 5.0f);
    Events().PointerMove(0, {685, 360});
    EXPECT_NEAR(slider.Value(), 6.0f, 1e-4f);
    Events().PointerUp(0, {685, 360});

    // If it were taken, a press at 800 would set the value to 9.
    slider.SetInteractable(false);
    Events().PointerDown(0, {800, 360});
    Events().PointerMove(0, {820, 360});
    Events().PointerUp(0, {820, 360});
    EXPECT_NEAR(slider.Value(), 6.0f, 1e-4f);
    // The five reports are 2.5, 2.55, 10, the 5 set by code and 6. Grabbing the handle and the
    // disabled drag add none.
    EXPECT_EQ(log.values.size(), 5u);
}

// NaN must come out as 0. It compares false with both limits, so a clamp made of plain comparisons
// could let it through, and the equality check below would then fail, as NaN equals nothing.
TEST_F(WidgetTest, FillAmountIsClampedAndShapesHorizontalFills) {
    Image& bar = MakeRect(MakeCanvas().GetSceneObject(), "bar", {0, 0}, {200, 20})
                     .GetSceneObject()
                     .AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    struct Case {
        float set, amount;
    } cases[] = {{0.3f, 0.3f},
                 {-0.5f, 0.0f},
                 {1.7f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {1.0f, 1.0f}};
    for (const Case& c : cases) {
        bar.SetFillAmount(c.set);
        EXPECT_EQ(bar.FillAmount(), c.amount) << c.set;
    }
    bar.SetFillAmount(0.25f);
    // The bar's local rectangle runs from -100 to 100, so a quarter is 50 wide. It starts at the
    // left edge here, and with the other origin it ends at the right edge, from 50 to 100.
    EXPECT_EQ(bar.DrawnLocalRect(), (Rect{-100.0f, -10.0f, 50.0f, 20.0f}));
    bar.fillOrigin = 1;
    EXPECT_EQ(bar.DrawnLocalRect(), (Rect{50.0f, -10.0f, 50.0f, 20.0f}));
}

// Builds a row of plain cells and reads back where the layout put them.
class LayoutTest : public vantry::test::UiTest {
protected:
    // A 400×100 row at the screen's centre (x 440..840, y 310..410) with children of the given
    // sizes.
    HorizontalLayoutGroup& MakeRow(const std::vector<Vector2>& sizes) {
        SceneObject& row =
            MakeRect(MakeCanvas().GetSceneObject(), "row", {0, 0}, {400, 100}).GetSceneObject();
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        for (const Vector2& s : sizes)
            MakeRect(row, "cell", {0, 0}, s);
        return group;
    }
    // Returns the cells in child order and keeps inactive ones, so an index means the same child
    // after another is hidden. Each child needs a RectTransform.
    std::vector<Rect> Cells(HorizontalLayoutGroup& group) {
        std::vector<Rect> out;
        for (const auto& c : group.GetSceneObject().Children())
            out.push_back(c->GetComponent<RectTransform>()->ScreenRect());
        return out;
    }
};

TEST_F(LayoutTest, ChildrenLineUpLeftToRightWithPaddingSpacingAndAlignment) {
    HorizontalLayoutGroup& group = MakeRow({{100, 50}, {50, 50}, {80, 30}});
    // With expansion off, spare room is not shared out and the cells sit one spacing apart.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    // Ten on the left and five at the top. The first cell starts at 440 + 10 = 450 and the next at
    // 450 + 100 + 5 = 555. Tops line up at 410 - 5 = 405, so the 30 high cell has its lower edge
    // at 375.
    group.padding = {10, 0, 5, 0};
    group.spacing = 5;
    StepFrames(1);  // the layout pass places them
    std::vector<Rect> cells = Cells(group);
    EXPECT_EQ(cells[0], (Rect{450, 355, 100, 50}));
    EXPECT_EQ(cells[1], (Rect{555, 355, 50, 50}));
    EXPECT_EQ(cells[2], (Rect{610, 375, 80, 30}));

    // Centred: the 195 wide row (with padding) leaves 205, half of it on each side.
    group.childAlignment = TextAnchor::MiddleCenter;
    group.GetSceneObject().Children()[1]->SetActive(false);  // inactive children take no room
    group.SetLayout();
    cells = Cells(group);
    // Across, 440 + 102.5 + 10 = 552.5. Upwards, the padding leaves y 310 to 405 with its middle
    // at 357.5, so the 50 high cell starts at 332.5 and the 30 high one at 342.5.
    EXPECT_EQ(cells[0], (Rect{552.5f, 332.5f, 100, 50}));
    EXPECT_EQ(cells[2], (Rect{657.5f, 342.5f, 80, 30}));
}

TEST_F(LayoutTest, ControlledWidthsShareTheRowByPreferenceAndFlexibility) {
    HorizontalLayoutGroup& group = MakeRow({{10, 10}, {10, 10}, {10, 10}});
    group.padding = {10, 10, 10, 10};
    group.spacing = 10;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.SetLayout();
    // Force-expanded and without preferences: equal shares of 400 − 20 − 20, full inner height.
    for (const Rect& r : Cells(group)) {
        EXPECT_NEAR(r.width, 120.0f, 1e-3f);
        EXPECT_NEAR(r.height, 80.0f, 1e-3f);
    }
    // 440 + 10 of padding + two steps of 120 + 10.
    EXPECT_NEAR(Cells(group)[2].x, 710.0f, 1e-3f);

    // A preferred width first, then the rest by flexible share.
    SceneObject& first = *group.GetSceneObject().Children()[0];
    auto& element = first.AddComponent<LayoutElement>();
    element.preferredWidth = 60;
    // With forced expansion off, the first cell states no flexible share and keeps just its 60.
    // The remaining 360 - 60 = 300 splits one to three, into 75 and 225, and the last cell ends at
    // the right padding, 840 - 10.
    group.childForceExpandWidth = false;
    group.GetSceneObject().Children()[1]->AddComponent<LayoutElement>().flexibleWidth = 1;
    group.GetSceneObject().Children()[2]->AddComponent<LayoutElement>().flexibleWidth = 3;
    group.SetLayout();
    std::vector<Rect> cells = Cells(group);
    EXPECT_NEAR(cells[0].width, 60.0f, 1e-3f);
    EXPECT_NEAR(cells[1].width, 75.0f, 1e-3f);
    EXPECT_NEAR(cells[2].width, 225.0f, 1e-3f);
    EXPECT_NEAR(cells[2].Max().x, 830.0f, 1e-3f);

    // Switching width control on and back off leaves the sizes it gave.
    group.childControlWidth = false;
    group.SetLayout();
    // The cells were made 10 wide, so 75 shows that the old size does not come back.
    EXPECT_NEAR(Cells(group)[1].width, 75.0f, 1e-3f);
}

}  // namespace
