# SPDX-License-Identifier: MIT
"""The module against the programs' batch mode: its results, its refusals' reasons and
statuses, and its argument rules."""
import pickle

import numpy as np
import pytest

import isles_grid

# (grid, datum, the batch program and options that convert the same way)
CONVERSIONS = [
    ("gb", "grid", "albion", ["--grid-datum"]),
    ("gb", "etrs89", "albion", ["--etrs89"]),
    ("ie", "grid", "hibern", ["--grid-datum"]),
    ("ie", "etrs89", "hibern", ["--etrs89"]),
    ("ie-tm75", "grid", "hibern", ["--tm75", "--grid-datum"]),
    ("ie-tm75", "etrs89", "hibern", ["--tm75", "--etrs89"]),
    ("itm", "grid", "hibern", ["--itm"]),
    ("itm", "etrs89", "hibern", ["--itm", "--etrs89"]),
]
IDS = [f"{grid}-{datum}" for grid, datum, _, _ in CONVERSIONS]
POINTS = 3000

# Each island's positions with a margin beyond its grids, so that some fall off.
BOXES = {"albion": ((48.5, 61.5), (-10.0, 3.0)), "hibern": ((50.5, 56.5), (-11.5, -4.5))}
# Eastings and northings over each grid's squares and beyond them.
METRES = {"gb": ((-20e3, 720e3), (-20e3, 1320e3)), "ie": ((-20e3, 520e3), (-20e3, 520e3)),
          "ie-tm75": ((-20e3, 520e3), (-20e3, 520e3)), "itm": ((390e3, 820e3), (480e3, 1000e3))}


def texts_of(values, decimals):
    """Values as decimal text, and the doubles that text names."""
    texts = [f"{v:.{decimals}f}" for v in values]
    return texts, np.array([float(t) for t in texts])


def positions(island, seed):
    rng = np.random.default_rng(seed)
    (lat0, lat1), (lon0, lon1) = BOXES[island]
    lats, lat = texts_of(rng.uniform(lat0, lat1, POINTS), 7)
    lons, lon = texts_of(rng.uniform(lon0, lon1, POINTS), 7)
    return [f"{a} {o}" for a, o in zip(lats, lons)], lat, lon


def refusal(call):
    """The reason and status with which `call` (given errors=) refuses its one point."""
    with pytest.raises(isles_grid.ConversionError) as raised:
        call(errors="raise")
    return [raised.value.reason, raised.value.status]


def assert_batch_refusal(row, call):
    """A batch line's error, and the module's NaN and ConversionError for the same input."""
    assert np.isnan(call(errors="nan")).all()
    assert refusal(call) == [row[2], int(row[1])]


def square_fields(easting, northing, grid, rule):
    """The fields that batch mode writes after the easting and northing, by the module."""
    if grid == "itm":
        return []
    fields = [isles_grid.to_reference(easting, northing, grid=grid, figures=10, rule=rule)]
    if rule == "holding":
        fields += [isles_grid.to_quadrant(easting, northing, grid=grid),
                   isles_grid.to_tetrad(easting, northing, grid=grid)]
    if rule == "holding" and grid == "gb":
        fields += [isles_grid.map_sheets(easting, northing, series=series)
                   for series in ("landranger", "explorer")]
    return fields


# The module's rules beside the options of batch mode that write the same fields.
RULES = {"nearest": [], "holding": ["--truncate", "--quadrant", "--tetrad"]}


@pytest.mark.parametrize("rule", RULES)
@pytest.mark.parametrize("grid,datum,island,options", CONVERSIONS, ids=IDS)
def test_to_grid_and_reference_agree_with_batch_mode(batch, grid, datum, island, options, rule):
    lines, lat, lon = positions(island, seed=len(grid) + len(datum))
    sheets = ["--sheets"] if rule == "holding" and island == "albion" else []
    rows = batch("geo" + island, options + ["--figures", "10"] + RULES[rule] + sheets, lines)
    easting, northing = isles_grid.to_grid(lat, lon, grid=grid, datum=datum)
    fields = square_fields(easting, northing, grid, rule)
    converted = 0
    for i, row in enumerate(rows):
        if row[0] == "error":
            if row[2] == "reference falls off the grid":
                assert fields[0][i] is None  # batch mode drops the line's easting and northing too
            else:
                assert np.isnan(easting[i]) and np.isnan(northing[i]), (lines[i], row)
            continue
        converted += 1
        assert [f"{easting[i]:.3f}", f"{northing[i]:.3f}"] == row[:2], lines[i]
        assert [field[i] for field in fields] == row[2:], lines[i]
    assert converted > POINTS // 2
    first_refused = next(i for i, row in enumerate(rows) if row[0] == "error" and row[1] == "3"
                         and row[2] != "reference falls off the grid")
    assert_batch_refusal(rows[first_refused], lambda errors: isles_grid.to_grid(
        lat[first_refused], lon[first_refused], grid=grid, datum=datum, errors=errors))


