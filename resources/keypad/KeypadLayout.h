#pragma once

#include <QRect>

#include <array>

// Where the keypad face places things, in pixels of the face at scale 1 (292 x 620).
namespace pebblecast::keypad_layout {

constexpr int kFaceWidth = 292;
constexpr int kFaceHeight = 620;

// The LCD glass, which the program covers with its live display.
constexpr QRect kDisplay{37, 107, 220, 76};

// Each key's button rectangle, by key index (0 On/Off, 1-4 up, left, down, right, ... 46 "=").
// The drawn key lies inside it.
constexpr std::array<QRect, 47> kKeys = {{
    {43, 232, 34, 34},  {114, 213, 63, 20}, {107, 220, 22, 58}, {113, 264, 65, 21},
    {162, 219, 23, 58}, {215, 232, 34, 34}, {37, 287, 35, 23},  {82, 294, 36, 21},
    {128, 296, 36, 21}, {174, 294, 37, 21}, {219, 287, 37, 23}, {37, 317, 35, 23},
    {82, 324, 36, 21},  {128, 326, 36, 20}, {174, 324, 36, 21}, {220, 317, 35, 23},
    {37, 349, 35, 22},  {82, 355, 36, 22},  {128, 358, 36, 20}, {174, 355, 36, 21},
    {220, 348, 35, 23}, {37, 379, 35, 23},  {82, 386, 36, 21},  {128, 388, 36, 20},
    {174, 386, 36, 21}, {220, 379, 36, 29}, {37, 410, 35, 22},  {82, 417, 36, 27},
    {128, 419, 36, 27}, {174, 417, 36, 28}, {220, 416, 36, 29}, {37, 441, 35, 23},
    {82, 456, 36, 28},  {128, 459, 36, 27}, {174, 457, 36, 27}, {220, 453, 35, 29},
    {37, 471, 35, 23},  {82, 496, 36, 28},  {128, 498, 36, 28}, {174, 496, 36, 28},
    {220, 490, 36, 29}, {37, 502, 35, 23},  {37, 532, 35, 23},  {82, 536, 36, 27},
    {128, 538, 36, 27}, {174, 536, 36, 27}, {220, 527, 36, 29},
}};

constexpr bool isDirectionKey(int key) {
    return key >= 1 && key <= 4;
}

// The whole direction pad: the union of the four direction keys.
constexpr QRect kDirectionPad{107, 213, 78, 72};

}  // namespace pebblecast::keypad_layout
