// The program module kelvo: the program's main code, its initialiser, and the program as the runtime runs it
// (every module's initialiser, then ProgramMain).
//
// ProgramMain and the initialisers run on thread 1; kelvoProgram may be called anywhere.
#pragma once

#include "kelvo/runtime/Program.h"

namespace kelvo::app {

/// The program's main code: runs the application frame until the user leaves it.
void ProgramMain();

/// The program module's initialiser: at start (ending false) points the file layer at the running thread's
/// state, clears RequestCode, ResponseCode and NavigationRequest and blanks the grantee record buffer; at the
/// end points the file layer back at its own state.
void InitProgramModule(bool ending);

/// The program: the module initialisers in order, and ProgramMain.
[[nodiscard]] rt::Program kelvoProgram();

} // namespace kelvo::app
