#pragma once

// From the string table: 1 is the window title and the single-instance
// mutex's name, 2 the window class name.
extern char WindowTitle[100];
extern char WindowClassName[100];
