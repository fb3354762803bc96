"""Running the programs on displays of their own and reading what they show:
what the end-to-end tests, the benchmark and the picture scripts share.

pictures: polling, and the saver's pictures (its font, the frame counter)
    read back from screenshots; needs only Pillow and the source tree.
wine: Lumivane.scr under Wine on a virtual X display (LUMIVANE_BUILD_DIR
    names the tree that holds the display and the prefix).
wayland: lumivane under headless sway or weston, run as an unprivileged
    account, with no X server (LUMIVANE_PROGRAM names the program).
xvfb.sh, wine-prefix.sh: a virtual display and a fresh Wine prefix inside a
    build tree, for CTest fixtures and the scripts alike.

The scripts in tools/ import it as a sibling; CTest and scripts/ put tools/
on PYTHONPATH for the tests.
"""
