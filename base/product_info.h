// The product's own texts that appear in several places: the dialog (through
// the resource script, which includes this file), the info panel, the web
// button and the debug log. Plain macros so that the resource compiler can
// read them too.
#pragma once

#include "base/version.h"

#define LUMIVANE_TITLE "Lumivane v" LUMIVANE_VERSION
#define LUMIVANE_NOTICE "Copyright (c) 2026 Teskaldi"
// A reserved example domain: no real site is implied.
#define LUMIVANE_WEB_ADDRESS "http://www.teskaldi.example/"

// The info panel's three lines, each at most 38 characters from the font's
// table and without a '%', since the panel prints it as a format.
#define LUMIVANE_INFO_TEXT \
  "Lumivane ScreenSaver v" LUMIVANE_VERSION "\n" LUMIVANE_NOTICE "\n" LUMIVANE_WEB_ADDRESS

#define LUMIVANE_LOG_HEADER LUMIVANE_TITLE " Debug Log\n"
