# SPDX-License-Identifier: MIT
"""The module in Dask's worker processes: the README's two lines on a LocalCluster."""
import numpy as np
import pandas as pd
import pytest

import isles_grid

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def to_grid_columns(part):
    """A partition's easting and northing, as the README converts them."""
    e, n = isles_grid.to_grid(part.lat, part.lon, grid="gb", datum="etrs89")
    return part.assign(easting=e, northing=n)


def test_map_partitions_on_worker_processes_matches_the_direct_call():
    rng = np.random.default_rng(7)
    frame = pd.DataFrame({"lat": rng.uniform(49.5, 61.0, 200_000),
                          "lon": rng.uniform(-8.5, 2.0, 200_000)})
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        df = dd.from_pandas(frame, npartitions=8)
        meta = frame.head(0).assign(easting=0.0, northing=0.0)
        out = df.map_partitions(to_grid_columns, meta=meta).compute()
        pids = client.run(lambda: __import__("os").getpid())
    assert len(pids) == 2 and __import__("os").getpid() not in pids.values()
    easting, northing = isles_grid.to_grid(frame.lat, frame.lon, grid="gb", datum="etrs89")
    np.testing.assert_array_equal(out.easting.to_numpy(), easting)
    np.testing.assert_array_equal(out.northing.to_numpy(), northing)
