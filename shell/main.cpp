// The program Kelvo: runs the program shell on the platform runtime and ends with its exit code.
#include "shell/ProgramMain.h"

#include "kelvo/files/CoreDumps.h"

#include <iostream>

int main(int argc, char** argv) {
    // Before anything is read: a crash must never leave the records in the clear in a core file.
    if (const std::error_code error = kelvo::files::disableCoreDumps()) {
        std::cerr << "kelvo: cannot turn core dumps off: " << error.message() << "\n";
        return 1;
    }
    return kelvo::rt::runProgram(argc, argv, kelvo::app::kelvoProgram());
}
