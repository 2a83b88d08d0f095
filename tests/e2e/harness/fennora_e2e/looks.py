"""Checks on screenshots of the main window's bottom row of controls."""

from .image import Pixels, blue, dark
from .layout import CONTROL_NAMES
from .program import IDC_DAYS_LABEL, IDC_LINK, IDC_NOTIFY_DAYS, IDC_REMIND_LABEL, IDC_SHORT_DATES
from .waiting import wait_until


def text_or_link(rgb):
    return dark(rgb) or blue(rgb)


# (control, colour of its text, width of its frame, the edge a clipped text is cut at)
BOTTOM_ROW = [
    (IDC_SHORT_DATES, dark, 0, "right"),
    (IDC_REMIND_LABEL, dark, 0, "left"),  # right-aligned: clipping cuts its start
    (IDC_DAYS_LABEL, dark, 0, "right"),
    (IDC_NOTIFY_DAYS, dark, 3, "right"),  # inside the box's border
    (IDC_LINK, text_or_link, 0, "right"),
]


def _ink_boxes(program, shot):
    """{control: (box, pixels)} of the bottom row's texts, box None where
    nothing is drawn, inside the part of each control in the window."""
    client = program.info()["client"]
    out = {}
    for control, ink, inset, _ in BOTTOM_ROW:
        left, top, right, bottom = program.control_info(control)["rect"]
        area = (left + inset, top + inset, min(right, client[2]) - inset, min(bottom, client[3]) - inset)
        pixels = Pixels(shot, area)
        out[control] = (pixels.ink_box(ink), pixels, area)
    return out


def painted_shot(test, program, name, timeout=10):
    """A screenshot taken once every text of the bottom row is drawn: a window
    that has just shown or changed size may still be painting."""
    def painted():
        shot = test.screenshot(name)
        return shot if all(box for box, _, _ in _ink_boxes(program, shot).values()) else None
    return wait_until(painted, timeout, "the texts of the bottom row drawn")


def text_inks(test, program, shot):
    """{control: (ink width, ink height, box, pixels)} of the texts of the
    bottom row."""
    out = {}
    for control, (box, pixels, area) in _ink_boxes(program, shot).items():
        test.assertIsNotNone(box, "no text drawn in the %s at %s" % (CONTROL_NAMES[control], area))
        out[control] = (box[2] - box[0], box[3] - box[1], box, pixels)
    return out


def check_texts_with_room(test, program, shot):
    """Every text is drawn, and its ink stops short of the edge where a
    clipped text would be cut. Returns the inks, to compare other layouts."""
    inks = text_inks(test, program, shot)
    for control, _, _, edge in BOTTOM_ROW:
        with test.subTest(CONTROL_NAMES[control]):
            _, _, box, pixels = inks[control]
            if edge == "right":
                test.assertLess(box[2], pixels.width, "the text runs into the right edge")
            else:
                test.assertGreater(box[0], 0, "the text runs into the left edge")
    return inks


def check_texts_as_with_room(test, program, shot, reference):
    """Every text is drawn as wide and tall as in a layout that has room for
    it (reference: the inks check_texts_with_room returned)."""
    inks = text_inks(test, program, shot)
    for control, _, _, _ in BOTTOM_ROW:
        with test.subTest(CONTROL_NAMES[control]):
            test.assertEqual(reference[control][:2], inks[control][:2],
                             "ink width and height of the text, with room and now")
