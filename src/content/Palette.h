/*
 * Holds colours as compile-time constants, written as 0 to 255 channels and converted by Rgb.
 * Shared colours sit directly in the palette namespace, and each country has a nested one. Names
 * such as kGold, kRed and kGround recur in the nested namespaces with different values, so code
 * that pulls in two countries at once has to qualify them.
 */
#pragma once
// Palette: the colours of each country's buildings and scenery, in one place so the style
// stays coherent (sandstone Egypt, glass-and-steel USA, red-and-jade China).
#include "engine/core/Math.h"

namespace tg::palette {

// Divides each channel by 255 and fixes alpha at 1: (255, 214, 120) becomes about (1.0, 0.84,
// 0.47). Nothing is clamped, so arguments must stay within 0 to 255.
constexpr Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Shared.
inline constexpr Color kWindowDark = Rgb(46, 40, 44);
inline constexpr Color kNightWindow = Rgb(255, 214, 120);
inline constexpr Color kLeaf = Rgb(92, 158, 72);
inline constexpr Color kLeafDark = Rgb(62, 122, 58);
inline constexpr Color kTrunk = Rgb(124, 88, 58);
inline constexpr Color kSlabTop = Rgb(236, 230, 216);
// Also the ground colour the gallery falls back to when a country has no case of its own.
inline constexpr Color kSlabSide = Rgb(196, 186, 168);
// Dark, for numbers on the day gallery's pale ground; at night the gallery uses a near-white
// instead.
inline constexpr Color kDigit = Rgb(52, 48, 60);

namespace egypt {
inline constexpr Color kSand = Rgb(222, 188, 132);
inline constexpr Color kSandLight = Rgb(238, 214, 168);
inline constexpr Color kSandDark = Rgb(188, 146, 94);
inline constexpr Color kMud = Rgb(200, 152, 104);
inline constexpr Color kWhite = Rgb(244, 238, 224);
inline constexpr Color kGold = Rgb(242, 190, 64);
inline constexpr Color kTurquoise = Rgb(44, 160, 168);
inline constexpr Color kBlue = Rgb(40, 86, 160);
inline constexpr Color kRed = Rgb(190, 80, 52);
inline constexpr Color kWood = Rgb(132, 86, 50);
inline constexpr Color kPalm = Rgb(96, 156, 64);
// GroundColor in the gallery picks the kGround of the chosen country, so every country namespace
// needs one.
inline constexpr Color kGround = Rgb(214, 186, 140);
}  // namespace egypt

namespace usa {
inline constexpr Color kGlass = Rgb(118, 176, 224);
inline constexpr Color kGlassDark = Rgb(64, 114, 170);
inline constexpr Color kGlassTeal = Rgb(96, 170, 180);
inline constexpr Color kSteel = Rgb(176, 186, 196);
inline constexpr Color kSteelDark = Rgb(96, 108, 122);
inline constexpr Color kConcrete = Rgb(220, 218, 210);
inline constexpr Color kBrick = Rgb(170, 84, 62);
inline constexpr Color kRoof = Rgb(84, 94, 116);
inline constexpr Color kWhite = Rgb(244, 244, 240);
inline constexpr Color kSiding = Rgb(176, 206, 226);
inline constexpr Color kCopper = Rgb(112, 186, 160);
inline constexpr Color kGold = Rgb(236, 192, 80);
inline constexpr Color kRed = Rgb(206, 58, 52);
inline constexpr Color kGround = Rgb(146, 176, 122);
}  // namespace usa

namespace china {
inline constexpr Color kRed = Rgb(196, 44, 36);
inline constexpr Color kRedDark = Rgb(150, 30, 26);
inline constexpr Color kJade = Rgb(46, 138, 108);
inline constexpr Color kJadeDark = Rgb(30, 102, 82);
inline constexpr Color kGold = Rgb(240, 186, 56);
inline constexpr Color kStone = Rgb(226, 220, 204);
inline constexpr Color kWall = Rgb(236, 232, 222);
inline constexpr Color kTile = Rgb(96, 104, 112);
inline constexpr Color kWood = Rgb(128, 70, 40);
inline constexpr Color kBamboo = Rgb(120, 180, 80);
inline constexpr Color kBlossom = Rgb(244, 170, 190);
inline constexpr Color kGround = Rgb(168, 190, 138);
}  // namespace china

}  // namespace tg::palette
