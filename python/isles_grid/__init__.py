# SPDX-License-Identifier: MIT
"""Latitude and longitude to and from the national grids of the British Isles.

The conversions of the isles-grid programs' batch mode, on numpy arrays: every value is
the double that batch mode prints (easting and northing to 3 decimals, latitude and
longitude to 9), and every point that batch mode refuses or cannot convert is NaN (or
"" for a reference), or a ValueError with ``errors="raise"``.

Grids (``grid=``):

- ``"gb"``: the National Grid of Great Britain (OSGB36, Airy 1830).
- ``"ie"``: the Irish National Grid at scale 1 (the Irish datum, Airy modified).
- ``"ie-tm75"``: the Irish Grid TM75, scale 1.000035, as today's maps print it.
- ``"itm"``: Irish Transverse Mercator, a projection of ETRS89.

Datums (``datum=``, which has no default: a GPS position taken on OSGB36 lands some
100 m off):

- ``"etrs89"``: GPS and web-map positions. Great Britain by OSTN15 (its definition of
  the National Grid, about 0.1 m), Ireland by the OSi/OSNI polynomial (about 0.4 m);
  ITM needs no transformation.
- ``"grid"``: latitude and longitude on the grid's own datum (ITM's is ETRS89); the
  projection alone, within 0.01 mm of the forward series both ways.

Latitudes and longitudes are in degrees, north and east positive; eastings and
northings in metres. Every function takes any array-like (numpy arrays, lists, pandas
Series) or plain scalars, returns float64 arrays of the input's shape (plain floats for
scalars) and releases the GIL while it converts; ``threads=None`` splits large arrays
across every core, ``threads=1`` keeps to one, and the results never depend on it.
"""
from __future__ import annotations

from . import _isles_grid as _core

__version__: str = _core.__version__

__all__ = ["to_grid", "from_grid", "to_reference", "to_quadrant", "to_tetrad", "map_sheets",
           "from_reference", "parse_position", "__version__"]


def to_grid(lat, lon, *, grid, datum, errors="nan", threads=None):
    """Latitude and longitude to easting and northing on ``grid``.

    ``lat``, ``lon``: degrees, north and east positive, on ``datum``. Returns
    ``(easting, northing)`` in metres, as batch mode of geoalbion and geohibern gives them
    (to 1 mm of the survey offices' own conversion with ``datum="etrs89"``). NaN where
    there is none: a position beyond the grid's extent or, with ETRS89, outside OSTN15's
    extent, the polynomial's area or ITM's extent. ``errors="raise"`` raises ValueError
    naming the first such index and why instead.
    """
    return _core.to_grid(lat, lon, grid=grid, datum=datum, errors=errors, threads=threads)


def from_grid(easting, northing, *, grid, datum, errors="nan", threads=None):
    """Easting and northing on ``grid`` to latitude and longitude.

    ``easting``, ``northing``: metres. Returns ``(lat, lon)`` in degrees, north and east
    positive, on ``datum``, as batch mode of albiongeo and hiberngeo gives them: the
    inverse projection (within 0.01 mm of the forward series) or, with ``datum="etrs89"``,
    the grid's transformation (OSTN15's inverse, about 0.1 m; the polynomial's, about
    0.4 m). NaN beyond the grid's lettered squares (its extent on ITM) or the
    transformation's area; ``errors="raise"`` raises ValueError instead.
    """
    return _core.from_grid(easting, northing, grid=grid, datum=datum, errors=errors,
                           threads=threads)


def to_reference(easting, northing, *, grid, figures=8, rule="holding", threads=None):
    """Easting and northing (metres) to lettered references, with no space ("TG51401317").

    ``figures``: 0 (the 100 km square's letters alone), 2, 4, 6, 8 or 10 digits (10 km to
    1 m). ``rule="holding"``, the default, names the square that holds the position, as
    maps and other tools do (the offset truncated: NN 16667 71283 is "NN166712");
    ``rule="nearest"`` gives the programs' default, each figure the offset rounded to the
    nearest unit, halves up, and carried into the next square at its far edge ("NN167713"),
    as their batch mode writes it without --truncate. "" where there is none: off the grid,
    not a number, or carried past the table's edge. ``grid`` is ``"gb"``, ``"ie"`` or
    ``"ie-tm75"``; ITM has no lettered squares. Returns a numpy array of str (a str for
    scalars).
    """
    return _core.to_reference(easting, northing, grid=grid, figures=figures, rule=rule,
                              threads=threads)


def to_quadrant(easting, northing, *, grid, threads=None):
    """Easting and northing (metres) to the 5 km recording square that holds each ("SU14SW").

    The 10 km square and its quarter, SW, SE, NW or NE, as biological recording names it.
    "" where there is none (off the grid, not a number). ``grid`` as for ``to_reference``.
    """
    return _core.to_quadrant(easting, northing, grid=grid, threads=threads)


def to_tetrad(easting, northing, *, grid, threads=None):
    """Easting and northing (metres) to the 2 km recording square that holds each ("SU14Z").

    The 10 km square and its DINTY letter: A to Z without O, up each 2 km column from the
    south-west (A B C D E in the west column, F G H I J in the next, Z in the north-east).
    "" where there is none. ``grid`` as for ``to_reference``.
    """
    return _core.to_tetrad(easting, northing, grid=grid, threads=threads)


def map_sheets(easting, northing, *, series, threads=None):
    """National Grid eastings and northings (metres) to the OS map sheets that show them.

    ``series``: ``"landranger"`` (1:50 000) or ``"explorer"`` (1:25 000, OL sheets
    included). Each item is every sheet of the series that shows the point, on its edge
    included, separated by spaces ("89 90"; a side of a two-sided sheet keeps its letter,
    "OL6N"; an inset counts as its sheet), or "" where none does. Returns a numpy array of
    str (a str for scalars), as geoalbion --sheets writes the field.
    """
    return _core.map_sheets(easting, northing, series=series, threads=threads)


def from_reference(refs, *, grid, errors="nan", centre=False, return_size=False):
    """References as people write them to the easting and northing of the square they name.

    ``refs``: a str or any array-like of str, in every form the programs read: lettered
    ("NN 166 712", "tg51411318", 0 to 10 digits), recording squares ("SU14SW", "su 14 z",
    "O13Z"), or a plain easting and northing in metres ("216600 771200", "216600,771200";
    after "ITM" on ITM). Returns ``(easting, northing)`` in metres: the square's south-west
    corner, or its centre with ``centre=True`` (a plain easting and northing is a point,
    given as it is); with ``return_size=True``, ``(easting, northing, size)``, ``size`` the
    square's side in metres (100000 for the letters alone to 1 for ten digits, 5000 for a
    quadrant, 2000 for a tetrad, 0 for a point). NaN where the programs refuse the text (or
    an item is not a str), ``errors="raise"`` a ValueError naming the first and why.
    """
    return _core.from_reference(refs, grid=grid, errors=errors, centre=centre,
                                return_size=return_size)


def parse_position(texts, *, errors="nan"):
    """Positions as people write them to latitude and longitude in degrees.

    ``texts``: a str or any array-like of str, in every form the programs read: decimal
    pairs ("56.7969 -5.0036", latitude first), hemisphere letters ("56.7969N 5.0036W"),
    degrees, minutes and seconds with symbols or without ("56°47′48.8″N 5°0′13″W", "N57
    04.567 W003 38.123"), and the programs' six numbers (longitude first, read as
    geoalbion reads them). Returns ``(lat, lon)``, north and east positive, as written;
    NaN where refused, ``errors="raise"`` a ValueError naming the first and why.
    """
    return _core.parse_position(texts, errors=errors)
