"""What a running program holds, counted from outside: its windows, its
graphics objects and its private memory. Wine keeps no count of a process's
USER objects (GetGuiResources answers 0), so its windows stand for them."""

from .processes import private_memory_kib, wine_processes


class Resources:
    """The counts of one program, the only one of its name in the session."""

    def __init__(self, program):
        self.program = program
        (self.linux_pid,) = wine_processes(program.session, program.installation.exe.rsplit("\\", 1)[-1])

    def sample(self):
        """Counted between two messages, not in the middle of a paint."""
        self.program.responsive()
        return {
            "windows": len(self.program.windows()),
            "gdi": self.program.driver.call("gdi_objects", self.program.pid)["total"],
            "private_kib": private_memory_kib(self.linux_pid),
        }
