"""One server per world file, and the players who keep it running.

The server holds an exclusive lock on FILE.lock for its whole life and
writes its process id and port into it, so that a second player finds it.
The lock is the operating system's (flock): it dies with its process, so a
kill leaves no stale lock, but it may leave stale words in the file; they
are believed only while the lock is held and the process they name lives.

Every player on the world (scripts/play) holds a shared lock on
FILE.players while it plays; a server whose starter has gone ends only once
it can take that lock exclusively, when the last player has left."""

import errno
import fcntl
import os
import time

# Exit code of a server refused because another one serves its world.
SERVED = 3


def lock_path(world):
    return os.path.realpath(world) + ".lock"


def players_path(world):
    return os.path.realpath(world) + ".players"


def _open(path, create=True):
    flags = os.O_RDWR | os.O_CLOEXEC | (os.O_CREAT if create else 0)
    return os.open(path, flags, 0o600)


def _try_lock(fd, kind):
    try:
        fcntl.flock(fd, kind | fcntl.LOCK_NB)
        return True
    except OSError as error:
        if error.errno in (errno.EAGAIN, errno.EACCES, errno.EWOULDBLOCK):
            return False
        raise


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def _holder_words(fd):
    """(pid, port) as the lock file says, or None while it says no whole line."""
    text = os.pread(fd, 64, 0).decode("ascii", "replace")
    if not text.endswith("\n"):
        return None
    words = text.split()
    if len(words) != 2 or not all(word.isdigit() for word in words):
        return None
    pid, port = int(words[0]), int(words[1])
    if pid <= 0 or not 0 < port < 65536:
        return None
    return pid, port


class WorldServed(Exception):
    def __init__(self, world, holder):
        self.world, self.holder = world, holder
        who = "process %d, port %d" % holder if holder else "a process still starting"
        super().__init__("%s is already served by another game server (%s)" % (world, who))


class WorldLock:
    """The world's exclusive lock, taken at once or refused (WorldServed)."""

    def __init__(self, world):
        self._fd = _open(lock_path(world))
        if not _try_lock(self._fd, fcntl.LOCK_EX):
            os.close(self._fd)
            raise WorldServed(world, serving(world, wait_seconds=2.0))
        os.ftruncate(self._fd, 0)  # what a killed holder wrote is no longer true

    def announce(self, port):
        """Tells a second player where this server listens (one write, whole)."""
        os.pwrite(self._fd, ("%d %d\n" % (os.getpid(), port)).encode("ascii"), 0)

    def release(self):
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1


def serving(world, wait_seconds=5.0):
    """(pid, port) of the live server holding the world's lock, else None;
    waits up to wait_seconds for a server that holds it but has not yet
    said where it listens."""
    try:
        fd = _open(lock_path(world), create=False)
    except FileNotFoundError:
        return None
    try:
        deadline = time.monotonic() + wait_seconds
        while True:
            if _try_lock(fd, fcntl.LOCK_SH):
                return None  # nobody holds it: whatever the file says is stale
            holder = _holder_words(fd)
            if holder is not None and _alive(holder[0]):
                return holder
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.05)
    finally:
        os.close(fd)


class PlayerSeat:
    """A player's shared lock on the world's players file, for as long as it plays."""

    def __init__(self, world, wait_seconds=30.0):
        self._fd = _open(players_path(world))
        deadline = time.monotonic() + wait_seconds
        # A server that is ending holds the file exclusively for a moment.
        while not _try_lock(self._fd, fcntl.LOCK_SH):
            if time.monotonic() >= deadline:
                os.close(self._fd)
                raise TimeoutError("the game server of %s does not end" % world)
            time.sleep(0.05)

    def leave(self):
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1


def others_playing(world):
    """Whether any player holds a seat on the world now."""
    fd = _open(players_path(world))
    try:
        return not _try_lock(fd, fcntl.LOCK_EX)
    finally:
        os.close(fd)


def wait_for_no_players(world):
    """Blocks until no player is left; returns the fd holding the players
    file exclusively, to be kept until the server has let its world go."""
    fd = _open(players_path(world))
    fcntl.flock(fd, fcntl.LOCK_EX)
    return fd

