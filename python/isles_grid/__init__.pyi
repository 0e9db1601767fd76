# SPDX-License-Identifier: MIT
from typing import Any, Literal, Optional, Sequence, Tuple, TypeVar, Union, overload

import numpy as np
import numpy.typing as npt

# A grid's id ("gb", "ie", "ie-tm75", "itm") or EPSG code (27700, "EPSG:27700"); the datum
# ("etrs89", "grid"), errors ("nan", "coerce", "raise"), a reference's rule ("holding",
# "nearest") and a series of sheets ("landranger", "explorer") are str, so that a variable
# holding one passes.
Grid = Union[str, int]
Scalar = Union[float, np.floating[Any], np.integer[Any]]
Floats = npt.NDArray[np.float64]
Texts = Union[Sequence[Optional[Union[str, bytes]]], npt.ArrayLike]
Geo = TypeVar("Geo")

# Each function's scalar overload comes first, and mypy calls its overlap with the array
# overload, which takes scalars too, unsafe: hence the type: ignore[misc] on each.

__version__: str

class ConversionError(ValueError):
    reason: str
    status: int
    index: Any
    def __init__(self, reason: str, status: int, index: Any = ...) -> None: ...

@overload
def to_grid(lat: Scalar, lon: Scalar, *, grid: Grid, datum: str,  # type: ignore[misc]
            errors: str = ..., threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def to_grid(lat: npt.ArrayLike, lon: npt.ArrayLike, *, grid: Grid, datum: str,
            errors: str = ..., threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
@overload
def from_grid(easting: Scalar, northing: Scalar, *, grid: Grid, datum: str,  # type: ignore[misc]
              errors: str = ..., threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def from_grid(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: Grid, datum: str,
              errors: str = ..., threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
@overload
def to_reference(easting: Scalar, northing: Scalar, *, grid: Grid,  # type: ignore[misc]
                 figures: int = ..., rule: str = ...,
                 threads: Optional[int] = ...) -> Optional[str]: ...
@overload
def to_reference(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: Grid,
                 figures: int = ..., rule: str = ...,
                 threads: Optional[int] = ...) -> npt.NDArray[np.object_]: ...
@overload
def to_quadrant(easting: Scalar, northing: Scalar, *, grid: Grid,  # type: ignore[misc]
                threads: Optional[int] = ...) -> Optional[str]: ...
@overload
def to_quadrant(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: Grid,
                threads: Optional[int] = ...) -> npt.NDArray[np.object_]: ...
@overload
def to_tetrad(easting: Scalar, northing: Scalar, *, grid: Grid,  # type: ignore[misc]
              threads: Optional[int] = ...) -> Optional[str]: ...
@overload
def to_tetrad(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: Grid,
              threads: Optional[int] = ...) -> npt.NDArray[np.object_]: ...
@overload
def map_sheets(easting: Scalar, northing: Scalar, *, series: str,  # type: ignore[misc]
               threads: Optional[int] = ...) -> Optional[str]: ...
@overload
def map_sheets(easting: npt.ArrayLike, northing: npt.ArrayLike, *, series: str,
               threads: Optional[int] = ...) -> npt.NDArray[np.object_]: ...
@overload
def from_reference(refs: Union[str, bytes], *, grid: Grid, errors: str = ...,  # type: ignore[misc]
                   centre: bool = ..., return_size: Literal[False] = ...,
                   threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def from_reference(refs: Union[str, bytes], *, grid: Grid,  # type: ignore[misc]
                   errors: str = ..., centre: bool = ..., return_size: Literal[True],
                   threads: Optional[int] = ...) -> Tuple[float, float, float]: ...
@overload
def from_reference(refs: Texts, *, grid: Grid, errors: str = ..., centre: bool = ...,
                   return_size: Literal[False] = ...,
                   threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
@overload
def from_reference(refs: Texts, *, grid: Grid, errors: str = ..., centre: bool = ...,
                   return_size: Literal[True],
                   threads: Optional[int] = ...) -> Tuple[Floats, Floats, Floats]: ...
@overload
def from_reference(refs: Texts, *, grid: Grid, errors: str = ..., centre: bool = ...,
                   return_size: bool = ..., threads: Optional[int] = ...) -> Tuple[Any, ...]: ...
@overload
def parse_position(texts: Union[str, bytes], *, errors: str = ...,  # type: ignore[misc]
                   threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def parse_position(texts: Texts, *, errors: str = ...,
                   threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
def to_crs(data: Geo, crs: Any, *, errors: str = ...) -> Geo: ...
