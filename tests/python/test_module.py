# SPDX-License-Identifier: MIT
"""The module against the programs' batch mode, and its argument rules."""
import numpy as np
import pandas as pd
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
                assert fields[0][i] == ""  # batch mode drops the line's easting and northing too
            else:
                assert np.isnan(easting[i]) and np.isnan(northing[i]), (lines[i], row)
            continue
        converted += 1
        assert [f"{easting[i]:.3f}", f"{northing[i]:.3f}"] == row[:2], lines[i]
        assert [field[i] for field in fields] == row[2:], lines[i]
    assert converted > POINTS // 2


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


# References in every form, and text that is none, read as batch mode reads them.
REFERENCE_TEXTS = {
    "gb": ["TG 51411318", "tg51411318", "NN 166 712", "SV", "HP 9999 9999", "NN1",
           "QQ 123 456", "216600 771200", "216600,771200", "5.1e5 3e5", "TG 5141 131",
           "  NN 16 71  ", "N N 1 1", "TG51411318X", "1e9 0"],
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
        if row[0] == "error" and row[1] == "2":
            assert np.isnan(easting[i]), texts[i]
        elif row[0] == "error":
            assert np.isnan(lat[i]), texts[i]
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
    # Batch mode passes an empty line through; here it is text that names nothing.
    assert np.isnan(isles_grid.from_reference("", grid="gb")).all()
    assert np.isnan(isles_grid.parse_position(" ")).all()


POSITION_TEXTS = ["56.7969 -5.0036", "56.7969,-5.0036", "56.7969N 5.0036W", "N 56.7969 W 5.0036",
                  "56°47′48.8″N 5°0′13″W", "56d47'48.8\"N 5d0'13\"W", "N57 04.567 W003 38.123",
                  "51 30 26 N 0 7 39 W", "-0 7 39 51 30 26", "5.0036W 56.7969N", "56.7969 -5.0036\r",
                  "95 0", "56N 57N", "56.7969", "56°47′60″N 5°W", "nan nan", "56 47 4 3"]


def test_positions_from_text_agree_with_batch_mode(batch):
    # geoalbion reads the sign typed, as parse_position does; its grid takes every position
    # that is read, so a refusal is the text's.
    rows = batch("geoalbion", ["--grid-datum"], POSITION_TEXTS)
    lat, lon = isles_grid.parse_position(POSITION_TEXTS)
    easting, northing = isles_grid.to_grid(lat, lon, grid="gb", datum="grid")
    for i, row in enumerate(rows):
        if row[0] == "error":
            assert row[1] != "2" or np.isnan(lat[i]), POSITION_TEXTS[i]
        else:
            assert [f"{easting[i]:.3f}", f"{northing[i]:.3f}"] == row[:2], POSITION_TEXTS[i]
    assert isles_grid.parse_position("51 30 26 N 0 7 39 W") == pytest.approx(
        (51 + 30 / 60 + 26 / 3600, -(7 / 60 + 39 / 3600)), abs=1e-12)
    # To the last bit, as the programs sum the parts: the seconds into the minutes first,
    # then the minutes into the degrees (summed as 4/60 + 37.6/3600, 57.077111111111115).
    assert isles_grid.parse_position("57 4 37.6 N 3 0 0 W") == (57 + (4 + 37.6 / 60) / 60, -3.0)


@pytest.mark.parametrize("call", [
    lambda errors: isles_grid.to_grid([52, 52, 99], [1, 1, 1], grid="gb", datum="etrs89",
                                      errors=errors),
    lambda errors: isles_grid.from_grid([1e5, 1e5, 9e6], [1e5, 1e5, 1e5], grid="ie",
                                        datum="grid", errors=errors),
    lambda errors: isles_grid.from_reference(["NN", "SV", "QQ"], grid="gb", errors=errors),
    lambda errors: isles_grid.parse_position(["52 1", "52 1", "52"], errors=errors),
], ids=["to_grid", "from_grid", "from_reference", "parse_position"])
def test_errors_nan_or_raise_name_the_index(call):
    first, second = call("nan")
    assert not np.isnan(first[:2]).any() and np.isnan(first[2]) and np.isnan(second[2])
    with pytest.raises(ValueError, match=r"^index 2: \w"):
        call("raise")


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


def test_an_item_that_is_not_text_is_refused():
    easting, _ = isles_grid.from_reference(pd.Series(["NN", None, 3.5]), grid="gb")
    assert np.isnan(easting[1:]).all()
    with pytest.raises(ValueError, match="^index 1: not a string"):
        isles_grid.parse_position(["52 1", None], errors="raise")


@pytest.mark.parametrize("function", [isles_grid.to_grid, isles_grid.from_grid])
def test_datum_has_no_default(function):
    with pytest.raises(TypeError, match="datum"):
        function(52.0, 1.0, grid="gb")


@pytest.mark.parametrize("call,words", [
    (lambda: isles_grid.to_grid(52, 1, grid="osgb", datum="grid"), "grid must be"),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="wgs84"), "datum must be"),
    (lambda: isles_grid.from_grid(1, 1, grid="gb", datum="grid", errors="ignore"), "errors must"),
    (lambda: isles_grid.to_grid(52, 1, grid="gb", datum="grid", threads=0), "threads must"),
    (lambda: isles_grid.to_grid([52, 53], [1], grid="gb", datum="grid"), "same shape"),
    (lambda: isles_grid.to_reference(1, 1, grid="gb", figures=7), "figures must"),
    (lambda: isles_grid.to_reference(1, 1, grid="itm"), "no lettered squares"),
    (lambda: isles_grid.to_reference(1, 1, grid="gb", rule="round"), "rule must be"),
    (lambda: isles_grid.to_tetrad(1, 1, grid="itm"), "no lettered squares"),
    (lambda: isles_grid.map_sheets(1, 1, series="pathfinder"), "series must be"),
], ids=["grid", "datum", "errors", "threads", "shape", "figures", "itm-reference", "rule",
        "itm-tetrad", "series"])
