"""The campaign's plan: what each stage's base holds as the stages rise (its
town hall, defences, walls, traps, stores), where its button stands on the
campaign map and what it is called.

Every five stages the town hall rises a level; over a town hall's five
stages its buildings grow from what the town hall before allows to what it
allows. A stage's stores pay for the army that wins the next one, and its
defences are held to that army's strength (see StagePlan, and the campaign
stages test in tests/app)."""

import layout
import tables

FIRST_MADE = 4   # stages 1 to 3 are laid out by hand
LAST = 50
STAGES_PER_TOWN_HALL = 5
# Gold and grain a stage of each town-hall level stores at its first step
# (enough to train the next stage's army), and the share more at each step
# after (below the next level's first).
STORES = {1: 800, 2: 1500, 3: 15000, 4: 25000, 5: 56000, 6: 80000, 7: 118000, 8: 142000, 9: 171000, 10: 206000}
STORE_GROWTH = 0.05
# The town hall keeps this share of the stores; the storages the rest.
TOWN_HALL_SHARE = 0.2

# Kinds in the order they take the plots from the town hall out: the loot
# and the defences nearest, the base's plain buildings outside. Traps lie in
# the gaps left nearest the middle.
PLOTTED = (206, 204, 104, 108, 106, 109, 101, 102, 205, 203, 302, 301, 303, 202, 306)
TRAPS = (501, 504, 502, 503)
DEFENDING = (104, 108, 106, 109, 101, 102) + TRAPS
# Kinds that stand whole at every step (the stores and the base's plain buildings).
WHOLE = (206, 204, 301, 303, 202)
# At most this many of the kinds that are a base's filling, not its strength.
FILLING = {205: 3, 203: 3, 302: 2, 301: 2, 202: 1, 303: 1}
WALL = 103
TROOP_HOUSING = 301
HERO_HALL = 306
HERO_HALL_FROM = 3  # the town hall from which a stage has a hero hall
# The town hall whose barracks first trains wall breakers.
WALL_BREAKERS_FROM = 3
# An attacker from this step of its town hall's five on meets defences of its
# own town hall (see StagePlan).
RISING_STEP = 2
# The order in which rings of plots are walled in, as far as a stage's pieces go.
WALLED_FIRST = (1, 2, 0, 3)

NAMES = (
    "白马", "延津", "汝南", "新野", "博望坡", "长坂坡", "江陵", "赤壁", "南郡", "长沙",
    "桂阳", "零陵", "武陵", "潼关", "渭水", "葭萌关", "雒城", "成都", "阳平关", "定军山",
    "汉中", "襄樊", "麦城", "夷陵", "白帝城", "南中", "泸水", "祁山", "街亭", "陈仓",
    "武都", "上邽", "卤城", "五丈原", "合肥", "濡须口", "石亭", "襄平", "沓中", "剑阁",
    "阴平", "绵竹", "寿春", "建业", "洛阳", "许昌", "天下一统",
)

# The stage buttons after the hand-made three: columns of four from left to
# right, down one column and up the next, each step down leaning right.
MAP_ROWS = (440, 320, 200, 80)
MAP_FIRST_COLUMN = 540
MAP_COLUMN_STEP = 124
MAP_LEAN = 14


