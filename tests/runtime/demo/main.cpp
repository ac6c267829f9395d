// The runtime's demo program (see RuntimeDemo.h).
#include "RuntimeDemo.h"

int main(int argc, char** argv) {
    return kelvo::rt::runProgram(argc, argv, kelvo::rtdemo::demoProgram());
}
