#pragma once

#include "core/style/Font.h"

#include <QFont>

namespace quillo {

// The widget side of the application's fonts. The font names the screens ask for are served by
// open fonts embedded in the application (":/fonts/"), registered with the first font asked for:
//
//   "GothamRounded-Light"  / "GothamRounded-LightItalic"   Quicksand Light
//   "GothamRounded-Book"   / "GothamRounded-BookItalic"    Quicksand Regular
//   "GothamRounded-Medium" / "GothamRounded-MediumItalic"  Quicksand Medium
//   "GothamRounded-Bold"   / "GothamRounded-BoldItalic"    Quicksand Bold
//   "CircularStd-Bold"                                     Quicksand Bold
//   "Menlo-Regular"                                        DejaVu Sans Mono
//
// Quicksand has no italic faces: the italic names get an italic synthesised from the upright one.
// Every face falls back to Noto Color Emoji, so emoji in lesson text and badges draw in colour.
// A name outside the table gets the application's default family at the given size.
//
// Sizes: one point is one logical pixel. The window is as many logical pixels wide as the device
// it stands for is points wide (375 for the default phone), so a 16-point font is 16 pixels high
// whatever the screen's density; fractional sizes stay fractional (15.5 points, 15.5 pixels).
class Fonts {
public:
    // A font's size in logical pixels, and setting it: a whole size is set as a pixel size, exact
    // on every screen; a fractional one through the point size, the only size a QFont keeps
    // fractional, at the screens' logical density.
    static double pixelSize(const QFont& font);
    static void setPixelSize(QFont& font, double pixels);
    // Needs a QGuiApplication: the embedded files are registered on first use.
    static QFont qfont(const Font& font);
    // The family that stands in for a font name, or an empty text for a name outside the table.
    static QString familyFor(const QString& fontName);
    // Makes the medium face at the body size the font of every widget that names none, so that
    // no widget draws in, or measures with, the system's family beside the embedded ones.
    static void setApplicationDefault();
};

} // namespace quillo
