"""Where the server finds what ships beside it: the project's data folder,
whose tables and stage layouts the client reads too."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.normpath(os.path.join(HERE, "..", "data"))
TABLES_DIR = os.path.join(DATA_DIR, "tables")


def table(name):
    """The path of one shipped table (`build.csv`, ...)."""
    return os.path.join(TABLES_DIR, name)
