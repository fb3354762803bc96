/*
 * Feeds the frame clock from the Windows performance counter, with the counter's own frequency for
 * converting ticks to seconds.
 */
#include <windows.h>

#include "base/frame_clock.h"

void StartClock() {
  LARGE_INTEGER frequency = {};
  LARGE_INTEGER counter = {};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  StartClockAt(frequency.QuadPart, counter.QuadPart);
}

void TickClock() {
  LARGE_INTEGER counter = {};
  QueryPerformanceCounter(&counter);
  TickClockAt(counter.QuadPart);
}
