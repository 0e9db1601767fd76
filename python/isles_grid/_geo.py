# SPDX-License-Identifier: MIT
"""GeoSeries and GeoDataFrames between ETRS89 and the grids, by OSTN15 and the OSi/OSNI
polynomial: geopandas' to_crs without its Helmert shift."""
import numpy as np

from . import _isles_grid as _core
from ._arrays import ConversionError

# ETRS89's latitude and longitude, and WGS84's: GPS positions here are ETRS89 within
# about 1 m, and OSTN15 and the polynomial convert from ETRS89.
_ETRS89_CODES = (4258, 4326)


def _grid_ids():
    return {grid["epsg"]: grid["id"] for grid in _core.grids() if grid["epsg"]}


def _code(crs, what, grids):
    """The EPSG code of ``crs`` where it is one that is taken."""
    import pyproj  # geopandas' own dependency

    if crs is None:
        raise ValueError(f"{what} is not set: give the data its CRS first (set_crs)")
    code = pyproj.CRS.from_user_input(crs).to_epsg()
    if code in _ETRS89_CODES or code in grids:
        return code
    taken = ", ".join(f"EPSG:{code}" for code in (*_ETRS89_CODES, *grids))
    raise ValueError(f"{what} must be one of {taken}, not {crs}")


def _step(grid, errors, forward):
    """One way between ETRS89 (x longitude, y latitude) and ``grid`` (x easting, y
    northing), over arrays of x and y."""
    def step(x, y):
        if forward:
            easting, northing, failure = _core.to_grid(y, x, grid, "etrs89", errors, None)
            result = easting, northing
        else:
            lat, lon, failure = _core.from_grid(x, y, grid, "etrs89", errors, None)
            result = lon, lat
        if failure is not None:
            raise ConversionError(failure[2], failure[1])
        return result
    return step


def _route(source, target, grids, errors):
    """The steps from ``source`` to ``target``: through ETRS89 between two grids."""
    steps = []
    if source in grids:
        steps.append(_step(grids[source], errors, forward=False))
    if target in grids:
        steps.append(_step(grids[target], errors, forward=True))
    if not steps and source != target:
        raise ValueError("EPSG:4258 and EPSG:4326 are one here, within about 1 m: to call "
                         "the one the other, give set_crs(..., allow_override=True)")
    return steps


def _converter(steps):
    """The function shapely's transform calls on each ring and line: x and y (and z,
    which passes unchanged) as sequences."""
    def convert(x, y, z=None):
        x = np.asarray(x, dtype=np.float64)
        y = np.asarray(y, dtype=np.float64)
        for step in steps:
            x, y = step(x, y)
        return (x, y) if z is None else (x, y, z)
    return convert


def _geometries(series, steps):
    from shapely.ops import transform

    convert = _converter(steps)
    converted = []
    for label, geometry in series.items():
        try:
            converted.append(geometry if geometry is None else transform(convert, geometry))
        except ConversionError as failure:
            raise ConversionError(failure.reason, failure.status, label) from None
    return converted


def to_crs(data, crs, *, errors="nan"):
    """A GeoSeries or GeoDataFrame converted to ``crs``, as geopandas' ``to_crs`` but
    through batch mode's conversions: OSTN15 for the National Grid, the OSi/OSNI
    polynomial for the Irish grids, ITM's own projection.

    The data's CRS and ``crs`` (anything pyproj reads: ``27700``, ``"EPSG:2157"``, a
    ``pyproj.CRS``) are each EPSG:4258 (ETRS89 latitude and longitude), EPSG:4326 (WGS84,
    taken as ETRS89: GPS positions are within about 1 m of it) or a grid's EPSG code;
    between two grids the conversion goes through ETRS89. Every geometry type converts,
    each coordinate as ``to_grid`` or ``from_grid`` converts it (z unchanged); missing
    geometries stay missing. A coordinate without a result is NaN, or with
    ``errors="raise"`` a ConversionError naming the row's label. Returns the same type,
    its CRS set to ``crs`` and its other columns kept; for a GeoDataFrame, its active
    geometry column is converted.
    """
    import geopandas
    import pyproj

    if not isinstance(data, (geopandas.GeoSeries, geopandas.GeoDataFrame)):
        raise TypeError(f"data must be a GeoSeries or GeoDataFrame, not {type(data).__name__}")
    grids = _grid_ids()
    source = _code(data.crs, "the data's CRS", grids)
    target = _code(crs, "crs", grids)
    steps = _route(source, target, grids, errors)
    series = data.geometry if isinstance(data, geopandas.GeoDataFrame) else data
    converted = geopandas.GeoSeries(_geometries(series, steps), index=series.index,
                                    name=series.name, crs=pyproj.CRS.from_epsg(target))
    if isinstance(data, geopandas.GeoSeries):
        return converted
    frame = data.copy()
    frame.geometry = converted
    return frame
