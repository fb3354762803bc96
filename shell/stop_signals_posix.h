// SIGTERM, SIGINT and SIGHUP end the Linux program cleanly: XScreenSaver
// stops its modules with SIGTERM, a terminal with SIGINT or SIGHUP.
#pragma once

// Catches the three signals; each only marks that a stop was asked for and
// wakes whoever waits on StopSignalDescriptor. Call it before anything
// starts threads of its own (an OpenGL driver does).
void CatchStopSignals();

// Whether one of the signals has arrived.
bool StopRequested();

// A descriptor that becomes readable when a stop signal arrives, for poll;
// -1 before CatchStopSignals.
int StopSignalDescriptor();
