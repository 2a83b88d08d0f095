"""Where the main window's controls belong, in client pixels."""

from .program import (IDC_DAYS_LABEL, IDC_LINK, IDC_LIST, IDC_NOTIFY_DAYS, IDC_REMIND_LABEL,
                      IDC_SHORT_DATES)

CONTROL_NAMES = {
    IDC_LIST: "list",
    IDC_LINK: "link label",
    IDC_SHORT_DATES: "Short dates check box",
    IDC_NOTIFY_DAYS: "lead-time box",
    IDC_REMIND_LABEL: "Remind me in label",
    IDC_DAYS_LABEL: "day(s) label",
}

# The dialog template: client size and controls (x, y, width, height) in dialog units.
TEMPLATE_SIZE = (264, 201)
TEMPLATE = {
    IDC_LIST: (3, 4, 258, 181),
    IDC_LINK: (193, 189, 67, 8),
    IDC_SHORT_DATES: (3, 188, 60, 10),
    IDC_NOTIFY_DAYS: (130, 187, 18, 12),
    IDC_REMIND_LABEL: (71, 189, 57, 8),
    IDC_DAYS_LABEL: (151, 189, 22, 8),
}


def _muldiv(a, b, c):
    return (a * b + c // 2) // c


def dialog_base_units(client_size):
    """The base units (x, y) that turn the template's size into this client
    size, or None when no whole base units do."""
    cx, cy = client_size
    xs = [b for b in range(1, 64) if _muldiv(TEMPLATE_SIZE[0], b, 4) == cx]
    ys = [b for b in range(1, 96) if _muldiv(TEMPLATE_SIZE[1], b, 8) == cy]
    return (xs[0], ys[0]) if xs and ys else None


def template_rects(base_units):
    """{id: (left, top, right, bottom)} as the dialog manager places the template."""
    bx, by = base_units
    out = {}
    for control, (x, y, w, h) in TEMPLATE.items():
        left, top = _muldiv(x, bx, 4), _muldiv(y, by, 8)
        out[control] = (left, top, left + _muldiv(w, bx, 4), top + _muldiv(h, by, 8))
    return out


def resized_rects(cx, cy):
    """{id: (left, top, right, bottom)} after the window's size has changed."""
    def rect(x, y, w, h):
        return (x, y, x + w, y + h)
    return {
        IDC_LIST: rect(0, 0, cx, cy - 22),
        # Wider than the client area on purpose: only its first 103 pixels show.
        IDC_LINK: rect(cx - 103, cy - 16, cx, 16),
        IDC_SHORT_DATES: rect(5, cy - 19, 88, 16),
        IDC_REMIND_LABEL: rect(112, cy - 18, 80, 16),
        IDC_DAYS_LABEL: rect(227, cy - 18, 30, 16),
        IDC_NOTIFY_DAYS: rect(195, cy - 20, 27, 18),
    }


def client_rects(program):
    """{id: (left, top, right, bottom)} of the controls as they are, in client pixels."""
    origin_x, origin_y = program.info()["client"][:2]
    out = {}
    for control in TEMPLATE:
        left, top, right, bottom = program.control_info(control)["rect"]
        out[control] = (left - origin_x, top - origin_y, right - origin_x, bottom - origin_y)
    return out


def client_size(program):
    left, top, right, bottom = program.info()["client"]
    return right - left, bottom - top
