#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The coasts of Great Britain and Ireland for the page's offline picture, from Natural
Earth's 1:50m land (public domain) as the npm package world-atlas gives it in TopoJSON:
its rings decoded (quantized, delta-encoded arcs), cut to the box of the isles, thinned to
about 0.01 degrees (a kilometre, well under a pixel of the picture) and written as JSON of
[longitude, latitude] points to three decimals:
{"land": [closed rings wholly in the box], "coast": [lines of rings that leave it]}.
A ring is land on one side; a line is only a coast drawn, the sea's side unknown here.

Usage: coast_picture.py LAND_50M_JSON OUTPUT_JSON"""
import json
import sys

WEST, EAST, SOUTH, NORTH = -11.5, 2.5, 49.3, 61.5
TOLERANCE = 0.01  # degrees


def decoded_arcs(topology):
    scale, translate = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x, y = x + dx, y + dy
            points.append((x * scale[0] + translate[0], y * scale[1] + translate[1]))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc[1:] if points else arc)  # each arc begins where the last ended
    return points


def rings(topology):
    arcs = decoded_arcs(topology)
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                yield ring_points(arcs, ring)


def thinned(points):
    """Douglas-Peucker, by a stack rather than recursion."""
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        (x0, y0), (x1, y1) = points[first], points[last]
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        far, at = 0.0, None
        for i in range(first + 1, last):
            x, y = points[i]
            d = (abs(dy * (x - x0) - dx * (y - y0)) / length if length
                 else ((x - x0) ** 2 + (y - y0) ** 2) ** 0.5)
            if d > far:
                far, at = d, i
        if at is not None and far > TOLERANCE:
            keep[at] = True
            stack += [(first, at), (at, last)]
    return [p for p, k in zip(points, keep) if k]


def inside(point):
    return WEST <= point[0] <= EAST and SOUTH <= point[1] <= NORTH


def rounded(points):
    return [[round(x, 3), round(y, 3)] for x, y in points]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    land, coast = [], []
    for ring in rings(topology):
        if all(inside(p) for p in ring):
            points = thinned(ring)
            if len(points) >= 4:
                land.append(rounded(points))
            continue
        # The runs of a ring within the box, each with the point either side of it, so
        # that a line runs on to the box's edge.
        run = []
        for i, point in enumerate(ring):
            if inside(point):
                if not run and i > 0:
                    run.append(ring[i - 1])
                run.append(point)
            elif run:
                run.append(point)
                coast.append(rounded(thinned(run)))
                run = []
        if run:
            coast.append(rounded(thinned(run)))
    if not land:
        sys.exit("coast_picture: no land within the box of the isles")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump({"land": land, "coast": coast}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
