#pragma once
// The window font's face, made ready before the first window measures text.
//
// Where Qt finds its fonts through fontconfig (Linux and the other Unix
// desktops), loading fontconfig's configuration is the largest single piece of
// a start; PrepareFontConfiguration lets it run on a thread of its own while
// the application connects to the display. SubstituteWindowFace then names the
// faces that stand in for "MS Sans Serif" where it is missing.

namespace lirvo::ui {

// The face the stored layouts ask for.
inline constexpr char kWindowFace[] = "MS Sans Serif";

// Loads the system's font configuration. Safe to call on any thread, before
// the application object exists; a no-op where Qt does not use fontconfig.
void PrepareFontConfiguration();

// Where the window face is missing, faces with its narrow metrics stand in,
// first installed first: Microsoft Sans Serif, Liberation Sans, Arial, DejaVu
// Sans. Call once, on the main thread, before any window exists.
void SubstituteWindowFace();

} // namespace lirvo::ui
