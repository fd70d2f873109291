"""The shipped tables as the server reads them: the files of the data folder
that the client reads too (`tables/*.csv`, the stage layouts), read by the
client's rules, so that a price or a need both sides use comes from one
place.

The client's rules: rows end with LF or CR LF, cells are split at "," with
no quoting, the first row names the columns, a number is a decimal integer
(leading blanks, an optional sign) within 32 bits and an empty cell is 0, a
row without a key is passed over and a repeated key keeps its first row.
Where the client would read a fault as 0 with a warning (a column missing,
a cell that is not a number, a short row, a last line without its end, which
it drops), the server refuses the table: `check()` at the start reads every
table the server uses and the start ends naming the file, the line and the
column."""

import os
import re

import paths

INT_MIN, INT_MAX = -2**31, 2**31 - 1
_NUMBER = re.compile(r"[ \t\n\v\f\r]*[+-]?[0-9]+\Z")


class TableError(Exception):
    """A table the server needs is missing or malformed."""


_folder = paths.DATA_DIR
_figures = []  # (memo, figures) of every derived figure set


def use(folder=None):
    """Reads from this data folder from now on (None: the shipped one)."""
    global _folder
    _folder = os.path.abspath(folder) if folder else paths.DATA_DIR
    for memo, _ in _figures:
        memo.clear()


def path(*parts):
    """A file of the data folder the server reads."""
    return os.path.join(_folder, *parts)


def derived(function):
    """A figure set the server computes from tables, computed once (or again
    after `use`); `check` computes every one."""
    memo = {}

    def figures():
        if "value" not in memo:
            memo["value"] = function()
        return memo["value"]

    figures.__doc__ = function.__doc__
    _figures.append((memo, figures))
    return figures


def check():
    """Reads every table the server uses; raises TableError for the first
    that is missing or malformed."""
    for _, figures in _figures:
        figures()


def _number(cell, where):
    if cell == "":
        return 0
    if not _NUMBER.match(cell):
        raise TableError("%s is not a number: %r" % (where, cell))
    value = int(cell)
    if not INT_MIN <= value <= INT_MAX:
        raise TableError("%s does not fit in 32 bits: %s" % (where, cell))
    return value


def _lines(name):
    """The table's rows as lists of cells, and the file's name as messages
    give it."""
    shown = path("tables", name)
    try:
        with open(shown, "rb") as table:
            data = table.read()
    except OSError as failure:
        raise TableError("%s: cannot be read (%s)" % (shown, failure.strerror or failure))
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as failure:
        raise TableError("%s: not UTF-8 text (byte %d)" % (shown, failure.start))
    lines = text.split("\n")
    if lines[-1] != "":
        raise TableError("%s: its last line has no line end (the client reads no row from it)" % shown)
    return shown, [line[:-1] if line.endswith("\r") else line for line in lines[:-1]]


def read(name, key, numbers=(), texts=()):
    """The rows of tables/NAME in file order, each a dict of the key and the
    columns asked for (numbers as int, texts as str): the rows whose key
    cell is empty are passed over, a repeated key keeps its first row."""
    shown, lines = _lines(name)
    if not lines:
        raise TableError("%s: empty, no header row" % shown)
    header = lines[0].split(",")
    columns = {}
    for index, column in enumerate(header):
        columns.setdefault(column, index)
    for column in (key,) + tuple(numbers) + tuple(texts):
        if column not in columns:
            raise TableError('%s: no column "%s"' % (shown, column))
    rows, seen = [], set()
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split(",")
        if len(cells) > len(header):
            raise TableError("%s: line %d has %d cells, the header %d" % (shown, number, len(cells), len(header)))

        def cell(column):
            index = columns[column]
            if index >= len(cells):
                raise TableError('%s: line %d has no cell "%s"' % (shown, number, column))
            return cells[index]

        if columns[key] >= len(cells) or cells[columns[key]] == "":
            continue
        where = '%s: line %d, "%s"' % (shown, number, key)
        row = {key: _number(cell(key), where)}
        if row[key] in seen:
            continue
        seen.add(row[key])
        for column in numbers:
            row[column] = _number(cell(column), '%s: line %d, "%s"' % (shown, number, column))
        for column in texts:
            row[column] = cell(column)
        rows.append(row)
    return rows
