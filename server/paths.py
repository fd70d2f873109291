"""Where the server finds what ships beside it: the project's data folder,
whose tables and stage layouts the client reads too (tables.py reads them)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.normpath(os.path.join(HERE, "..", "data"))
