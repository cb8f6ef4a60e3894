#pragma once
// The levels and sizes of the default maps, shared by the tool that makes
// their tiles and the one that writes their descriptions, so the two agree.
// Deeper levels are not staged: the globe and the georeferencing editor
// stretch the deepest tile there.

// SelmaroSat: the NASA Earth picture is 2,048 x 1,024 pixels, the width of
// level 1; level 2 is its last level of 512-pixel tiles worth storing.
constexpr int kPhotoWidth = 2048, kPhotoHeight = 1024;
constexpr int kPhotoMaxLevel = 2;
// SelmaroEarth and CBLM: drawn from vector data at each level to level 3.
constexpr int kDrawnMaxLevel = 3;
constexpr int kDrawnWidth = 1024 << kDrawnMaxLevel, kDrawnHeight = 512 << kDrawnMaxLevel;
