// The sizes text is drawn at, which the font rows and dialogs hold fonts to.
#pragma once

// The largest character height, in device pixels, that text is drawn at: a
// font asking for more is drawn this high. (FreeType makes no glyphs above
// 65535 pixels per em, and nothing larger shows on any device anyway.)
constexpr int kLargestCharacterPixels = 20000;
