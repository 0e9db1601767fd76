# SPDX-License-Identifier: MIT
from typing import Literal, Optional, Sequence, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

Grid = Literal["gb", "ie", "ie-tm75", "itm"]
LetteredGrid = Literal["gb", "ie", "ie-tm75"]
Datum = Literal["etrs89", "grid"]
Errors = Literal["nan", "raise"]
Figures = Literal[0, 2, 4, 6, 8, 10]
Rule = Literal["holding", "nearest"]
Series = Literal["landranger", "explorer"]
Floats = npt.NDArray[np.float64]
Texts = Union[Sequence[Union[str, bytes]], npt.ArrayLike]

__version__: str

@overload
def to_grid(lat: float, lon: float, *, grid: Grid, datum: Datum, errors: Errors = ...,
            threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def to_grid(lat: npt.ArrayLike, lon: npt.ArrayLike, *, grid: Grid, datum: Datum,
            errors: Errors = ..., threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
@overload
def from_grid(easting: float, northing: float, *, grid: Grid, datum: Datum,
              errors: Errors = ..., threads: Optional[int] = ...) -> Tuple[float, float]: ...
@overload
def from_grid(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: Grid, datum: Datum,
              errors: Errors = ..., threads: Optional[int] = ...) -> Tuple[Floats, Floats]: ...
@overload
def to_reference(easting: float, northing: float, *, grid: LetteredGrid,
                 figures: Figures = ..., rule: Rule = ...,
                 threads: Optional[int] = ...) -> str: ...
@overload
def to_reference(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: LetteredGrid,
                 figures: Figures = ..., rule: Rule = ...,
                 threads: Optional[int] = ...) -> npt.NDArray[np.str_]: ...
@overload
def to_quadrant(easting: float, northing: float, *, grid: LetteredGrid,
                threads: Optional[int] = ...) -> str: ...
@overload
def to_quadrant(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: LetteredGrid,
                threads: Optional[int] = ...) -> npt.NDArray[np.str_]: ...
@overload
def to_tetrad(easting: float, northing: float, *, grid: LetteredGrid,
              threads: Optional[int] = ...) -> str: ...
@overload
def to_tetrad(easting: npt.ArrayLike, northing: npt.ArrayLike, *, grid: LetteredGrid,
              threads: Optional[int] = ...) -> npt.NDArray[np.str_]: ...
@overload
def map_sheets(easting: float, northing: float, *, series: Series,
               threads: Optional[int] = ...) -> str: ...
@overload
def map_sheets(easting: npt.ArrayLike, northing: npt.ArrayLike, *, series: Series,
               threads: Optional[int] = ...) -> npt.NDArray[np.str_]: ...
@overload
def from_reference(refs: Union[str, bytes], *, grid: Grid, errors: Errors = ...,
                   centre: bool = ..., return_size: Literal[False] = ...) -> Tuple[float, float]: ...
@overload
def from_reference(refs: Union[str, bytes], *, grid: Grid, errors: Errors = ...,
                   centre: bool = ...,
                   return_size: Literal[True]) -> Tuple[float, float, float]: ...
@overload
def from_reference(refs: Texts, *, grid: Grid, errors: Errors = ..., centre: bool = ...,
                   return_size: Literal[False] = ...) -> Tuple[Floats, Floats]: ...
@overload
def from_reference(refs: Texts, *, grid: Grid, errors: Errors = ..., centre: bool = ...,
                   return_size: Literal[True]) -> Tuple[Floats, Floats, Floats]: ...
@overload
def parse_position(texts: Union[str, bytes], *, errors: Errors = ...) -> Tuple[float, float]: ...
@overload
def parse_position(texts: Texts, *, errors: Errors = ...) -> Tuple[Floats, Floats]: ...
