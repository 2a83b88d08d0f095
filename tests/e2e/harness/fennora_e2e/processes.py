"""What the system knows of the programs running in a session's prefix."""

import os


def wine_processes(session, exe_name):
    """Linux process ids of a program running in the session's prefix."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                args = f.read().split(b"\0")
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=%s" % session.prefix).encode() not in environ:
            continue
        if any(a.lower().endswith(exe_name.lower().encode()) for a in args[:1]):
            found.append(int(entry))
    return found


def private_memory_kib(linux_pid):
    """Memory the process owns alone (its private pages), in KiB."""
    total = 0
    with open("/proc/%d/smaps_rollup" % linux_pid) as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1])
    return total
