"""Checks on screenshots of the main window."""

from .image import Pixels, blue, dark
from .layout import CONTROL_NAMES
from .program import IDC_DAYS_LABEL, IDC_LINK, IDC_NOTIFY_DAYS, IDC_REMIND_LABEL, IDC_SHORT_DATES


def check_texts_drawn_in_full(test, program, shot):
    """The texts of the bottom row are drawn, and none runs into the edge of
    its control: a clipped text would touch it."""
    client = program.info()["client"]

    def visible_part(control, inset):
        left, top, right, bottom = program.control_info(control)["rect"]
        return (left + inset, top + inset, min(right, client[2]) - inset, min(bottom, client[3]) - inset)

    # (control, ink colour, which edge a clipped text would touch, frame width)
    cases = [
        (IDC_SHORT_DATES, dark, "right", 0),
        (IDC_REMIND_LABEL, dark, "left", 0),  # right-aligned: clipping cuts its start
        (IDC_DAYS_LABEL, dark, "right", 0),
        (IDC_NOTIFY_DAYS, dark, "right", 3),  # inside the box's border
        (IDC_LINK, blue, "right", 0),
    ]
    for control, ink, edge, inset in cases:
        with test.subTest(CONTROL_NAMES[control]):
            area = visible_part(control, inset)
            pixels = Pixels(shot, area)
            box = pixels.ink_box(ink)
            test.assertIsNotNone(box, "no text drawn in %s at %s" % (CONTROL_NAMES[control], area))
            if edge == "right":
                test.assertLess(box[2], pixels.width, "text runs into the right edge")
            else:
                test.assertGreater(box[0], 0, "text runs into the left edge")
