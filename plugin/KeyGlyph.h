#pragma once

// The plug-in's interface as the host binds it by name from Dll/libkeyglyph.so.
//
// Every path is relative to the current directory, which the host sets to its data folder
// around each call. SvgBtnInit reads ./temp/Norvane.svg, ./temp/Norvane_source.svg and
// ./temp/{up,left,down,right}.svg; SvgBtnSet writes ./temp/svg-btn.png; SvgDirKey writes
// ./temp/svg-dir.png. All calls come from the host's GUI thread; nothing is allocated across
// the boundary.

#if defined(KEYGLYPH_BUILDING)
#define KEYGLYPH_EXPORT __attribute__((visibility("default")))
#else
#define KEYGLYPH_EXPORT
#endif

extern "C" {

// Reads the six SVG files. Call once the host has written them; calling again reads them anew.
KEYGLYPH_EXPORT void SvgBtnInit();

// Renders the keypad face at width x height with key index `key` (0-46) in red, or without a
// highlight for 255 (or any other index), to ./temp/svg-btn.png.
KEYGLYPH_EXPORT void SvgBtnSet(int key, int width, int height);

// Renders direction key `direction` (0 up, 1 left, 2 down, 3 right) at width x height to
// ./temp/svg-dir.png; any other direction writes nothing.
KEYGLYPH_EXPORT void SvgDirKey(int direction, int width, int height);

// Shows the plug-in's modal about box centred over the native window `hostWindow` (a window
// id, or null for none) and returns true once it is closed.
KEYGLYPH_EXPORT bool showDialog(void* hostWindow);
}

// Function types for binding the exports with dlsym or QLibrary::resolve.
using SvgBtnInitFunction = void (*)();
using SvgBtnSetFunction = void (*)(int key, int width, int height);
using SvgDirKeyFunction = void (*)(int direction, int width, int height);
using ShowDialogFunction = bool (*)(void* hostWindow);
