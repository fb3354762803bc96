#!/usr/bin/python3
"""Makes the README's pictures of the running saver: one screenshot per
emission effect and a short animated GIF of one of them.

usage: make_screenshots.py WINDOWS_BUILD_DIR [OUTPUT_DIR]

WINDOWS_BUILD_DIR is a Windows build tree holding Lumivane.scr; OUTPUT_DIR
defaults to docs/images of this source tree. The script runs the saver under
Wine on a virtual display and in a Wine prefix of its own, both inside
WINDOWS_BUILD_DIR/screenshots, and removes neither (the next run recreates
them). Needs Debian's /usr/bin/python3 with Pillow, Xvfb, Wine and xdotool.
"""

import contextlib
import os
import pathlib
import subprocess
import sys
import time

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[1]
DRIVE_DIR = pathlib.Path(__file__).resolve().parent / "drive"

# (file name, FountainEffect, FountainColor, FloorTexture): colours 2 red,
# 3 green, 4 blue, 5 white; floors 2 metal, 3 stone, 4 second stone, 5 wood.
EFFECTS = [
    ("effect-0-normal.png", 2, 4, 5),
    ("effect-1-spinning.png", 3, 2, 2),
    ("effect-2-triple.png", 4, 3, 3),
    ("effect-3-free-flying.png", 5, 5, 4),
    ("effect-4-shower.png", 6, 4, 2),
    ("effect-5-spiral.png", 7, 2, 5),
]
# The panel has slid out by 13.3 s; at 22 s the camera is far out (3.8
# units) and high (31 degrees), so the whole fountain is in the picture.
SHOT_TIME = 22.0
PICTURE_SIZE = (512, 384)

GIF_NAME = "fountain.gif"
GIF_SETTINGS = dict(FountainEffect=7, FountainColor=2, FloorTexture=5)
GIF_SCREEN = "320x240"
GIF_START, GIF_LENGTH, GIF_FPS = 22.0, 2.5, 12


@contextlib.contextmanager
def private_session(build_dir, screen):
    """A virtual display of the given size (WIDTHxHEIGHT) and a fresh Wine
    prefix in build_dir/screenshots; yields the harness module, set up to
    drive the saver of build_dir there."""
    work = pathlib.Path(build_dir).resolve() / "screenshots"
    work.mkdir(parents=True, exist_ok=True)
    os.environ["LUMIVANE_BUILD_DIR"] = str(work)
    os.environ["LUMIVANE_SCR"] = str(pathlib.Path(build_dir).resolve() / "Lumivane.scr")
    os.environ["LUMIVANE_SOURCE_DIR"] = str(SOURCE_DIR)
    subprocess.run(["sh", str(DRIVE_DIR / "xvfb.sh"), "start", str(work), screen], check=True)
    try:
        subprocess.run(["sh", str(DRIVE_DIR / "wine-prefix.sh"), "create", str(work)],
                       check=True)
        from drive import wine as harness  # reads the environment above
        try:
            yield harness
        finally:
            harness.kill_started()
            subprocess.run(["sh", str(DRIVE_DIR / "wine-prefix.sh"), "stop", str(work)])
    finally:
        subprocess.run(["sh", str(DRIVE_DIR / "xvfb.sh"), "stop", str(work)])


def start_saver(harness, **settings):
    """Starts a run with the given settings; returns the saver and the moment
    of its first frame, when the black desktop gives way to the scene."""
    harness.reg_clear()
    harness.reg_set(**settings)
    for _ in range(3):
        saver = harness.Saver("/s")
        deadline = time.monotonic() + 60
        while saver.running() and time.monotonic() < deadline:
            if harness.mean_brightness(harness.grab()) > 1:
                return saver, time.monotonic()
            time.sleep(0.02)
        # A run that has only just ended may still hold the single-instance
        # mutex, and the new one then leaves at once: try again.
        saver.kill()
        time.sleep(3)
    raise RuntimeError("the saver drew nothing")


def stop_saver(harness, saver):
    harness.key("space")
    if saver.wait() is None:
        saver.kill()


def sleep_until(moment):
    while time.monotonic() < moment:
        time.sleep(0.01)


def effect_pictures(harness, out):
    for name, effect, color, floor in EFFECTS:
        saver, start = start_saver(harness, FountainEffect=effect, FountainColor=color,
                                   FloorTexture=floor, NrParticles=2)
        sleep_until(start + SHOT_TIME)
        image = harness.grab()
        stop_saver(harness, saver)
        # 256 colours keep a picture near 100 kB, and the glow survives them.
        small = image.resize(PICTURE_SIZE, harness.Image.LANCZOS).quantize(colors=256)
        small.save(out / name, optimize=True)
        print("wrote", out / name)


def animation(harness, out):
    """Frames grabbed as fast as the display allows, thinned to the target
    rate, each shown for as long as it really stood on the screen."""
    saver, start = start_saver(harness, NrParticles=2, **GIF_SETTINGS)
    sleep_until(start + GIF_START)
    frames = []
    while time.monotonic() < start + GIF_START + GIF_LENGTH:
        moment = time.monotonic()
        image = harness.grab()
        if not frames or moment - frames[-1][0] >= 1 / GIF_FPS:
            frames.append((moment, image))
    stop_saver(harness, saver)
    moments = [moment for moment, _ in frames]
    moments.append(moments[-1] + 1 / GIF_FPS)
    durations = [max(20, round((b - a) * 1000)) for a, b in zip(moments, moments[1:])]
    # One palette of 64 colours for every frame, undithered, keeps the file
    # near half a megabyte and the floor from flickering.
    plain = harness.Image.Dither.NONE
    palette = frames[len(frames) // 2][1].quantize(colors=64, dither=plain)
    pictures = [image.quantize(palette=palette, dither=plain) for _, image in frames]
    pictures[0].save(out / GIF_NAME, save_all=True, append_images=pictures[1:],
                     duration=durations, loop=0, optimize=True)
    print("wrote %s: %d frames over %.1f s" % (out / GIF_NAME, len(pictures),
                                                sum(durations) / 1000))


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build_dir = pathlib.Path(argv[1])
    out = pathlib.Path(argv[2]) if len(argv) == 3 else SOURCE_DIR / "docs" / "images"
    out.mkdir(parents=True, exist_ok=True)
    with private_session(build_dir, "1024x768") as harness:
        effect_pictures(harness, out)
    # The animation is rendered small rather than scaled down, so that the
    # software renderer keeps up with the frame rate of the GIF.
    with private_session(build_dir, GIF_SCREEN) as harness:
        animation(harness, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
