# Each line below must be flagged by mypy (the test counts the lines flagged).
import numpy as np
import tolvanex as tv

tv.mean("1234")  # a str for a number list
tv.mean(values=[1.0])  # keyword argument
tv.vrange(1.0, 2, 3)  # a float for an int
tv.vrange(0, 2, np.float64(1.0))  # a numpy float for an int
tv.tokenize([1.0])  # a list for a text
n: str = tv.max([1.0])  # an int is not a str
tv.euclidean([1.0])  # one argument too few
tv.mean(["1", "2"])  # a list of str for a number list
tv.mean(values=np.array([1.0]))  # keyword argument, with an array
tv.mean({1.0: 2.0})  # a dict is no number list
