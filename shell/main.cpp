// The program Kelvo: runs the program shell on the platform runtime and ends with its exit code.
#include "shell/ProgramMain.h"

int main(int argc, char** argv) {
    return kelvo::rt::runProgram(argc, argv, kelvo::app::kelvoProgram());
}
