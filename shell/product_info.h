// The product's own texts that appear in several places: the dialog (through
// the resource script, which includes this file), the info panel and the web
// button. Plain macros so that the resource compiler can read them too.
#pragma once

#define LUMIVANE_TITLE "Lumivane v1.4"
#define LUMIVANE_NOTICE "Copyright (c) 2026 Teskaldi"
// A reserved example domain: no real site is implied.
#define LUMIVANE_WEB_ADDRESS "http://www.teskaldi.example/"
