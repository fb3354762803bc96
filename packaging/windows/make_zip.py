"""make_zip.py ZIP TIME FILE...: the Windows zip, the same bytes whenever and
wherever the same files are packed: members in the order given, under their
own names, each dated TIME (seconds since 1970, shown as UTC), with no owner,
no permissions and no other time of the machine that packed them.

Standard library only: Debian's python3 runs it at build time."""

import os
import sys
import time
import zipfile

DOS_EPOCH = (1980, 1, 1, 0, 0, 0)  # the earliest date a zip can hold


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    output, epoch, files = argv[1], int(argv[2]), argv[3:]
    date_time = max(tuple(time.gmtime(epoch)[:6]), DOS_EPOCH)
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in files:
            member = zipfile.ZipInfo(os.path.basename(path), date_time)
            member.compress_type = zipfile.ZIP_DEFLATED
            # Made on "MS-DOS": Windows keeps no Unix owner or mode anyway.
            member.create_system = 0
            member.external_attr = 0
            with open(path, "rb") as source:
                archive.writestr(member, source.read(), compresslevel=9)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