@pytest.mark.parametrize("grid,datum,island,options", CONVERSIONS, ids=IDS)
def test_from_grid_agrees_with_batch_mode(batch, grid, datum, island, options):
    rng = np.random.default_rng(len(grid) * 7 + len(datum))
    (e0, e1), (n0, n1) = METRES[grid]
    es, e = texts_of(rng.uniform(e0, e1, POINTS), 3)
    ns, n = texts_of(rng.uniform(n0, n1, POINTS), 3)
    lines = [f"{a} {b}" for a, b in zip(es, ns)]
    rows = batch(island + "geo", options, lines)
    lat, lon = isles_grid.from_grid(e, n, grid=grid, datum=datum)
    for i, row in enumerate(rows):
        if row[0] == "error":
            assert np.isnan(lat[i]) and np.isnan(lon[i]), (lines[i], row)
        else:
            assert [f"{lat[i]:.9f}", f"{lon[i]:.9f}"] == row, lines[i]


# Numbers that batch mode reads from a decimal pair and refuses, read as numbers.
REFUSED_POSITIONS = [(95, 1), (-91, 0), (90.0000001, 0), (52, 200), (52, -180.5), (95, 200)]


def test_numbers_are_refused_as_batch_mode_refuses_their_text(batch):
    rows = batch("geoalbion", ["--grid-datum"], [f"{a} {b}" for a, b in REFUSED_POSITIONS])
    for (lat, lon), row in zip(REFUSED_POSITIONS, rows):
        assert_batch_refusal(row, lambda errors: isles_grid.to_grid(
            lat, lon, grid="gb", datum="grid", errors=errors))


@pytest.mark.parametrize("call,reason", [
    (lambda errors: isles_grid.to_grid(np.nan, -1, grid="gb", datum="grid", errors=errors),
     "latitude is not a number"),
    (lambda errors: isles_grid.to_grid(52, np.nan, grid="gb", datum="grid", errors=errors),
     "longitude is not a number"),
    (lambda errors: isles_grid.from_grid(np.nan, 1e5, grid="gb", datum="grid", errors=errors),
     "easting is not a number"),
    (lambda errors: isles_grid.from_grid(1e5, np.nan, grid="itm", datum="etrs89",
                                         errors=errors), "northing is not a number"),
], ids=["latitude", "longitude", "easting", "northing"])
def test_a_value_that_is_no_number_is_named(call, reason):
    assert np.isnan(call(errors="nan")).all()
    assert refusal(call) == [reason, 2]


# References in every form, and text that is none, read as batch mode reads them.
REFERENCE_TEXTS = {
    "gb": ["TG 51411318", "tg51411318", "NN 166 712", "SV", "HP 9999 9999", "NN1",
           "QQ 123 456", "216600 771200", "216600,771200", "5.1e5 3e5", "TG 5141 131",
           "  NN 16 71  ", "N N 1 1", "TG51411318X", "1e9 0", " " * 5000 + "TG51411318",
           "NN\0 166 712"],
    "ie": ["O 1594 3413", "o15943413", "V", "Z 000 000", "I 123 456", "315904 234671",
           "715830 734697", "O 15 943", "O 1594 3413 1"],
    "ie-tm75": ["O 1594 3413", "N 33235009", "715830,734697", "A"],
    "itm": ["ITM 715830 734697", "itm 715830,734697", "715830 734697", "O 1594 3413"],
}


