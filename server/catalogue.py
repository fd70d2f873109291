"""Every endpoint script the client calls, with the "ctrl" numbers it sends."""

BASE_PATH = "/vellumserv8/"

# None: the client chooses the ctrl number itself.
SCRIPTS = {
    "vellum_userctrl5.php": {2, 10},
    "verctrl2.php": {1, 3},
    "otherctrl2.php": {2, 3, 4, 6, 7, 9, 10, 16, 17},
    "vellum_taskctrl.php": {1},
    "vellum_hero2ctrl2.php": {1, 2, 6, 7, 8, 9, 10, 11, 12, 13},
    "clanctrl.php": {1, 2, 6, 7, 8, 9, 10, 11},
    "buildingctrl3.php": {1, 3, 7, 8, 9, 16},
    "buildingctrl2.php": {2, 4, 10, 11, 12, 13, 14, 15, 17, 18},
    "soldierupgradectrl.php": {3},
    "keeplive.php": {1},
    "warctrl2.php": {1, 3, 4, 5},
    "vellum_otherctrl3.php": {1, 2},
    "achievementctrl.php": {1},
    "rankctrl2.php": {2},
    "vellum_awardctrl.php": None,
    "vellum_activityctrl.php": {1, 2},
    "vellum_stagectrl.php": {1, 2, 3},
    "heroctrl.php": {1, 2, 3},
}

# Scripts answered without a logged-in session: registration, login and the
# version check (which the client sends before it has credentials).
OPEN_SCRIPTS = {"vellum_userctrl5.php", "verctrl2.php"}


def is_known(script):
    return script in SCRIPTS


def accepts(script, ctrl):
    ctrls = SCRIPTS.get(script, set())
    return ctrls is None or ctrl in ctrls
