#pragma once

namespace vantry::test {

// The look catalogue the customization tests use instead of assets/ one: solid skins (easy to
// tell apart in a picture) and hats with and without a material of their own.
//   skins: 0 pink (owned), 1 green 300, 2 blue 150
//   hats:  0 none (owned), 1 "Cap" 100 red, 2 "Crown" 250 gold, 3 "Viking" 120 (its own material)
inline constexpr const char* kTestLooks = R"({
  "skins": [
    {"price": 0, "bought": true,
     "texture": {"name": "testPink", "pattern": "solid", "colors": ["#e6808f"]}},
    {"price": 300, "texture": {"name": "testGreen", "pattern": "solid", "colors": ["#1ecc33"]}},
    {"price": 150, "texture": {"name": "testBlue", "pattern": "solid", "colors": ["#2040e0"]}}
  ],
  "tusks": [
    {"price": 0, "bought": true, "dressName": ""},
    {"price": 100, "dressName": "Cap", "material": {"shader": "Lit", "color": "#d23c3c"}},
    {"price": 250, "dressName": "Crown", "material": {"shader": "Lit", "color": "#f1c232"}},
    {"price": 120, "dressName": "Viking"}
  ]
})";

inline constexpr int kGreenSkin = 1;
inline constexpr int kBlueSkin = 2;
inline constexpr int kCap = 1;
inline constexpr int kCrown = 2;
inline constexpr int kViking = 3;

}  // namespace vantry::test
