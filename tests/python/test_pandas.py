# SPDX-License-Identifier: MIT
"""pandas in and out: Series keep their index, nullable dtypes' NA is a missing value, and a
missing reference is None."""
import numpy as np
import pytest

import isles_grid

pd = pytest.importorskip("pandas")

INDEX = pd.Index(["spire", "sea", "missing"], name="place")
LAT = [53.349793912, 53.0, None]
LON = [-6.260247773, -12.0, -6.0]


def test_a_series_gives_series_with_its_index_and_the_array_s_values():
    lat = pd.Series(LAT, index=INDEX, dtype="Float64")
    lon = pd.Series(LON, index=INDEX)
    easting, northing = isles_grid.to_grid(lat, lon, grid="itm", datum="etrs89")
    plain = isles_grid.to_grid(np.array(LAT, dtype=float), np.array(LON), grid="itm",
                               datum="etrs89")
    for series, values, name in [(easting, plain[0], "easting"), (northing, plain[1], "northing")]:
        assert isinstance(series, pd.Series) and series.index.equals(INDEX)
        assert series.name == name and series.dtype == np.float64
        np.testing.assert_array_equal(series.to_numpy(), values)
    assert easting.isna().tolist() == [False, True, True]
    lat_back, lon_back = isles_grid.from_grid(easting, northing, grid="itm", datum="etrs89")
    assert lat_back.index.equals(INDEX) and lat_back.name == "lat" and lon_back.name == "lon"
    assert lat_back["spire"] == pytest.approx(LAT[0], abs=1e-9)


@pytest.mark.parametrize("dtype", ["Float64", "Int64", "object"])
def test_na_of_every_dtype_is_nan_or_raises_at_its_label(dtype):
    lat = pd.Series([53, pd.NA], index=["a", "b"], dtype=dtype)
    lon = pd.Series([-6, -6], index=["a", "b"], dtype=dtype)
    easting, _ = isles_grid.to_grid(lat, lon, grid="itm", datum="grid", errors="coerce")
    assert not np.isnan(easting["a"]) and np.isnan(easting["b"])
    with pytest.raises(isles_grid.ConversionError, match="^index 'b': latitude is not a number$"):
        isles_grid.to_grid(lat, lon, grid="itm", datum="grid", errors="raise")


def test_references_are_none_where_there_is_none():
    easting = pd.Series([651409.9, 2e6, np.nan], index=[10, 20, 30])
    refs = isles_grid.to_reference(easting, easting * 0 + 313177.3, grid="gb", figures=6,
                                   rule="nearest")
    assert refs.tolist() == ["TG514132", None, None] and refs.index.tolist() == [10, 20, 30]
    assert refs.isna().tolist() == [False, True, True] and refs.name == "reference"


def test_texts_in_a_series_keep_its_index_and_name_a_failure_by_it():
    refs = pd.Series(["TG 51411318", None, "QQ 123 456", pd.NA], index=[7, 8, 9, 10],
                     dtype="string")
    easting, northing = isles_grid.from_reference(refs, grid="gb")
    assert easting.index.tolist() == [7, 8, 9, 10] and easting.isna().tolist() == [
        False, True, True, True]
    with pytest.raises(isles_grid.ConversionError, match="^index 8: no reference given$"):
        isles_grid.from_reference(refs, grid="gb", errors="raise")
    lat, _ = isles_grid.parse_position(pd.Series(["52 1", "53 2"], index=["x", "y"]))
    assert lat.to_dict() == {"x": 52.0, "y": 53.0}


@pytest.mark.parametrize("lat", [
    pd.Series(["52.0"]),
    pd.Series(pd.to_datetime(["2024-01-01"])),
    pd.Series(pd.to_datetime(["2024-01-01"]).tz_localize("UTC")),
    pd.Series([52 + 1j]),
], ids=["strings", "datetimes", "aware-datetimes", "complex"])
def test_a_series_of_what_is_no_number_is_a_type_error(lat):
    with pytest.raises(TypeError, match="^lat must be numbers"):
        isles_grid.to_grid(lat, pd.Series([1.0]), grid="gb", datum="grid")


def test_two_series_must_share_their_index():
    with pytest.raises(ValueError, match="lat and lon must have the same index"):
        isles_grid.to_grid(pd.Series([52.0], index=[1]), pd.Series([1.0], index=[2]),
                           grid="gb", datum="grid")
    # A Series beside an array gives its own index.
    easting, _ = isles_grid.to_grid(pd.Series([52.0], index=[5]), [1.0], grid="gb",
                                    datum="grid")
    assert easting.index.tolist() == [5]


def test_a_row_at_a_time_as_dataframe_apply_gives_it():
    frame = pd.DataFrame({"lat": [52.6575703, 54.0], "lon": [1.7179215, -2.0]})
    rows = frame.apply(lambda row: isles_grid.to_grid(row.lat, row.lon, grid="gb",
                                                      datum="etrs89"), axis=1)
    easting, northing = isles_grid.to_grid(frame.lat, frame.lon, grid="gb", datum="etrs89")
    assert rows.tolist() == list(zip(easting, northing))
    assert all(type(value) is float for value in rows[0])


def test_squares_and_sheets_keep_the_index_and_are_none_where_there_is_none():
    easting = pd.Series([216667.0, np.nan, 300000.0], index=["nevis", "unknown", "sea"])
    northing = pd.Series([771283.0, 0.0, 50000.0], index=easting.index)
    tetrads = isles_grid.to_tetrad(easting, northing, grid="gb")
    assert tetrads.tolist() == ["NN17Q", None, "SY05A"] and tetrads.name == "tetrad"
    quadrants = isles_grid.to_quadrant(easting, northing.astype("Float64"), grid="gb")
    assert quadrants.tolist() == ["NN17SE", None, "SY05SW"] and quadrants.name == "quadrant"
    sheets = isles_grid.map_sheets(easting, northing, series="landranger")
    assert sheets.tolist() == ["41", None, ""] and sheets.name == "landranger"
    assert sheets.isna().tolist() == [False, True, False]
    assert sheets.index.equals(easting.index) and tetrads.index.equals(easting.index)


def test_squares_read_back_with_their_sizes_as_series():
    refs = pd.Series(["SU14Z", None, "NN17"], index=[3, 4, 5])
    e, n, size = isles_grid.from_reference(refs, grid="gb", centre=True, return_size=True)
    assert [e.name, n.name, size.name] == ["easting", "northing", "size"]
    assert size.index.tolist() == [3, 4, 5] and e[5] == 215000 and n[3] == 149000
    assert size.isna().tolist() == [False, True, False] and size[3] == 2000
    with pytest.raises(isles_grid.ConversionError, match="^index 4: no reference given$"):
        isles_grid.from_reference(refs, grid="gb", return_size=True, errors="raise")
