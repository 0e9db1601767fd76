# SPDX-License-Identifier: MIT
"""Latitude and longitude to and from the national grids of the British Isles.

The conversions of the isles-grid programs' batch mode, on numpy arrays and pandas
Series: each value is the double that batch mode computes, so that printed to batch
mode's decimals (3 for metres, 9 for degrees) it is batch mode's output. A point that
batch mode refuses or cannot convert is NaN (None for a reference), or with
``errors="raise"`` a ConversionError (a ValueError) with batch mode's reason and status.

Grids (``grid=``), by id or by EPSG code (``"EPSG:27700"``, ``27700``):

{grids}

Irish data comes in ITM (``"itm"``) or, with lettered references and on paper maps, the
Irish Grid TM75 (``"ie-tm75"``): give its EPSG code and the grid follows. ``"ie"`` is the
programs' own grid at scale 1, on no map and with no EPSG code; EPSG:29901 (OSNI 1952) is
not it, and is not taken.

Datums (``datum=``, which has no default: a GPS position taken on OSGB36 lands some
100 m off):

- ``"etrs89"``: GPS and web-map positions (WGS84 is ETRS89 here to about 1 m; give
  ``"etrs89"`` for it). Great Britain by OSTN15 (its definition of the National Grid),
  Ireland by the OSi/OSNI polynomial; ITM needs no transformation.
- ``"grid"``: latitude and longitude on the grid's own datum (ITM's is ETRS89): the
  projection alone, the Ordnance Survey's series: on the National Grid within 0.06 mm of
  the exact transverse Mercator projection up to 200 km from the central meridian and
  1.2 mm at 5.5 degrees from it, within 0.02 mm over Ireland (against pyproj).

Latitudes and longitudes are in degrees, north and east positive; eastings and
northings in metres. Every function takes any array-like of numbers (numpy arrays,
lists, pandas Series; missing values and masked entries are NaN) or plain scalars, and
gives float64 arrays of the input's shape, floats for scalars, and Series with the
input's index for Series. Strings, datetimes and complex numbers given as numbers are a
TypeError. ``errors="coerce"`` is pandas' name for ``"nan"``.

References name the square that holds the point, as maps do (``rule="nearest"`` gives
the programs' default rule); ``to_quadrant`` and ``to_tetrad`` give the recording squares
that hold it and ``map_sheets`` the OS Landranger or Explorer sheets that show it, each a
str (None where there is none); ``from_reference`` reads them all back, as the square's
south-west corner or its centre, with its size if asked.

Each call releases the GIL. ``threads=None`` splits an array of 65,536 points or more
across the CPUs this process may run on (``os.sched_getaffinity``, counted once);
``threads=n`` uses at most n of them, ``threads=1`` one. The results never depend on
it; Ctrl-C stops a long call within some 50 ms. ``to_crs`` converts GeoSeries and
GeoDataFrames (geopandas).
"""
import textwrap as _textwrap

from . import _arrays, _geo
from . import _isles_grid as _core
from ._arrays import ConversionError

__version__: str = _core.__version__

__all__ = ["to_grid", "from_grid", "to_reference", "to_quadrant", "to_tetrad", "map_sheets",
           "from_reference", "parse_position", "to_crs", "ConversionError", "__version__"]

ConversionError.__module__ = __name__


def _grid_lines():
    """The grid table, as the help lists it."""
    lines = []
    for grid in _core.grids():
        code = f"EPSG:{grid['epsg']}" if grid["epsg"] else "no EPSG code"
        note = f", {grid['note']}" if grid["note"] else ""
        lines.append(_textwrap.fill(
            f"- ``\"{grid['id']}\"`` ({code}): {grid['name']}{note}; on {grid['datum']}; "
            f"from ETRS89: {grid['from_etrs89']}.", width=88, subsequent_indent="  "))
    return "\n".join(lines)


if __doc__:  # not under python -OO
    __doc__ = __doc__.format(grids=_grid_lines())


def _pairs(convert, first, second, names, outputs, options):
    """A conversion of two numbers a point, shaped as its input came."""
    index = _arrays.index_of(first, second, names)
    one, other, failure = convert(_arrays.floats(first, names[0]),
                                  _arrays.floats(second, names[1]), *options)
    if failure is not None:
        _arrays.raise_failure(failure, index, names[0])
    return _arrays.shaped(one, index, outputs[0]), _arrays.shaped(other, index, outputs[1])


def _labels(convert, first, second, name, options):
    """A text a point (a reference, a square, sheets) from two numbers, shaped as they came."""
    names = ("easting", "northing")
    index = _arrays.index_of(first, second, names)
    texts = convert(_arrays.floats(first, names[0]), _arrays.floats(second, names[1]), *options)
    return _arrays.shaped(texts, index, name)


def _texts(convert, values, name, outputs, options):
    """A conversion of a text a point, shaped as its input came: a result for each of
    ``outputs``."""
    texts, index = _arrays.texts(values)
    *results, failure = convert(texts, *options)
    if failure is not None:
        _arrays.raise_failure(failure, index, name)
    return tuple(_arrays.shaped(result, index, output)
                 for result, output in zip(results, outputs))


def to_grid(lat, lon, *, grid, datum, errors="nan", threads=None):
    """Latitude and longitude to easting and northing on ``grid``.

    ``lat``, ``lon``: degrees, north and east positive, on ``datum``. Returns
    ``(easting, northing)`` in metres, as batch mode of geoalbion and geohibern gives them.
    NaN where there is none: a latitude beyond 90 degrees or a longitude beyond 180 (or
    not a number), a position beyond the grid's extent or, with ETRS89, outside OSTN15's
    extent, the polynomial's area or ITM's extent. ``errors="raise"`` raises
    ConversionError naming the first such index and batch mode's reason instead.
    """
    return _pairs(_core.to_grid, lat, lon, ("lat", "lon"), ("easting", "northing"),
                  (grid, datum, errors, threads))


