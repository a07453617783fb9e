#pragma once

namespace vanteo {

// Starts the calculator and runs it until its main window is closed; the exit code.
int RunProgram(int& argc, char** argv);

// Said, instead of Qt's abort, when no display can be reached.
inline constexpr const char* NoDisplayMessage =
    "vanteo: Keine grafische Anzeige erreichbar (DISPLAY nicht gesetzt oder X-Server antwortet "
    "nicht).";

}  // namespace vanteo
