// The PC's sixteen colours as ANSI's escapes number them, for the terminal preview and
// the pictures alike.
#ifndef VORNEL_PREVIEW_ANSI_COLOUR_H_
#define VORNEL_PREVIEW_ANSI_COLOUR_H_

namespace vornel {

// From this colour on, each is the bright form of the colour eight below it.
inline constexpr unsigned char kFirstBrightColour = 8;

// True for the bright colours, 8 to 15.
constexpr bool IsBrightColour(unsigned char colour) { return colour >= kFirstBrightColour; }

// ANSI's number, 0 to 7, of the hue of `colour`: ANSI orders the eight hues otherwise
// than the PC, red 1 and blue 4.
constexpr int AnsiHue(unsigned char colour) {
  constexpr int kAnsiOrder[kFirstBrightColour] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOrder[colour % kFirstBrightColour];
}

}  // namespace vornel

#endif  // VORNEL_PREVIEW_ANSI_COLOUR_H_
