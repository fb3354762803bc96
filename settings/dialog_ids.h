// Identifiers of the configuration dialog and its controls, shared by the
// resource script and the dialog procedure. Plain macros so that the
// resource compiler can read them too.
#pragma once

#define IDD_CONFIG 101

#define IDC_SHOWFPS 1000
#define IDC_RESOLUTION 1001
#define IDC_FOUNTAINEFFECT 1003
#define IDC_FOUNTAINCOLOR 1004
#define IDC_FLOORTEXTURE 1005
#define IDC_PARTICLESLOW 1008
#define IDC_PARTICLESMEDIUM 1009
#define IDC_PARTICLESHIGH 1010
#define IDC_WEBADDRESS 1011
#define IDC_DEBUGLOG 1012
