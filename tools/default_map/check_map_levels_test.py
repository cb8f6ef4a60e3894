#!/usr/bin/env python3
"""check_map_levels.py on small stages written here: a complete one passes,
each fault a reader would meet fails."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_map_levels.py")
KEY = "SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\Kartorium\\"


def jpeg_header(width, height, components=3):
    return b"\xff\xd8" + b"\xff\xe0\x00\x04\x00\x00" + struct.pack(">BBHBHHB", 0xFF, 0xC0, 11, 8, height, width,
                                                                 components)


def png_header(width, height, colour=6):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sIIBBBBB", 13, b"IHDR", width, height, 8, colour, 0, 0, 0)


def tile_map(extension, levels):
    sets = "".join('        <tileset href="" order="%d" units-per-pixel="1">\n' % level for level in levels)
    return ('<tileformat extension="%s" height="512" mime-type="" width="512">\n<tilesets>\n%s</tilesets>\n'
            % (extension, sets))


class StageKit:
    """A stage with a JPEG base map (and its description) and a PNG mask."""

    def __init__(self, root):
        self.root = root
        self.maps = os.path.join(root, "data", "maps")
        self.registry = ""
        self.describe("Sat", 0, 1)

    def add_map(self, name, extension, levels, header):
        folder = os.path.join(self.maps, name)
        for level in levels:
            for x in range(2 << level):
                os.makedirs(os.path.join(folder, str(level), str(x)), exist_ok=True)
                for y in range(1 << level):
                    with open(os.path.join(folder, str(level), str(x), "%d.%s" % (y, extension)), "wb") as f:
                        f.write(header)
        with open(os.path.join(folder, "tms.xml"), "w") as f:
            f.write(tile_map(extension.upper(), levels))
        self.registry += "[%s%s]\nMapDir=%s/\n" % (KEY, name, folder)
        with open(os.path.join(self.root, "registry.ini"), "w") as f:
            f.write("[SOFTWARE\\Lumenfabrik\\Marevia 9 Lirvo\\DataBase]\nDATABASEDIR=x/\n" + self.registry)
        return folder

    def describe(self, name, min_level, max_level, section="BaseLayer"):
        folder = os.path.join(self.root, "Kartorium", "BaseMaps")
        os.makedirs(folder, exist_ok=True)
        lines = [section, "Name=" + name, "Width=2048", "Height=1024", "minLevel=%d" % min_level,
                 "maxLevel=%d" % max_level, "TileSize=512", "Format=jpg", "Mode=1"]
        with open(os.path.join(folder, name + ".mvm"), "wb") as f:
            f.write(("\ufeff" + "".join(line + "\r\n" for line in lines)).encode("utf-16-le"))

    def run(self):
        return subprocess.run([sys.executable, CHECK, self.root], capture_output=True, text=True)


class CheckMapLevels(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_map_levels_")
        self.kit = StageKit(self.root)
        self.sat = self.kit.add_map("Sat", "jpg", [0, 1], jpeg_header(512, 512))
        self.mask = self.kit.add_map("Mask", "png", [0, 1, 2], png_header(512, 512))

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_a_complete_stage_passes(self):
        result = self.kit.run()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Sat: levels 0 to 1 complete", result.stdout)
        self.assertIn("Mask: levels 0 to 2 complete", result.stdout)

    def test_each_fault_fails(self):
        def remove(path):
            os.remove(path)

        def write(path, data):
            with open(path, "wb") as f:
                f.write(data)

        def write_text(path, text):
            with open(path, "w") as f:
                f.write(text)

        cases = [
            ("a missing tile", lambda: remove(os.path.join(self.sat, "1", "3", "1.jpg")), "1.jpg is missing"),
            ("a missing first level", lambda: shutil.rmtree(os.path.join(self.sat, "0")), "not 0 and every"),
            ("a gap between levels", lambda: shutil.rmtree(os.path.join(self.mask, "1")), "not 0 and every"),
            ("a description beyond the tiles", lambda: self.kit.describe("Sat", 0, 6), "maxLevel is '6'"),
            ("a description of a map not registered", lambda: self.kit.describe("Gone", 0, 1), "Gone"),
            ("tms.xml listing a level not staged",
             lambda: write_text(os.path.join(self.sat, "tms.xml"), tile_map("JPG", [0, 1, 2])), "tms.xml lists"),
            ("a tile of another size",
             lambda: write(os.path.join(self.sat, "1", "0", "0.jpg"), jpeg_header(256, 256)), "256 x 256"),
            ("a grey tile", lambda: write(os.path.join(self.sat, "0", "1", "0.jpg"), jpeg_header(512, 512, 1)),
             "8 bits"),
            ("a mask tile without alpha",
             lambda: write(os.path.join(self.mask, "2", "7", "3.png"), png_header(512, 512, 2)), "24 bits"),
            ("a tile that is no picture", lambda: write(os.path.join(self.mask, "0", "0", "0.png"), b"text"),
             "not a png picture"),
        ]
        for name, spoil, message in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                spoil()
                result = self.kit.run()
                self.assertEqual(result.returncode, 1, name)
                self.assertIn(message, result.stderr, name)


if __name__ == "__main__":
    unittest.main()