@pytest.mark.parametrize("grid,datum,island,options", CONVERSIONS, ids=IDS)
def test_references_from_text_agree_with_batch_mode(batch, grid, datum, island, options):
    texts = REFERENCE_TEXTS[grid]
    rows = batch(island + "geo", options, texts)
    easting, northing = isles_grid.from_reference(texts, grid=grid)
    lat, lon = isles_grid.from_grid(easting, northing, grid=grid, datum=datum)
    for i, row in enumerate(rows):
        if row[0] == "error" and np.isnan(easting[i]):  # refused as it was read
            assert_batch_refusal(row, lambda errors: isles_grid.from_reference(
                texts[i], grid=grid, errors=errors))
        elif row[0] == "error":
            assert_batch_refusal(row, lambda errors: isles_grid.from_grid(
                easting[i], northing[i], grid=grid, datum=datum, errors=errors))
        else:
            assert [f"{lat[i]:.9f}", f"{lon[i]:.9f}"] == row, texts[i]


def test_references_name_the_square_that_holds_the_point_by_default():
    # Ben Nevis summit, NN 16667 71283 on the map.
    assert isles_grid.to_reference(216667, 771283, grid="gb", figures=6) == "NN166712"
    assert isles_grid.to_reference(216667, 771283, grid="gb", figures=6,
                                   rule="nearest") == "NN167713"
    assert isles_grid.to_reference(216667, 771283, grid="gb", figures=0) == "NN"
    assert isles_grid.to_quadrant(216667, 771283, grid="gb") == "NN17SE"
    assert isles_grid.to_tetrad(216667, 771283, grid="gb") == "NN17Q"
    assert list(isles_grid.map_sheets([216667, 321535, 300000], [771283, 507227, 50000],
                                      series="landranger")) == ["41", "89 90", ""]
    assert isles_grid.map_sheets([], [], series="explorer").shape == (0,)


def test_recording_squares_read_back_as_squares_with_their_centres_and_sizes():
    refs = ["SU14Z", "su 14 z", "SU14SW", "NN 166 712", "NN17", "216600 771200", "SU1234Z"]
    e, n, size = isles_grid.from_reference(refs, grid="gb", centre=True, return_size=True)
    np.testing.assert_array_equal(e, [419000, 419000, 412500, 216650, 215000, 216600, np.nan])
    np.testing.assert_array_equal(n, [149000, 149000, 142500, 771250, 775000, 771200, np.nan])
    np.testing.assert_array_equal(size, [2000, 2000, 5000, 100, 10000, 0, np.nan])
    assert isles_grid.from_reference("O13Z", grid="ie") == (318000.0, 238000.0)
    assert isles_grid.from_reference("O13SW", grid="ie", return_size=True) == (310000.0,
                                                                              230000.0, 5000.0)


def test_a_reference_names_its_south_west_corner():
    assert isles_grid.from_reference("TG 51411318", grid="gb") == (651410.0, 313180.0)
    assert isles_grid.from_reference(b"NN", grid="gb") == (200000.0, 700000.0)
    assert isles_grid.from_reference("ITM 715830 734697", grid="itm") == (715830.0, 734697.0)


POSITION_TEXTS = ["56.7969 -5.0036", "56.7969,-5.0036", "56.7969N 5.0036W", "N 56.7969 W 5.0036",
                  "56°47′48.8″N 5°0′13″W", "56d47'48.8\"N 5d0'13\"W", "N57 04.567 W003 38.123",
                  "51 30 26 N 0 7 39 W", "-0 7 39 51 30 26", "5.0036W 56.7969N", "56.7969 -5.0036\r",
                  "95 0", "56N 57N", "56.7969", "56°47′60″N 5°W", "nan nan", "56 47 4 3",
                  "56.7969 -5.0036" + " " * 4096, "56.7969\0 -5.0036"]


def test_positions_from_text_agree_with_batch_mode(batch):
    # geoalbion reads the sign typed, as parse_position does; its grid takes every position
    # that is read, so a refusal is the text's.
    rows = batch("geoalbion", ["--grid-datum"], POSITION_TEXTS)
    lat, lon = isles_grid.parse_position(POSITION_TEXTS)
    easting, northing = isles_grid.to_grid(lat, lon, grid="gb", datum="grid")
    for i, row in enumerate(rows):
        if row[0] == "error":
            assert_batch_refusal(row, lambda errors: isles_grid.parse_position(
                POSITION_TEXTS[i], errors=errors))
        else:
            assert [f"{easting[i]:.3f}", f"{northing[i]:.3f}"] == row[:2], POSITION_TEXTS[i]
    assert isles_grid.parse_position("51 30 26 N 0 7 39 W") == pytest.approx(
        (51 + 30 / 60 + 26 / 3600, -(7 / 60 + 39 / 3600)), abs=1e-12)
    # To the last bit, as the programs sum the parts: the seconds into the minutes first,
    # then the minutes into the degrees (summed as 4/60 + 37.6/3600, 57.077111111111115).
    assert isles_grid.parse_position("57 4 37.6 N 3 0 0 W") == (57 + (4 + 37.6 / 60) / 60, -3.0)


