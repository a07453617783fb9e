#pragma once

namespace vanteo {

// Starts the calculator and runs it until its main window is closed; the exit code. With
// --help or --version it prints that text instead, without a display.
int RunProgram(int& argc, char** argv);

// The first line on standard error, instead of Qt's abort, when the window system cannot be
// started; Qt's own messages follow it.
inline constexpr const char* NoDisplayMessage =
    "vanteo: Keine grafische Anzeige angegeben (weder DISPLAY noch WAYLAND_DISPLAY gesetzt).";
inline constexpr const char* WindowSystemFailedMessage =
    "vanteo: Das Fenstersystem konnte nicht gestartet werden.";

}  // namespace vanteo
