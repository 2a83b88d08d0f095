"""The console front end as the second opinion on what the list shows."""

import os


def cli_rows(session, data_file, today, codepage, sort=None, descending=False, short=False):
    """The rows `fennora-cli list` prints for a data file (a path in the
    prefix) and a day, as tuples (Name, Birthday, Days Left, Age); read in
    the code page, or with codepage None in the encoding the file's bytes
    show."""
    args = ["--file", data_file, "--today", today.isoformat()]
    if codepage is not None:
        args += ["--encoding", "cp%d" % codepage]
    if sort is not None:
        args += ["--sort", str(sort)]
    if descending:
        args.append("--descending")
    if short:
        args.append("--short")
    args.append("list")
    code, out = session.run_wine(os.environ["FENNORA_CLI"], *args)
    if code != 0:
        raise AssertionError("fennora-cli %s ended with %d" % (" ".join(args), code))
    text = out.decode("utf-8").replace("\r\n", "\n")
    return [tuple(line.split("\t")) for line in text.split("\n") if line]