@pytest.mark.parametrize("call,reason", [
    (lambda errors: isles_grid.from_reference(["NN", None], grid="gb", errors=errors),
     "no reference given"),
    (lambda errors: isles_grid.from_reference(["NN", "  "], grid="gb", errors=errors),
     "no reference given"),
    (lambda errors: isles_grid.parse_position(["52 1", float("nan")], errors=errors),
     "no position given"),
], ids=["none", "blank", "nan"])
def test_missing_text_has_no_result(call, reason):
    first, _ = call(errors="nan")
    assert not np.isnan(first[0]) and np.isnan(first[1])
    with pytest.raises(isles_grid.ConversionError, match=f"^index 1: {reason}$"):
        call(errors="raise")


@pytest.mark.parametrize("call", [
    lambda errors: isles_grid.to_grid([52, 52, 99], [1, 1, 1], grid="gb", datum="etrs89",
                                      errors=errors),
    lambda errors: isles_grid.from_grid([1e5, 1e5, 9e6], [1e5, 1e5, 1e5], grid="ie",
                                        datum="grid", errors=errors),
    lambda errors: isles_grid.from_reference(["NN", "SV", "QQ"], grid="gb", errors=errors),
    lambda errors: isles_grid.parse_position(["52 1", "52 1", "52"], errors=errors),
], ids=["to_grid", "from_grid", "from_reference", "parse_position"])
def test_errors_nan_coerce_or_raise_name_the_index(call):
    for errors in ("nan", "coerce"):
        first, second = call(errors)
        assert not np.isnan(first[:2]).any() and np.isnan(first[2]) and np.isnan(second[2])
    with pytest.raises(isles_grid.ConversionError, match=r"^index 2: \w") as raised:
        call("raise")
    assert raised.value.index == 2 and raised.value.status in (2, 3)
    assert isinstance(raised.value, ValueError)
    copy = pickle.loads(pickle.dumps(raised.value))  # as it comes back from a worker process
    assert (copy.reason, copy.status, copy.index, str(copy)) == (
        raised.value.reason, raised.value.status, 2, str(raised.value))


@pytest.mark.parametrize("call,words", [
    (lambda: isles_grid.to_grid(50.0, -8.0, grid="itm", datum="grid", errors="raise"),
     "position is beyond ITM's extent (410-800 km E, 500-980 km N)"),
    (lambda: isles_grid.to_grid(50.0, -8.0, grid="ie", datum="grid", errors="raise"),
     "northing is beyond range of grid"),
], ids=["itm", "ie"])
def test_raise_gives_the_words_of_the_grid_asked_for(call, words):
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == "index 0: " + words


def test_raise_names_the_first_failure_whatever_the_threads():
    lat = np.full(400_000, 52.0)
    lat[[123_456, 345_678]] = 89.0
    for threads in (None, 1, 5):
        with pytest.raises(ValueError, match="^index 123456: position is outside OSTN15"):
            isles_grid.to_grid(lat, np.zeros_like(lat), grid="gb", datum="etrs89",
                               errors="raise", threads=threads)
    grid2d = np.reshape(lat[:6], (2, 3)).copy()
    grid2d[1, 1] = 99.0
    with pytest.raises(isles_grid.ConversionError, match=r"^index \(1, 1\): latitude beyond"):
        isles_grid.to_grid(grid2d, np.zeros_like(grid2d), grid="gb", datum="grid",
                           errors="raise")


@pytest.mark.parametrize("grid", ["gb", "EPSG:27700", "epsg:27700", 27700, np.int64(27700)])
def test_a_grid_by_its_id_or_epsg_code(grid):
    assert isles_grid.to_grid(52.6575703, 1.7179215, grid=grid, datum="etrs89") == \
        isles_grid.to_grid(52.6575703, 1.7179215, grid="gb", datum="etrs89")