def town_hall_of(stage):
    return min(1 + (stage - 1) // STAGES_PER_TOWN_HALL, max(STORES))


def step_of(stage):
    return (stage - 1) % STAGES_PER_TOWN_HALL


def name_of(stage):
    return NAMES[stage - FIRST_MADE]


def map_point(stage):
    """(x, y) of the stage's button on the campaign map picture."""
    index = stage - FIRST_MADE
    column, row = divmod(index, len(MAP_ROWS))
    if column % 2 == 1:
        row = len(MAP_ROWS) - 1 - row
    return MAP_FIRST_COLUMN + column * MAP_COLUMN_STEP + row * MAP_LEAN, MAP_ROWS[row]


class StagePlan:
    """What one stage holds of each kind of building: how many, at what level.

    The army that attacks stage N is trained at the town hall of stage N - 1
    (the attacker's). The stage's defences are those of the town hall below
    the attacker's: no more of a kind than it allows, at its highest levels;
    those of the attacker's own once the attacker's town hall has stood for
    three stages and its army fills more than one troop housing (the
    one-housing armies of the first town halls meet the lower ones
    throughout). The stage's own town hall, stores and plain buildings are
    its own level's."""

    def __init__(self, book, stage):
        self.book = book
        self.stage = stage
        self.town_hall = town_hall_of(stage)
        self.step = step_of(stage)
        attacker = town_hall_of(stage - 1)
        grown_army = book.limit(TROOP_HOUSING, attacker) > 1
        risen = grown_army and step_of(stage - 1) >= RISING_STEP
        self.defending = attacker if risen else attacker - 1

    def level(self, kind):
        if kind in WHOLE:
            return max(1, self.book.highest_level(kind, self.town_hall))
        return max(1, self.book.highest_level(kind, self.defending))

    def count(self, kind):
        """From what the town hall before allows to what this one allows, over
        the five steps (stores and plain buildings whole)."""
        if kind == HERO_HALL:
            return 1 if self.town_hall >= HERO_HALL_FROM else 0
        if kind in WHOLE:
            allowed = self.book.limit(kind, self.town_hall)
        else:
            allowed = self._grown(self.book.limit(kind, self.town_hall - 1), self.book.limit(kind, self.town_hall))
        if kind in DEFENDING:
            allowed = min(allowed, self.book.limit(kind, max(self.defending, 1)))
        return min(allowed, FILLING.get(kind, allowed))

    def _grown(self, before, now):
        return before + round((now - before) * (self.step + 1) / STAGES_PER_TOWN_HALL)

    def buildings(self, kinds):
        """Building ids of the kinds, in order, as many of each as the stage holds."""
        ids = []
        for kind in kinds:
            ids += [kind * 100 + self.level(kind)] * self.count(kind)
        return ids

    def wall_pieces(self):
        """None while the army that attacks the stage (the stage before's) trains no
        wall breakers: the early camps stand open."""
        if town_hall_of(self.stage - 1) < WALL_BREAKERS_FROM:
            return 0
        return self._grown(self.book.limit(WALL, self.town_hall - 1), self.book.limit(WALL, self.town_hall))

    def stores(self):
        """Gold and grain the stage holds in all (the same of each)."""
        return round(STORES[self.town_hall] * (1 + STORE_GROWTH * self.step) / 10) * 10


def lay_out(book, stage):
    """The stage's buildings as (bid, x, y) in layout coordinates, laid from the middle out."""
    plan = StagePlan(book, stage)
    waiting = plan.buildings(PLOTTED)
    rings = layout.rings_for(len(waiting))
    ground = layout.Layout(_walled_rings(plan.wall_pieces(), rings))
    if not ground.fits(rings):
        raise ValueError("stage %d: %d buildings do not fit the map" % (stage, len(waiting)))
    ground.put_on_plot(tables.TOWN_HALL * 100 + plan.town_hall, layout.PLOT, (0, 0))
    for ring in range(rings + 1):
        if ring > 0:
            plots = layout.plots_of_ring(ring)
            here, waiting = _mixed(waiting[:len(plots)]), waiting[len(plots):]
            for bid, plot in zip(here, layout.spread(len(here), plots)):
                ground.put_on_plot(bid, book.width(bid), plot)
        if ring in ground.walled:
            ground.close_ring(ring, WALL * 100 + plan.level(WALL))
    for bid in plan.buildings(TRAPS):
        if not ground.put_nearest(bid, book.width(bid)):
            raise ValueError("stage %d: no room for trap %d" % (stage, bid))
    return ground.placed


def _walled_rings(pieces, rings):
    """The plot rings walls close, as far as the pieces go: the loot's ring
    first, then the next, the town hall's own, the one after."""
    walled = []
    for ring in WALLED_FIRST:
        trial = layout.Layout(walled + [ring])
        cost = sum(len(trial.wall_ring(r)) for r in trial.walled)
        if ring < rings and cost <= pieces and trial.fits(rings):
            walled.append(ring)
    return walled


def _mixed(ids):
    """The ids with their kinds taking turns, so that each kind goes all round a ring."""
    by_kind = {}
    for bid in ids:
        by_kind.setdefault(bid // 100, []).append(bid)
    mixed = []
    while any(by_kind.values()):
        for kind in list(by_kind):
            if by_kind[kind]:
                mixed.append(by_kind[kind].pop(0))
    return mixed
