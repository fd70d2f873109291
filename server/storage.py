"""The world kept in SQLite: every part of the server's state as rows of a
few tables, written after each request in one transaction before the answer
goes out, so that a kill at any moment loses at most the request being
answered. The state itself lives in the server's objects; each part of it
(`rows()` / `restore(tables)`) says what its rows are, and a commit writes
only the rows that changed since the last one.

Without a file the database is in memory: a fresh world for every start."""

import json
import sqlite3

SCHEMA_VERSION = 2

# What a world of an older schema needs to read as this one, by its version.
# Tables it lacks are made at every opening, so a version that only adds
# tables needs no statement.
MIGRATIONS = {
    1: (),  # 2 adds "answers"
}

# table -> (key columns, value columns)
TABLES = {
    "world": (("key",), ("value",)),
    "accounts": (("uid",), ("upid", "upuid", "uname", "gems", "msgnums", "sid", "handle", "fields")),
    "buildings": (("uid", "slot"), ("bid", "x", "y", "fields")),
    "housings": (("uid", "slot"), ("soldiers",)),
    "battle_logs": (("logid",), ("attacker", "defender", "star", "battletime", "isattack", "clientver",
                                 "gold", "oil", "cup", "result", "detail")),
    "stage_stars": (("uid", "stage"), ("stars",)),
    "records": (("part", "uid"), ("body",)),
    "answers": (("uid", "slot"), ("seq", "msgnums", "fingerprint", "answer")),
}


def _create_statements():
    for table, (keys, values) in TABLES.items():
        columns = ", ".join(keys + values)
        yield "CREATE TABLE IF NOT EXISTS %s (%s, PRIMARY KEY (%s)) WITHOUT ROWID" % (table, columns, ", ".join(keys))


def to_json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), sort_keys=True)


class WorldFileError(Exception):
    pass


class Storage:
    def __init__(self, path=":memory:"):
        self.path = path
        try:
            self._db = sqlite3.connect(path, isolation_level=None, check_same_thread=False)
            self._db.execute("PRAGMA synchronous = FULL")
            if path != ":memory:":
                self._db.execute("PRAGMA journal_mode = WAL")
            self._check_version()
        except sqlite3.DatabaseError as error:
            raise WorldFileError("%s is not a world file (%s)" % (path, error)) from None
        self._written = self.load()

    def _check_version(self):
        db = self._db
        db.execute("BEGIN IMMEDIATE")
        try:
            for statement in _create_statements():
                db.execute(statement)
            row = db.execute("SELECT value FROM world WHERE key = 'schema'").fetchone()
            if row is not None and row[0] != str(SCHEMA_VERSION):
                self._migrate(row[0])
            db.execute("INSERT OR REPLACE INTO world (key, value) VALUES ('schema', ?)", (str(SCHEMA_VERSION),))
            db.execute("COMMIT")
        except BaseException:
            db.execute("ROLLBACK")
            raise

    def _migrate(self, version):
        """Brings a world of an older schema up to this one, inside the opening's
        transaction: a failure leaves the file as it was."""
        steps = [MIGRATIONS.get(old) for old in range(int(version), SCHEMA_VERSION)] if version.isdigit() else [None]
        if not steps or None in steps:
            raise WorldFileError("%s is a world of schema %s; this server reads %d" % (self.path, version,
                                                                                       SCHEMA_VERSION))
        for statements in steps:
            for statement in statements:
                self._db.execute(statement)

    def load(self):
        """Every row: table -> {key tuple: value tuple}."""
        tables = {}
        for table, (keys, values) in TABLES.items():
            rows = self._db.execute("SELECT %s FROM %s" % (", ".join(keys + values), table)).fetchall()
            tables[table] = {tuple(row[:len(keys)]): tuple(row[len(keys):]) for row in rows}
        return tables

    def commit(self, tables):
        """Writes what differs from the last commit, in one transaction."""
        db = self._db
        tables = dict(tables)
        tables["world"] = dict(tables.get("world", {}))
        tables["world"][("schema",)] = (str(SCHEMA_VERSION),)
        changes = []
        for table, (keys, values) in TABLES.items():
            now, before = tables.get(table, {}), self._written.get(table, {})
            gone = [key for key in before if key not in now]
            changed = [key + now[key] for key in now if before.get(key) != now[key]]
            if gone or changed:
                changes.append((table, keys, values, gone, changed))
        if not changes:
            return
        db.execute("BEGIN IMMEDIATE")
        try:
            for table, keys, values, gone, changed in changes:
                if gone:
                    where = " AND ".join("%s = ?" % key for key in keys)
                    db.executemany("DELETE FROM %s WHERE %s" % (table, where), gone)
                if changed:
                    marks = ", ".join("?" * (len(keys) + len(values)))
                    db.executemany("INSERT OR REPLACE INTO %s (%s) VALUES (%s)"
                                   % (table, ", ".join(keys + values), marks), changed)
            db.execute("COMMIT")
        except BaseException:
            db.execute("ROLLBACK")
            raise
        self._written = {table: dict(tables.get(table, {})) for table in TABLES}

    def integrity(self):
        return self._db.execute("PRAGMA integrity_check").fetchone()[0]

    def close(self):
        """Ends the world with everything in the file itself, so that a copy
        of the file without its -wal is whole."""
        if self._db is None:
            return
        if self.path != ":memory:":
            self._db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        self._db.close()
        self._db = None
