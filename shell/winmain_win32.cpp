/*
 * Windows GUI entry point; passes the instance and show command to SaverMain.
 */
#include <windows.h>

#include "shell/saver_main_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return SaverMain(instance, showCommand);
}
