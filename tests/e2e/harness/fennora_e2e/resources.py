"""What a running program holds, counted from outside: its windows, its
graphics objects and its private memory. Wine keeps no count of a process's
USER objects (GetGuiResources answers 0), so its windows stand for them."""

from .processes import private_memory_kib, wine_processes


class Resources:
    """The counts of one program, the only one of its name in the session."""

    def __init__(self, program):
        self.program = program
        (self.linux_pid,) = wine_processes(program.session, program.installation.exe.rsplit("\\", 1)[-1])
        # The driver reads the program's table of graphics objects, and the
        # first read makes about 1.5 MiB of its pages the program's own under
        # wine: done once before any figure is taken.
        self.graphics_objects()

    def graphics_objects(self):
        return self.program.driver.call("gdi_objects", self.program.pid)["total"]

    def private_kib(self):
        return private_memory_kib(self.linux_pid)

    def sample(self):
        """Counted between two messages, not in the middle of a paint; the
        memory first, before the driver's reads touch the program."""
        self.program.responsive()
        memory = self.private_kib()
        return {
            "windows": len(self.program.windows()),
            "gdi": self.graphics_objects(),
            "private_kib": memory,
        }
