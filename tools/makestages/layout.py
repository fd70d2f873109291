"""Laying buildings out on a stage's map: the town hall in the middle, square
rings of plots about it (one building to a plot), and wall rings between
rings of plots.

A plot is six tiles square, as big as the largest building; buildings on
plots side by side leave the lanes the game keeps about every building.
Layout coordinates are a stage file's own: a building at (x, y) of footprint
side w covers the tiles x + 2 - w to x + 1 on each axis (the client puts it
one tile further in than the file says)."""

GRID = 84
# Buildings stay this far from the map's edge, so attackers can be set down
# all round a base.
MARGIN = 6
PLOT = 6
WALL_WIDTH = 2
# The middle plot's lowest tile: the town hall in the middle of the map.
MIDDLE = 38
# A wall ring takes this many tiles between two rings of plots: the wall
# against the inner ring, a lane outside it.
WALL_GAP = 4


class Layout:
    """The tiles taken on one stage's map and the buildings in the order laid."""

    def __init__(self, walled=()):
        self.taken = [[False] * GRID for _ in range(GRID)]
        self.placed = []  # (bid, x, y) in layout coordinates
        self.walled = tuple(walled)  # the plot rings a wall ring closes

    def _free(self, x0, y0, width):
        if x0 < MARGIN or y0 < MARGIN or x0 + width > GRID - MARGIN or y0 + width > GRID - MARGIN:
            return False
        return all(not self.taken[y][x] for y in range(y0, y0 + width) for x in range(x0, x0 + width))

    def put(self, bid, x0, y0, width):
        """Lays the building with its footprint's lowest tile at (x0, y0); False when taken."""
        if not self._free(x0, y0, width):
            return False
        for y in range(y0, y0 + width):
            for x in range(x0, x0 + width):
                self.taken[y][x] = True
        self.placed.append((bid, x0 + width - 2, y0 + width - 2))
        return True

    def plot_start(self, index):
        """The lowest tile of the plots at that signed index from the middle, on either axis."""
        rings = abs(index)
        gaps = sum(1 for ring in self.walled if ring < rings)
        sign = 1 if index >= 0 else -1
        return MIDDLE + PLOT * index + sign * WALL_GAP * gaps

    def put_on_plot(self, bid, width, plot):
        """Lays the building on the plot (i, j), at its lowest corner; False when it does not fit."""
        return self.put(bid, self.plot_start(plot[0]), self.plot_start(plot[1]), width)

    def wall_ring(self, ring):
        """The wall pieces' lowest tiles round the plot ring, against it, from its lowest corner on."""
        low = self.plot_start(-ring) - WALL_WIDTH
        high = self.plot_start(ring) + PLOT
        pieces = [(x, low) for x in range(low, high + 1, WALL_WIDTH)]
        pieces += [(high, y) for y in range(low + WALL_WIDTH, high + 1, WALL_WIDTH)]
        pieces += [(x, high) for x in range(high - WALL_WIDTH, low - 1, -WALL_WIDTH)]
        pieces += [(low, y) for y in range(high - WALL_WIDTH, low, -WALL_WIDTH)]
        return pieces

    def fits(self, rings):
        """Whether that many rings of plots about the middle lie within the map's margins."""
        return self.plot_start(-rings) >= MARGIN and self.plot_start(rings) + PLOT <= GRID - MARGIN

    def close_ring(self, ring, wall_id):
        """Walls the plot ring in (one of the walled rings, its plots laid)."""
        for x, y in self.wall_ring(ring):
            if not self.put(wall_id, x, y, WALL_WIDTH):
                raise ValueError("a wall ring crosses a building at (%d, %d)" % (x, y))

    def put_nearest(self, bid, width):
        """Lays the building on the free even tiles nearest the middle; False when none is left."""
        for x0, y0 in _nearest_first(width):
            if self.put(bid, x0, y0, width):
                return True
        return False


def plots_of_ring(ring):
    """The plots (i, j) of a square ring about the middle, in turn round it from its lowest side's middle."""
    if ring == 0:
        return [(0, 0)]
    side = [(i, -ring) for i in range(0, ring + 1)]
    side += [(ring, j) for j in range(-ring + 1, ring + 1)]
    side += [(i, ring) for i in range(ring - 1, -ring - 1, -1)]
    side += [(-ring, j) for j in range(ring - 1, -ring - 1, -1)]
    side += [(i, -ring) for i in range(-ring + 1, 0)]
    return side


def rings_for(count):
    """How many rings of plots about the middle the buildings need."""
    rings = 0
    while 4 * rings * (rings + 1) < count:
        rings += 1
    return rings


def spread(count, places):
    """Which of the places count buildings take, as evenly round the ring as they go."""
    return [places[k * len(places) // count] for k in range(count)]


def _nearest_first(width):
    """Even footprint corners, nearest the middle first (ties in a fixed order)."""
    middle = MIDDLE + PLOT / 2
    corners = [(x0, y0) for y0 in range(0, GRID - width + 1, 2) for x0 in range(0, GRID - width + 1, 2)]

    def distance(corner):
        dx = corner[0] + width / 2 - middle
        dy = corner[1] + width / 2 - middle
        return (dx * dx + dy * dy, corner[1], corner[0])

    return sorted(corners, key=distance)
