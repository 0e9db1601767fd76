# SPDX-License-Identifier: MIT
"""What the functions take and give back: numbers and texts from any array-like, results
shaped as the input came (a float, an array of its shape, a pandas Series with its
index), and a failure raised under the name of its place."""
import numbers
import sys

import numpy as np

# numpy's kinds of dtype that hold numbers, and the words for those that do not.
_NUMBER_KINDS = "fiub"
_NOT_NUMBERS = {"U": "strings", "S": "bytes", "M": "datetimes", "m": "timedeltas",
                "c": "complex numbers", "V": "raw records"}


class ConversionError(ValueError):
    """A point that could not be converted, raised with ``errors="raise"``.

    ``reason`` is batch mode's words for it and ``status`` batch mode's status (2: the
    input is refused, 3: it has no result); ``index`` is where it is: its label in a
    pandas Series, its index in an array (a tuple beyond one dimension; 0 for a scalar).
    """

    def __init__(self, reason, status, index=None):
        super().__init__(reason if index is None else f"index {index!r}: {reason}")
        self.reason = reason
        self.status = status
        self.index = index

    def __reduce__(self):  # so that it crosses to and from worker processes whole
        return type(self), (self.reason, self.status, self.index)


def _pandas():
    """pandas if it is imported: no pandas object can exist before, so none is imported."""
    return sys.modules.get("pandas")


def _is_series(value):
    pd = _pandas()
    return pd is not None and isinstance(value, pd.Series)


def _missing(item):
    pd = _pandas()
    return item is None or (pd is not None and item is pd.NA)


def _is_real(item):
    """A number with no imaginary part: int, float, Decimal, Fraction, numpy's."""
    return isinstance(item, numbers.Number) and (isinstance(item, numbers.Real)
                                                 or not isinstance(item, numbers.Complex))


def _object_floats(array, name):
    floats = np.empty(array.shape, np.float64)
    flat = floats.reshape(-1)
    for i, item in enumerate(array.flat):
        if _missing(item):
            flat[i] = np.nan
        elif _is_real(item):
            flat[i] = float(item)
        else:
            raise TypeError(f"{name} must be numbers, not {type(item).__name__}")
    return floats


def _pandas_values(values):
    """A Series' or Index's values for numpy; a nullable dtype's NA as NaN."""
    pd = _pandas()
    if isinstance(values.dtype, pd.api.extensions.ExtensionDtype) and \
            values.dtype.kind in _NUMBER_KINDS:
        return values.to_numpy(dtype=np.float64, na_value=np.nan)
    return values.to_numpy()


def floats(values, name):
    """``values`` as float64 numbers (an array, or a 0-dimensional one for a scalar), missing
    values and masked entries NaN; TypeError for what are no numbers."""
    if type(values) is float:
        return values
    pd = _pandas()
    if pd is not None and isinstance(values, (pd.Series, pd.Index)):
        values = _pandas_values(values)
    elif isinstance(values, np.ma.MaskedArray):
        return np.where(np.ma.getmaskarray(values), np.nan, floats(np.ma.getdata(values), name))
    array = np.asarray(values)
    kind = array.dtype.kind
    if kind in _NUMBER_KINDS:
        return array.astype(np.float64, copy=False)
    if kind == "O":
        return _object_floats(array, name)
    raise TypeError(f"{name} must be numbers, not {_NOT_NUMBERS.get(kind, array.dtype)}")


def index_of(first, second, names):
    """The index of the Series among two inputs, or None; ValueError for two that differ."""
    one = first.index if _is_series(first) else None
    other = second.index if _is_series(second) else None
    if one is not None and other is not None and not one.equals(other):
        raise ValueError(f"{names[0]} and {names[1]} must have the same index")
    return one if one is not None else other


def texts(values):
    """Texts for the compiled core, and the index of a Series (else None): a Series' missing
    values (None, NaN, pandas' NA) as None."""
    if _is_series(values):
        return values.to_numpy(dtype=object, na_value=None), values.index
    return values, None


def shaped(values, index, name):
    """Results as the input came: a Series with its index and ``name``, else as they are."""
    if index is None:
        return values
    return _pandas().Series(values, index=index, name=name)


def raise_failure(failure, index, name):
    """Raises a call's failure, (place, status, reason), at its label in ``index``: a
    ConversionError, or a TypeError where status is None (an item of ``name`` that is no
    text, reason its type)."""
    place, status, reason = failure
    if index is not None:
        place = index[place]
        place = place.item() if isinstance(place, np.generic) else place
    if status is None:
        where = "" if place is None else f" (index {place!r})"
        raise TypeError(f"{name} must be strings, not {reason}{where}")
    raise ConversionError(reason, status, place) from None
