#!/usr/bin/python3
"""Renders the generated images as PNG pictures for the README.

usage: render_previews.py <assets directory> <output directory>

Small images are enlarged with nearest-neighbour scaling so that every texel
stays visible. Needs Pillow (Debian: python3-pil).
"""
import os
import sys

from PIL import Image

GAP = 8


def load(assets, name):
    return Image.open(os.path.join(assets, name)).convert("RGB")


def row_of(images, scale, background=(0, 0, 0)):
    width = sum(im.width * scale for im in images) + GAP * (len(images) - 1)
    height = max(im.height * scale for im in images)
    sheet = Image.new("RGB", (width, height), background)
    x = 0
    for im in images:
        sheet.paste(im.resize((im.width * scale, im.height * scale), Image.NEAREST), (x, 0))
        x += im.width * scale + GAP
    return sheet


def main(assets, out):
    os.makedirs(out, exist_ok=True)
    sprites = [load(assets, n + ".tga") for n in ("red", "green", "blue", "white")]
    row_of(sprites, 6).save(os.path.join(out, "sprites.png"))
    floors = [load(assets, n + ".tga") for n in ("metal", "stone", "stone2", "wood")]
    row_of(floors, 1).save(os.path.join(out, "floors.png"))
    row_of([load(assets, "charset.tga")], 3).save(os.path.join(out, "charset.png"))
    # The icon over a mid-grey desktop, so that its transparent texels show.
    icon = Image.open(os.path.join(assets, "lumivane.ico")).convert("RGBA")
    desktop = Image.new("RGBA", icon.size, (96, 96, 96, 255))
    desktop.alpha_composite(icon)
    row_of([desktop.convert("RGB")], 4).save(os.path.join(out, "icon.png"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2])
