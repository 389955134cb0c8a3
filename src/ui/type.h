#pragma once

#include <QFont>

namespace qalbenta::ui {

// The one type scale, in Plus Jakarta Sans.
enum class Type {
    Display,   // the focus counter's count
    Headline,  // page titles
    Title,     // card titles
    Body,
    BodyStrong,
    Caption,
    Label,     // buttons and chips
    Overline,  // small capitals above a section
};

[[nodiscard]] QFont typeface(Type type);
// Loads the compiled-in fonts once; the interface font is the default, with
// the colour emoji font after it. Where registerFontsAside() ran first, waits
// for its worker instead.
void loadFonts();
// Registers the compiled-in fonts on a worker, while the start does other
// work; nothing may use them before loadFonts() has returned.
void registerFontsAside();

// Spacing steps.
namespace space {
inline constexpr int xs = 4;
inline constexpr int s = 8;
inline constexpr int m = 12;
inline constexpr int l = 16;
inline constexpr int xl = 24;
} // namespace space

inline constexpr int kContentMaxWidth = 760;

} // namespace qalbenta::ui
