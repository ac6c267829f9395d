// The platform runtime as the application uses it: programs, threads, per-thread data, windows, the event
// loop, controls, message boxes. The application does `using namespace kelvo::rt`.
#pragma once

#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Messages.h"
#include "kelvo/runtime/PerThread.h"
#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Threads.h"
#include "kelvo/runtime/Windows.h"
