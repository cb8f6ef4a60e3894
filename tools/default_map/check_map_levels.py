#!/usr/bin/env python3
"""Checks the staged maps against the levels their readers ask for.

    check_map_levels.py <stage>

Every map the staged registry.ini registers under Kartorium (a MapDir) must
hold complete tile levels from 0 up: at level z the 2^(z+1) x 2^z tiles
<z>/<x>/<y>.<ext>, each 512 x 512 with 24 or 32 bits (the mask overlay, a
PNG map, 8-bit RGBA). Its tms.xml lists exactly those levels and names the
extension. A base map's description in <stage>/Kartorium/BaseMaps names
the same levels, tile size and format, so what the map dialogs copy into a
project matches the files. Tile headers are read here, not with the
program's image loaders, so a loader fault cannot hide a bad tile.

Fails naming every fault found; prints one line a map otherwise.
"""
import os
import re
import struct
import sys

TILE_SIZE = 512
KARTORIUM = "\\Kartorium\\"


def registered_maps(stage):
    """{name: folder} of the registry's Kartorium keys with a MapDir."""
    maps = {}
    section = None
    with open(os.path.join(stage, "registry.ini"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                key = line[1:-1]
                section = key[key.index(KARTORIUM) + len(KARTORIUM):] if KARTORIUM in key else None
            elif section and line.startswith("MapDir="):
                maps[section] = line[len("MapDir="):].rstrip("/")
    return maps


def read_description(path):
    """The key/value lines of a UTF-16LE description, its section under ''."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16-le")
    lines = text.lstrip("\ufeff").split("\r\n")
    fields = {"": lines[0]}
    for line in lines[1:]:
        if "=" in line:
            key, value = line.split("=", 1)
            fields[key] = value
    return fields


def base_map_descriptions(stage):
    """{name: fields} of the installed base maps' descriptions."""
    folder = os.path.join(stage, "Kartorium", "BaseMaps")
    found = {}
    if os.path.isdir(folder):
        for entry in sorted(os.listdir(folder)):
            if entry.endswith(".mvm"):
                fields = read_description(os.path.join(folder, entry))
                if fields[""] == "BaseLayer":
                    found[fields.get("Name", "")] = fields
    return found


def jpeg_shape(data):
    """(width, height, bits a pixel) from a JPEG's frame header, or None."""
    if data[:2] != b"\xff\xd8":
        return None
    i = 2
    while i + 4 <= len(data):
        if data[i] != 0xFF:
            return None
        marker = data[i + 1]
        if marker == 0xFF:
            i += 1
            continue
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            precision, height, width, components = struct.unpack(">BHHB", data[i + 4:i + 10])
            return width, height, precision * components
        i += 2 + length
    return None


def png_shape(data):
    """(width, height, bits a pixel) from a PNG's header, or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    return (width, height, depth * channels) if channels else None


def tile_fault(path, extension, rgba_only):
    with open(path, "rb") as f:
        head = f.read(65536)
    shape = jpeg_shape(head) if extension == "jpg" else png_shape(head)
    wanted = (32,) if rgba_only else (24, 32)
    if shape is None:
        return "%s is not a %s picture" % (path, extension)
    if shape[:2] != (TILE_SIZE, TILE_SIZE) or shape[2] not in wanted:
        return "%s is %d x %d with %d bits, not a %d-pixel tile of %s bits" % (
            path, shape[0], shape[1], shape[2], TILE_SIZE, " or ".join(map(str, wanted)))
    return None


def tile_map_levels(folder):
    """(extension, [orders]) of a map folder's tms.xml, or None."""
    try:
        with open(os.path.join(folder, "tms.xml"), encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return None
    extension = re.search(r'<tileformat extension="([^"]*)"', text)
    orders = [int(order) for order in re.findall(r'<tileset [^>]*order="(\d+)"', text)]
    return (extension.group(1) if extension else ""), orders


def check_map(name, folder, description):
    faults = []
    if not os.path.isdir(folder):
        return ["%s: the registered folder %s is missing" % (name, folder)], []
    tile_map = tile_map_levels(folder)
    if tile_map is None:
        return ["%s: %s/tms.xml is missing" % (name, folder)], []
    extension = tile_map[0].lower()
    if extension not in ("jpg", "png"):
        return ["%s: tms.xml names the extension %r" % (name, tile_map[0])], []
    on_disk = sorted(int(e) for e in os.listdir(folder) if e.isdigit() and os.path.isdir(os.path.join(folder, e)))
    if not on_disk or on_disk != list(range(len(on_disk))):
        faults.append("%s: the levels %s are not 0 and every level after it" % (name, on_disk))
    if tile_map[1] != on_disk:
        faults.append("%s: tms.xml lists the levels %s, the folder holds %s" % (name, tile_map[1], on_disk))
    rgba_only = extension == "png"  # the mask overlay's four channels
    for level in on_disk:
        for x in range(2 << level):
            for y in range(1 << level):
                path = os.path.join(folder, str(level), str(x), "%d.%s" % (y, extension))
                fault = tile_fault(path, extension, rgba_only) if os.path.isfile(path) else "%s is missing" % path
                if fault:
                    faults.append("%s: %s" % (name, fault))
    if description is not None:
        expected = {"minLevel": str(on_disk[0] if on_disk else 0), "maxLevel": str(on_disk[-1] if on_disk else -1),
                    "TileSize": str(TILE_SIZE), "Format": extension}
        for key, value in expected.items():
            if description.get(key, "").lower() != value.lower():
                faults.append("%s: its description's %s is %r, the tiles make it %r" %
                              (name, key, description.get(key), value))
    return faults, on_disk


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_map_levels.py <stage>\n")
        return 2
    stage = argv[1]
    maps = registered_maps(stage)
    descriptions = base_map_descriptions(stage)
    faults = ["%s: a base map's description without a registered map" % name
              for name in sorted(set(descriptions) - set(maps))]
    for name in sorted(maps):
        found, levels = check_map(name, maps[name], descriptions.get(name))
        faults += found
        if not found:
            print("check_map_levels: %s: levels %d to %d complete" % (name, levels[0], levels[-1]))
    for fault in faults:
        sys.stderr.write("check_map_levels: " + fault + "\n")
    return 1 if faults or not maps else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