def test_arguments_refused(call, words):
    with pytest.raises(ValueError, match=words):
        call()


def test_threads_change_nothing():
    rng = np.random.default_rng(1)
    lat = rng.uniform(49.0, 61.0, 300_000)
    lon = rng.uniform(-9.0, 2.5, 300_000)
    one = isles_grid.to_grid(lat, lon, grid="gb", datum="etrs89", threads=1)
    assert np.isnan(one[0]).any() and not np.isnan(one[0]).all()
    for threads in (None, 3, 64):
        for ours, theirs in zip(isles_grid.to_grid(lat, lon, grid="gb", datum="etrs89",
                                                   threads=threads), one):
            np.testing.assert_array_equal(ours, theirs)
        np.testing.assert_array_equal(
            isles_grid.to_reference(*one, grid="gb", threads=threads),
            isles_grid.to_reference(*one, grid="gb", threads=1))
        back = isles_grid.from_grid(*one, grid="gb", datum="etrs89", threads=threads)
        np.testing.assert_array_equal(back, isles_grid.from_grid(*one, grid="gb", datum="etrs89",
                                                                 threads=1))


def test_inputs_of_every_shape_and_kind():
    lat, lon = [52.6575703, 54.0], [1.7179215, -2.0]
    expected = isles_grid.to_grid(np.array(lat), np.array(lon), grid="gb", datum="grid")
    for a, b in [(lat, lon), (pd.Series(lat), pd.Series(lon)),
                 (np.array(lat)[::-1][::-1], np.array(lon))]:
        got = isles_grid.to_grid(a, b, grid="gb", datum="grid")
        assert all(g.dtype == np.float64 for g in got)
        np.testing.assert_array_equal(got, expected)
    scalar = isles_grid.to_grid(52.6575703, 1.7179215, grid="gb", datum="grid")
    assert type(scalar[0]) is float and scalar == (expected[0][0], expected[1][0])
    grid2d = isles_grid.to_grid(np.reshape(lat * 3, (3, 2)), np.reshape(lon * 3, (3, 2)),
                                grid="gb", datum="grid")
    assert grid2d[0].shape == (3, 2)
    assert isles_grid.to_reference(*scalar, grid="gb") == "TG51401317"
    assert isles_grid.to_reference([], [], grid="gb").shape == (0,)
    assert isles_grid.parse_position(np.array(["52 1", "53 2"])).__len__() == 2


def test_a_python_shaped_surface():
    assert isles_grid.__version__.count(".") == 2
    for name in isles_grid.__all__[:-1]:
        doc = getattr(isles_grid, name).__doc__
        assert doc and ("degrees" in doc or "metres" in doc), name
    assert "etrs89" in isles_grid.to_grid.__doc__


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
    for name in isles_grid.__all__:
        if name == "__version__":
            continue
        parameters = inspect.signature(getattr(isles_grid, name)).parameters.values()
        positional = [p.name for p in parameters if p.kind == p.POSITIONAL_OR_KEYWORD]
        keywords = [p.name for p in parameters if p.kind == p.KEYWORD_ONLY]
        assert stubbed[name] == (positional, keywords), name
