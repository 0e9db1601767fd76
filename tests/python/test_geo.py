# SPDX-License-Identifier: MIT
"""isles_grid.to_crs on GeoSeries and GeoDataFrames: every geometry's coordinates as
to_grid and from_grid convert them, both ways, with the CRS set and the rest kept."""
import numpy as np
import pytest

import isles_grid

geopandas = pytest.importorskip("geopandas")
shapely = pytest.importorskip("shapely.geometry")

# Norwich, Ben Nevis and Land's End; in Ireland the Spire, Belfast and Galway (lon, lat).
BRITAIN = [(1.7179215, 52.6575703), (-5.0036, 56.7969), (-5.7149, 50.0686)]
IRELAND = [(-6.260247773, 53.349793912), (-5.9301, 54.5973), (-9.0568, 53.2707)]


def grid_points(points, grid):
    lon, lat = np.array(points).T
    easting, northing = isles_grid.to_grid(lat, lon, grid=grid, datum="etrs89")
    return list(zip(easting, northing))


def test_every_geometry_type_converts_each_coordinate():
    ring = BRITAIN
    hole = [(-2.0, 53.0), (-2.0, 53.1), (-1.9, 53.05)]
    shell = [(-3.0, 52.5), (-3.0, 54.0), (-1.0, 54.0), (-1.0, 52.5)]
    geometries = [
        shapely.Point(ring[0]),
        shapely.LineString(ring),
        shapely.Polygon(shell, [hole]),
        shapely.MultiPoint(ring),
        shapely.MultiPolygon([shapely.Polygon(shell), shapely.Polygon(hole)]),
        shapely.GeometryCollection([shapely.Point(ring[1]), shapely.LineString(ring[1:])]),
        None,
        shapely.Point(),
    ]
    frame = geopandas.GeoDataFrame({"name": list("abcdefgh"), "where": geometries},
                                   geometry="where", crs="EPSG:4258", index=range(10, 18))
    out = isles_grid.to_crs(frame, 27700)
    assert type(out) is geopandas.GeoDataFrame and out.geometry.name == "where"
    assert out.crs.to_epsg() == 27700 and out.index.tolist() == list(range(10, 18))
    assert out["name"].tolist() == list("abcdefgh") and frame.crs.to_epsg() == 4258
    point, line, polygon, multipoint, multipolygon, collection, missing, empty = out.geometry
    np.testing.assert_array_equal(point.coords, grid_points(ring[:1], "gb"))
    np.testing.assert_array_equal(line.coords, grid_points(ring, "gb"))
    np.testing.assert_array_equal(polygon.exterior.coords, grid_points(shell + shell[:1], "gb"))
    np.testing.assert_array_equal(polygon.interiors[0].coords, grid_points(hole + hole[:1], "gb"))
    np.testing.assert_array_equal([p.coords[0] for p in multipoint.geoms], grid_points(ring, "gb"))
    np.testing.assert_array_equal(multipolygon.geoms[1].exterior.coords,
                                  grid_points(hole + hole[:1], "gb"))
    np.testing.assert_array_equal(collection.geoms[1].coords, grid_points(ring[1:], "gb"))
    assert missing is None and empty.is_empty


@pytest.mark.parametrize("geographic", [4258, 4326, "EPSG:4326"])
@pytest.mark.parametrize("points,code,grid", [(BRITAIN, 27700, "gb"), (IRELAND, 2157, "itm"),
                                              (IRELAND, 29903, "ie-tm75")])
def test_both_ways_between_etrs89_and_each_grid(geographic, points, code, grid):
    series = geopandas.GeoSeries([shapely.Point(p) for p in points], crs=geographic,
                                 index=["x", "y", "z"], name="site")
    there = isles_grid.to_crs(series, f"EPSG:{code}")
    assert type(there) is geopandas.GeoSeries and there.crs.to_epsg() == code
    assert there.name == "site" and there.index.tolist() == ["x", "y", "z"]
    np.testing.assert_array_equal([g.coords[0] for g in there], grid_points(points, grid))
    back = isles_grid.to_crs(there, geographic)
    assert back.crs == series.crs
    easting, northing = np.array(grid_points(points, grid)).T
    lat, lon = isles_grid.from_grid(easting, northing, grid=grid, datum="etrs89")
    np.testing.assert_array_equal([g.coords[0] for g in back], list(zip(lon, lat)))


def test_between_two_grids_through_etrs89_with_z_unchanged():
    tm75 = grid_points(IRELAND, "ie-tm75")
    series = geopandas.GeoSeries([shapely.Point(e, n, 12.5) for e, n in tm75], crs=29903)
    itm = isles_grid.to_crs(series, 2157)
    lat, lon = isles_grid.from_grid(*np.array(tm75).T, grid="ie-tm75", datum="etrs89")
    expected = isles_grid.to_grid(lat, lon, grid="itm", datum="etrs89")
    np.testing.assert_array_equal([g.coords[0] for g in itm],
                                  [(e, n, 12.5) for e, n in zip(*expected)])


def test_a_coordinate_without_a_result_is_nan_or_raises_at_its_row():
    frame = geopandas.GeoDataFrame(
        {"geometry": [shapely.Point(BRITAIN[0]), shapely.LineString([BRITAIN[1], (-30, 40)])]},
        index=["norwich", "atlantic"], crs=4258)
    out = isles_grid.to_crs(frame, 27700)
    assert not np.isnan(out.geometry["norwich"].x)
    assert np.isnan(out.geometry["atlantic"].coords[1]).all()
    with pytest.raises(isles_grid.ConversionError,
                       match="^index 'atlantic': position is outside OSTN15's extent") as raised:
        isles_grid.to_crs(frame, 27700, errors="raise")
    assert raised.value.status == 3


@pytest.mark.parametrize("data,crs,error,words", [
    (geopandas.GeoSeries([shapely.Point(0, 52)]), 27700, ValueError, "CRS is not set"),
    (geopandas.GeoSeries([shapely.Point(0, 52)], crs=3857), 27700, ValueError,
     "the data's CRS must be one of EPSG:4258, EPSG:4326, EPSG:27700"),
    (geopandas.GeoSeries([shapely.Point(0, 52)], crs=4258), 29901, ValueError, "not 29901"),
    (geopandas.GeoSeries([shapely.Point(0, 52)], crs=4258), 4326, ValueError,
     "EPSG:4258 and EPSG:4326 are one here"),
    ([shapely.Point(0, 52)], 27700, TypeError, "GeoSeries or GeoDataFrame"),
], ids=["no-crs", "other-crs", "29901", "etrs89-to-wgs84", "list"])
def test_what_to_crs_refuses(data, crs, error, words):
    with pytest.raises(error, match=words):
        isles_grid.to_crs(data, crs)
