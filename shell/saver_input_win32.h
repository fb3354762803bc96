// The input that ends the saver, wherever it arrives: on the saver window or
// on a cover window of another monitor.
#pragma once

#include <windows.h>

#include "shell/saver_input.h"

// Handles a key, a left, right or middle button, pointer motion or a close
// request: logs and posts the quit request as each of them asks. False for
// every other message, which the caller passes on.
bool HandleSaverInput(UINT message);