def from_grid(easting, northing, *, grid, datum, errors="nan", threads=None):
    """Easting and northing on ``grid`` to latitude and longitude.

    ``easting``, ``northing``: metres. Returns ``(lat, lon)`` in degrees, north and east
    positive, on ``datum``, as batch mode of albiongeo and hiberngeo gives them: the
    inverse projection or, with ``datum="etrs89"``, the grid's transformation (OSTN15's
    inverse; the polynomial's). NaN beyond the grid's lettered squares (its extent on
    ITM) or the transformation's area, or for a value that is not a number;
    ``errors="raise"`` raises ConversionError instead.
    """
    return _pairs(_core.from_grid, easting, northing, ("easting", "northing"), ("lat", "lon"),
                  (grid, datum, errors, threads))


def to_reference(easting, northing, *, grid, figures=8, rule="holding", threads=None):
    """Easting and northing (metres) to lettered references, with no space ("TG51401317").

    ``figures``: 0 (the 100 km square's letters alone), 2, 4, 6, 8 or 10 digits (10 km to
    1 m). ``rule="holding"``, the default, names the square that holds the position, as
    maps and other tools do (the offset truncated: NN 16667 71283 is "NN166712");
    ``rule="nearest"`` gives the programs' default, each figure the offset rounded to the
    nearest unit, halves up, and carried into the next square at its far edge ("NN167713"),
    as their batch mode writes it without --truncate. None where there is none: off the
    grid, not a number, or carried past the table's edge. ``grid`` is a grid with lettered
    squares (not ITM). Returns a numpy array of objects, str or None (a str or None for
    scalars; a Series for a Series).
    """
    return _labels(_core.to_reference, easting, northing, "reference",
                   (grid, figures, rule, threads))


def to_quadrant(easting, northing, *, grid, threads=None):
    """Easting and northing (metres) to the 5 km recording square that holds each ("SU14SW").

    The 10 km square and its quarter, SW, SE, NW or NE, as biological recording names it,
    as batch mode's --quadrant writes it. None where there is none (off the grid, not a
    number). ``grid`` as for ``to_reference``; the result shaped as its.
    """
    return _labels(_core.to_quadrant, easting, northing, "quadrant", (grid, threads))


def to_tetrad(easting, northing, *, grid, threads=None):
    """Easting and northing (metres) to the 2 km recording square that holds each ("SU14Z").

    The 10 km square and its DINTY letter: A to Z without O, up each 2 km column from the
    south-west (A B C D E in the west column, F G H I J in the next, Z in the north-east),
    as batch mode's --tetrad writes it. None where there is none (off the grid, not a
    number). ``grid`` as for ``to_reference``; the result shaped as its.
    """
    return _labels(_core.to_tetrad, easting, northing, "tetrad", (grid, threads))


def map_sheets(easting, northing, *, series, threads=None):
    """National Grid eastings and northings (metres) to the OS map sheets that show them.

    ``series``: ``"landranger"`` (1:50 000) or ``"explorer"`` (1:25 000, OL sheets
    included). Each item is every sheet of the series that shows the point, on its edge
    included, separated by spaces ("89 90"; a side of a two-sided sheet keeps its letter,
    "OL6N"; an inset counts as its sheet), as geoalbion --sheets writes the field: "" where
    none does, None where the easting or northing is not a number. Shaped as for
    ``to_reference``.
    """
    return _labels(_core.map_sheets, easting, northing, series, (series, threads))


def from_reference(refs, *, grid, errors="nan", centre=False, return_size=False, threads=None):
    """References as people write them to the easting and northing of the square they name.

    ``refs``: a str or any array-like of str (or bytes), in every form the programs read:
    lettered ("NN 166 712", "tg51411318", 0 to 10 digits), recording squares ("SU14SW",
    "su 14 z", "O13Z"), or a plain easting and northing in metres ("216600 771200",
    "216600,771200"; after "ITM" on ITM). Returns ``(easting, northing)`` in metres: the
    square's south-west corner, or its centre with ``centre=True`` (a plain easting and
    northing is a point, given as it is); with ``return_size=True``, ``(easting, northing,
    size)``, ``size`` the square's side in metres (100000 for the letters alone to 1 for
    ten digits, 5000 for a quadrant, 2000 for a tetrad, 0 for a point). NaN where batch
    mode refuses the text (text over 4096 bytes among it) or it is missing (None, NaN);
    ``errors="raise"`` raises ConversionError naming the first and why. An item that is no
    text is a TypeError.
    """
    outputs = ("easting", "northing", "size") if return_size else ("easting", "northing")
    return _texts(_core.from_reference, refs, "refs", outputs,
                  (grid, errors, threads, centre, return_size))


def parse_position(texts, *, errors="nan", threads=None):
    """Positions as people write them to latitude and longitude in degrees.

    ``texts``: a str or any array-like of str (or bytes), in every form the programs read:
    decimal pairs ("56.7969 -5.0036", latitude first), hemisphere letters ("56.7969N
    5.0036W"), degrees, minutes and seconds with symbols or without ("56°47′48.8″N
    5°0′13″W", "N57 04.567 W003 38.123"), and the programs' six numbers (longitude first,
    read as geoalbion reads them). Returns ``(lat, lon)``, north and east positive, as
    written; NaN where batch mode refuses the text or it is missing, ``errors="raise"``
    a ConversionError naming the first and why. An item that is no text is a TypeError.
    """
    return _texts(_core.parse_position, texts, "texts", ("lat", "lon"), (errors, threads))


to_crs = _geo.to_crs
