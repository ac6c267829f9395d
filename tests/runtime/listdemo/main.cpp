// The list demo program (see ListDemo.h).
#include "ListDemo.h"

int main(int argc, char** argv) {
    return kelvo::rt::runProgram(argc, argv, kelvo::listdemo::listDemoProgram());
}