def test_every_grid_s_epsg_code_names_it():
    for entry in isles_grid._core.grids():
        if entry["epsg"] is not None:
            point = (53.35, -6.26) if entry["family"] == "ie" else (52.65, 1.72)
            assert isles_grid.to_grid(*point, grid=entry["epsg"], datum="etrs89") == \
                isles_grid.to_grid(*point, grid=entry["id"], datum="etrs89")


@pytest.mark.parametrize("function", [isles_grid.to_grid, isles_grid.from_grid])
def test_datum_has_no_default(function):
    with pytest.raises(TypeError, match="datum"):
        function(52.0, 1.0, grid="gb")


@pytest.mark.parametrize("call,error,words", [
    (lambda: isles_grid.to_grid(52, 1, grid="osgb", datum="grid"), ValueError,
     r'^grid must be "gb" \(EPSG:27700\), "ie", "ie-tm75" \(EPSG:29903\) or "itm" '
     r'\(EPSG:2157\), not "osgb"$'),
    (lambda: isles_grid.to_grid(52, 1, grid=29901, datum="grid"), ValueError, "not 29901"),
    (lambda: isles_grid.to_grid(52, 1, grid="EPSG:4326", datum="grid"), ValueError, "grid must"),
    (lambda: isles_grid.to_grid(52, 1, grid=True, datum="grid"), TypeError, "grid must"),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="wgs84"), ValueError,
     r'GPS positions here are ETRS89.*give datum="etrs89"'),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="osgb36"), ValueError, "datum must be"),
    (lambda: isles_grid.from_grid(1, 1, grid="gb", datum="grid", errors="ignore"), ValueError,
     "errors must"),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="grid", threads=0), ValueError,
     "threads must be at least 1"),
    (lambda: isles_grid.parse_position("52 1", threads=-3), ValueError, "threads must"),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="grid", threads=2.0), TypeError,
     "threads must be a whole number"),
    (lambda: isles_grid.to_grid([52, 53], [1], grid="gb", datum="grid"), ValueError,
     "same shape"),
    (lambda: isles_grid.to_reference(1, 1, grid="gb", figures=7), ValueError, "figures must"),
    (lambda: isles_grid.to_reference(1, 1, grid=2157), ValueError, "no lettered squares"),
    (lambda: isles_grid.to_reference(1, 1, grid="itm"), ValueError, "no lettered squares"),
    (lambda: isles_grid.to_reference(1, 1, grid="gb", rule="round"), ValueError, "rule must be"),
    (lambda: isles_grid.to_tetrad(1, 1, grid="itm"), ValueError, "no lettered squares"),
    (lambda: isles_grid.map_sheets(1, 1, series="pathfinder"), ValueError, "series must be"),
], ids=["grid", "epsg-29901", "epsg-unknown", "grid-bool", "wgs84", "datum", "errors",
        "threads", "threads-negative", "threads-float", "shape", "figures", "itm-reference",
        "itm-id-reference", "rule", "itm-tetrad", "series"])
def test_arguments_refused(call, error, words):
    with pytest.raises(error, match=words):
        call()


def test_threads_change_nothing():
    rng = np.random.default_rng(1)
    lat = rng.uniform(49.0, 61.0, 300_000)
    lon = rng.uniform(-9.0, 2.5, 300_000)
    one = isles_grid.to_grid(lat, lon, grid="gb", datum="etrs89", threads=1)
    assert np.isnan(one[0]).any() and not np.isnan(one[0]).all()
    refs = isles_grid.to_reference(*one, grid="gb", threads=1)
    texts = [f"{a:.7f} {b:.7f}" for a, b in zip(lat[:100_000], lon[:100_000])]
    read = isles_grid.parse_position(texts, threads=1)
    for threads in (None, 3, 10**20):
        np.testing.assert_array_equal(
            isles_grid.to_grid(lat, lon, grid="gb", datum="etrs89", threads=threads), one)
        np.testing.assert_array_equal(
            isles_grid.to_reference(*one, grid="gb", threads=threads), refs)
        np.testing.assert_array_equal(
            isles_grid.from_reference(refs, grid="gb", threads=threads),
            isles_grid.from_reference(refs, grid="gb", threads=1))
        np.testing.assert_array_equal(isles_grid.parse_position(texts, threads=threads), read)


