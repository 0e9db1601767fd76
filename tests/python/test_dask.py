# SPDX-License-Identifier: MIT
"""The module in Dask's worker processes: the README's two lines on a LocalCluster."""
import numpy as np
import pandas as pd
import pytest

import isles_grid

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def test_map_partitions_on_worker_processes_matches_the_direct_call():
    rng = np.random.default_rng(7)
    frame = pd.DataFrame({"lat": rng.uniform(49.5, 61.0, 200_000),
                          "lon": rng.uniform(-8.5, 2.0, 200_000)})
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        df = dd.from_pandas(frame, npartitions=8)
        ig = isles_grid
        # The README's two lines.
        grid = lambda p: p.assign(**dict(zip(["easting", "northing"], ig.to_grid(p.lat, p.lon, grid="gb", datum="etrs89", threads=1))))  # noqa: E731,E501
        df = df.map_partitions(grid, meta={**df.dtypes, "easting": "f8", "northing": "f8"})
        out = df.compute()
        pids = client.run(lambda: __import__("os").getpid())
    assert len(pids) == 2 and __import__("os").getpid() not in pids.values()
    easting, northing = isles_grid.to_grid(frame.lat, frame.lon, grid="gb", datum="etrs89")
    np.testing.assert_array_equal(out.easting.to_numpy(), easting)
    np.testing.assert_array_equal(out.northing.to_numpy(), northing)
