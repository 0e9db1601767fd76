#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""OSTN15's two shift files as the web page fetches them: one gzip file holding the east
and then the north shifts, each row of 701 nodes as its first stored value and then each
node's difference from the one west of it (unsigned 16-bit little-endian, modulo 2^16).
The shifts change slowly from node to node, so the differences compress to some 0.5 MB
where the values take 2.3 MB. web/ostn15_storage.cpp undoes it.

Usage: ostn15_transfer.py EAST_FILE NORTH_FILE OUTPUT.gz"""
import gzip
import struct
import sys

COLUMNS, ROWS = 701, 1251


def differences(data):
    count = COLUMNS * ROWS
    if len(data) != 2 * count:
        sys.exit(f"ostn15_transfer: {len(data)} bytes, not {2 * count}")
    values = struct.unpack(f"<{count}H", data)
    out = []
    for row in range(ROWS):
        west = 0
        for value in values[row * COLUMNS:(row + 1) * COLUMNS]:
            out.append((value - west) & 0xFFFF)
            west = value
    return struct.pack(f"<{count}H", *out)


def main():
    east, north, output = sys.argv[1:4]
    with open(east, "rb") as e, open(north, "rb") as n:
        body = differences(e.read()) + differences(n.read())
    # No name and no time in the header: the same bytes on every build.
    with open(output, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9,
                                                  mtime=0, filename="") as out:
        out.write(body)


if __name__ == "__main__":
    main()