def test_threads_change_no_square_or_sheet():
    rng = np.random.default_rng(2)
    easting = rng.uniform(-1e4, 7.1e5, 200_000)
    northing = rng.uniform(-1e4, 1.25e6, 200_000)
    easting[::1000] = np.nan
    for function, options in [(isles_grid.to_quadrant, {"grid": "gb"}),
                              (isles_grid.to_tetrad, {"grid": "ie"}),
                              (isles_grid.map_sheets, {"series": "explorer"}),
                              (isles_grid.to_reference, {"grid": "gb", "figures": 0})]:
        one = function(easting, northing, threads=1, **options)
        assert any(text is None for text in one) and any(text for text in one)
        for threads in (None, 3):
            np.testing.assert_array_equal(function(easting, northing, threads=threads,
                                                   **options), one)
    tetrads = isles_grid.to_tetrad(easting, northing, grid="gb", threads=1)
    read = isles_grid.from_reference(tetrads, grid="gb", centre=True, return_size=True,
                                     threads=1)
    assert np.nanmax(read[2]) == np.nanmin(read[2]) == 2000
    np.testing.assert_array_equal(isles_grid.from_reference(
        tetrads, grid="gb", centre=True, return_size=True, threads=3), read)


def test_squares_read_back_with_their_sizes_fail_as_the_others_do():
    refs = ["SU14Z", "SU14O", None, "SU14SW"]
    e, n, size = isles_grid.from_reference(refs, grid="gb", return_size=True, errors="coerce")
    np.testing.assert_array_equal(size, [2000, np.nan, np.nan, 5000])
    assert np.isnan([e[1], n[1], e[2], n[2]]).all() and (e[3], n[3]) == (410000, 140000)
    with pytest.raises(isles_grid.ConversionError, match=r"^index 1: ") as raised:
        isles_grid.from_reference(refs, grid="gb", return_size=True, errors="raise")
    assert raised.value.index == 1 and raised.value.status == 2
    assert isles_grid.from_reference("SU14SW", grid="gb", centre=True,
                                     return_size=True) == (412500.0, 142500.0, 5000.0)


def test_inputs_of_every_shape_and_kind():
    lat, lon = [52.6575703, 54.0], [1.7179215, -2.0]
    expected = isles_grid.to_grid(np.array(lat), np.array(lon), grid="gb", datum="grid")
    for a, b in [(lat, lon), (np.array(lat)[::-1][::-1], np.array(lon)),
                 (tuple(lat), np.array(lon, dtype=object)),
                 (np.ma.masked_array(lat, [False, False]), lon)]:
        got = isles_grid.to_grid(a, b, grid="gb", datum="grid")
        assert all(type(g) is np.ndarray and g.dtype == np.float64 for g in got)
        np.testing.assert_array_equal(got, expected)
    for scalar in (52.6575703, np.float64(52.6575703), np.array(52.6575703)):
        got = isles_grid.to_grid(scalar, 1.7179215, grid="gb", datum="grid")
        assert type(got[0]) is float and got == (expected[0][0], expected[1][0])
    grid2d = isles_grid.to_grid(np.reshape(lat * 3, (3, 2)), np.reshape(lon * 3, (3, 2)),
                                grid="gb", datum="grid")
    assert grid2d[0].shape == (3, 2)
    assert isles_grid.to_reference(expected[0][0], expected[1][0], grid="gb") == "TG51401317"
    assert isles_grid.to_reference(*expected, grid="gb", rule="nearest")[0] == "TG51411318"
    assert isles_grid.to_reference(651409.9, 313177.3, grid="gb", rule="nearest") == "TG51411318"
    assert isles_grid.to_reference(np.nan, 0, grid="gb") is None
    assert isles_grid.to_reference([], [], grid="gb").shape == (0,)
    assert isles_grid.parse_position(np.array(["52 1", "53 2"]))[0].shape == (2,)
    masked = isles_grid.to_grid(np.ma.masked_array(lat, [False, True]), lon, grid="gb",
                                datum="grid")
    assert masked[0][0] == expected[0][0] and np.isnan(masked[0][1])


