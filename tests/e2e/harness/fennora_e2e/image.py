"""Pixels of a screenshot, for what only the eye can check: is a text drawn,
in which colour, and does it run into the edge of its control."""

import subprocess


class Pixels:
    """An RGB region of a PNG, cropped to a screen rectangle."""

    def __init__(self, png, rect):
        left, top, right, bottom = rect
        self.width = right - left
        self.height = bottom - top
        geometry = "%dx%d+%d+%d" % (self.width, self.height, left, top)
        self._data = subprocess.run(["convert", png, "-crop", geometry, "+repage", "-depth", "8", "rgb:-"],
                                    check=True, stdout=subprocess.PIPE, timeout=60).stdout
        if len(self._data) != self.width * self.height * 3:
            raise AssertionError("cannot crop %s to %s" % (png, geometry))

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._data[i:i + 3])

    def points(self, predicate):
        """(x, y) of every pixel whose (r, g, b) satisfies predicate."""
        return [(x, y) for y in range(self.height) for x in range(self.width) if predicate(self.at(x, y))]

    def ink_box(self, predicate):
        """Bounding box (left, top, right, bottom) of the matching pixels, or None."""
        found = self.points(predicate)
        if not found:
            return None
        xs = [p[0] for p in found]
        ys = [p[1] for p in found]
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def dark(rgb):
    return max(rgb) < 96


def blue(rgb):
    r, g, b = rgb
    return b > 160 and r < 80 and g < 80


def red(rgb):
    r, g, b = rgb
    return r > 160 and g < 90 and b < 90
