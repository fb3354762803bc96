// SIGTERM, SIGINT and SIGHUP end the Linux program cleanly: XScreenSaver
// stops its modules with SIGTERM, a terminal with SIGINT or SIGHUP.
#pragma once

// Catches the three signals; each only marks that a stop was asked for.
void CatchStopSignals();

// Whether one of the signals has arrived.
bool StopRequested();