@pytest.mark.parametrize("call,words", [
    (lambda: isles_grid.to_grid(["52.0"], ["-1.0"], grid="gb", datum="grid"),
     "lat must be numbers, not strings"),
    (lambda: isles_grid.to_grid(52.0, "1", grid="gb", datum="grid"),
     "lon must be numbers, not strings"),
    (lambda: isles_grid.to_grid((x for x in [52.0]), [1.0], grid="gb", datum="grid"),
     "lat must be numbers, not generator"),
    (lambda: isles_grid.to_grid(np.array(["2024-01-01"], "datetime64[D]"), [1.0], grid="gb",
                                datum="grid"), "not datetimes"),
    (lambda: isles_grid.from_grid([1e5 + 1j], [1e5], grid="gb", datum="grid"),
     "easting must be numbers, not complex numbers"),
    (lambda: isles_grid.from_grid([1e5, "1e5"], [1e5, 1e5], grid="gb", datum="grid"),
     "not strings"),
    (lambda: isles_grid.from_grid(np.array([1e5, 2j], object), [1e5, 1e5], grid="gb",
                                  datum="grid"), "easting must be numbers, not complex"),
    (lambda: isles_grid.to_reference(["1e5"], [1e5], grid="gb"), "not strings"),
    (lambda: isles_grid.from_reference(12345, grid="gb"), "refs must be strings, not int$"),
    (lambda: isles_grid.from_reference(["NN", 3.5], grid="gb"),
     r"refs must be strings, not float \(index 1\)"),
    (lambda: isles_grid.parse_position(x for x in ["52 1"]), "texts must be strings"),
    (lambda: isles_grid.to_tetrad(["1e5"], [1e5], grid="gb"),
     "easting must be numbers, not strings"),
    (lambda: isles_grid.to_quadrant([1e5], (x for x in [1e5]), grid="gb"),
     "northing must be numbers, not generator"),
    (lambda: isles_grid.map_sheets([1e5 + 1j], [1e5], series="explorer"),
     "easting must be numbers, not complex numbers"),
    (lambda: isles_grid.from_reference(12345, grid="gb", return_size=True),
     "refs must be strings, not int$"),
    (lambda: isles_grid.from_reference(["SU14Z", 2], grid="gb", centre=True, return_size=True),
     r"refs must be strings, not int \(index 1\)"),
    (lambda: isles_grid.from_reference("SU14Z", grid="gb", centre="yes"), "incompatible"),
], ids=["strings", "string", "generator", "datetimes", "complex", "list-with-text",
        "objects", "reference-numbers", "reference-int", "reference-float", "text-generator",
        "tetrad-strings", "quadrant-generator", "sheets-complex", "sized-int", "sized-item",
        "centre-text"])
def test_what_is_no_number_or_text_is_a_type_error(call, words):
    with pytest.raises(TypeError, match=words):
        call()


def test_the_package_s_surface():
    public = {name for name in dir(isles_grid) if not name.startswith("_")}
    assert public == set(isles_grid.__all__) - {"__version__"}
    assert isles_grid.__version__.count(".") == 2
    for name in ("to_grid", "from_grid", "to_reference", "to_quadrant", "to_tetrad",
                 "map_sheets", "from_reference", "parse_position"):
        doc = getattr(isles_grid, name).__doc__
        assert doc and ("degrees" in doc or "metres" in doc), name
    assert isles_grid.ConversionError.__module__ == "isles_grid"
    # The module's help gives every grid of the table, by id and EPSG code.
    for entry in isles_grid._core.grids():
        code = f"EPSG:{entry['epsg']}" if entry["epsg"] else "no EPSG code"
        assert f"``\"{entry['id']}\"`` ({code}): {entry['name']}" in isles_grid.__doc__


def test_the_stubs_give_every_function_its_signature():
    import ast
    import inspect
    import pathlib

    stub = ast.parse(pathlib.Path(isles_grid.__file__).with_suffix(".pyi").read_text())
    stubbed = {}
    for node in stub.body:
        if isinstance(node, ast.FunctionDef):
            args = node.args
            stubbed[node.name] = ([a.arg for a in args.args], [a.arg for a in args.kwonlyargs])
    functions = [name for name in isles_grid.__all__
                 if inspect.isfunction(getattr(isles_grid, name))]
    assert len(functions) == 9
    for name in functions:
        parameters = inspect.signature(getattr(isles_grid, name)).parameters.values()
        positional = [p.name for p in parameters if p.kind == p.POSITIONAL_OR_KEYWORD]
        keywords = [p.name for p in parameters if p.kind == p.KEYWORD_ONLY]
        assert stubbed[name] == (positional, keywords), name
