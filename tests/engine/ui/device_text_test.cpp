/*
 * Checks how DeviceText picks a string for an input device and fills in its {button} names, using
 * an English table written to a temporary folder. The fixture points AssetFiles at that folder and
 * resets Localization around each test, so no test sees another's strings.
 */
#include <filesystem>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Localization.h"
#include "engine/ui/DeviceText.h"
#include "support/EngineFixture.h"
#include "support/TestFiles.h"

using namespace engine;

namespace vantry::test {
namespace {

class DeviceTextTest : public EngineTest {
protected:
    DeviceTextTest() {
        std::filesystem::create_directory(assets_ / "i18n");
        WriteFile(assets_ / "i18n/en.json", R"({
            "attack": "Tap the attack button.",
            "attack.keyboard": "Press {Fire1} to attack, {Jump} to jump.",
            "attack.gamepad": "Press {Fire1} to attack.",
            "keySpace": "the space bar",
            "odd": "{Fire1} {NoSuchButton} {unclosed"
        })");
        AssetFiles::SetOverrideFolder(assets_.Path());
        Localization::ResetForTests();
    }
    // The override is dropped while assets_ still exists, since members are destroyed after this
    // body has run.
    ~DeviceTextTest() override {
        AssetFiles::SetOverrideFolder({});
        Localization::ResetForTests();
    }

private:
    TempDir assets_;
};

// Touch has no "attack.touch" entry and falls back to plain "attack". For the keyboard, {Jump}
// becomes the table's own "keySpace" text.
TEST_F(DeviceTextTest, EachDeviceReadsItsOwnVariantWithItsOwnKeys) {
    EXPECT_EQ(DeviceText("attack", InputDevice::KeyboardMouse),
              "Press J to attack, the space bar to jump.");
    EXPECT_EQ(DeviceText("attack", InputDevice::Gamepad), "Press X to attack.");
    EXPECT_EQ(DeviceText("attack", InputDevice::Touch), "Tap the attack button.");
    // Unknown names and a brace left open stay as written.
    EXPECT_EQ(DeviceText("odd", InputDevice::Gamepad), "X {NoSuchButton} {unclosed");
    // The device in use by default.
    InputService().UseDevice(InputDevice::Gamepad);
    EXPECT_EQ(DeviceText("attack"), "Press X to attack.");
}

}  // namespace
}  // namespace vantry::test
