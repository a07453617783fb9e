/*
 * Hands the command line to RunProgram, whose result becomes the exit code.
 */
#include "ui/ProgramEntry.h"

int main(int argc, char** argv) {
    return vanteo::RunProgram(argc, argv);
}
