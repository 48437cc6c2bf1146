"""The roster as data: warriors and their forms, power levels, bosses and challenge stages.

make_roster.py turns this into the content tables, the new forms' fighter info and palettes, and
each form's combo timing. Edit here, then run make_roster.py; a test fails while the content and
this file disagree.
"""

# Combo timing per form: (tempo, opener). tempo scales every step's endTime and changeTime of the
# archetype's four-step combo (below 1 is quicker); opener replaces the first step's dash
# ("NONE" keeps the archetype's).
# Forms: config_asset -> dict. "id", "name", "unlock" (Kora, 0 = free at first start), "shop",
# "archetype" (for generated forms), "power" (the form's power level id; the power-up is id + 1).
# Hand-authored forms ("authored": True) keep their file; only their combo timing is written.

FORMS = [
    # id, asset, name, unlock, shop, power, transform, tempo
    dict(id=1, asset="ember", name="Rysa Ember", unlock=0, shop=True, power=101, tempo=1.00, authored=True),
    dict(id=2, asset="vale", name="Doran Vale", unlock=0, shop=True, power=103, tempo=1.04, authored=True),
    dict(id=3, asset="wren", name="Kitt Wren", unlock=0, shop=True, power=105, tempo=0.92, authored=True),
    dict(id=4, asset="basalt", name="Moro Basalt", unlock=500, shop=True, power=107, tempo=1.06, authored=True),
    dict(id=5, asset="frost", name="Isen Frost", unlock=800, shop=True, power=109, tempo=0.98, authored=True),
    dict(id=6, asset="gale", name="Talia Gale", unlock=1200, shop=True, power=111, tempo=0.95, authored=True),
    dict(id=7, asset="thorn", name="Vorrik Thorn", unlock=1600, shop=True, power=113, tempo=1.10, authored=True),
    dict(id=8, asset="halcyon", name="Nyx Halcyon", unlock=2200, shop=True, power=115, tempo=1.02, authored=True),
    dict(id=101, asset="ember_ascended", name="Rysa Ember Ascended", unlock=2000, shop=False, power=201,
         tempo=0.96, authored=True),
    dict(id=102, asset="vale_ascended", name="Doran Vale Ascended", unlock=2500, shop=False, power=203,
         tempo=1.12, authored=True),
    dict(id=103, asset="wren_ascended", name="Kitt Wren Ascended", unlock=3000, shop=False, power=205,
         tempo=0.90, authored=True),
    dict(id=104, asset="basalt_ascended", name="Moro Basalt Ascended", unlock=3500, shop=False, power=207,
         tempo=1.02, authored=True),
    dict(id=105, asset="frost_ascended", name="Isen Frost Ascended", unlock=4000, shop=False, power=209,
         tempo=0.92, authored=True),
    dict(id=106, asset="gale_ascended", name="Talia Gale Ascended", unlock=4500, shop=False, power=211,
         tempo=0.91, authored=True),
    dict(id=107, asset="thorn_ascended", name="Vorrik Thorn Ascended", unlock=5000, shop=False, power=213,
         tempo=1.05, authored=True),
    dict(id=108, asset="halcyon_ascended", name="Nyx Halcyon Ascended", unlock=5500, shop=False, power=215,
         tempo=1.10, authored=True),
    dict(id=21000000, asset="gorvan", name="Gorvan", unlock=9000, shop=False, power=117, tempo=1.12,
         authored=True),
    dict(id=32000000, asset="tasmir_hyp4", name="Tasmir Fourth Ascension", unlock=9000, shop=False, power=301,
         tempo=0.94, authored=True),
    # New base warriors, appended so the table positions others rely on stay put.
    dict(id=9, asset="oska", name="Oska Brine", unlock=0, shop=True, power=119, tempo=0.93, archetype="_swift"),
    dict(id=10, asset="harrow", name="Harrow Quill", unlock=2900, shop=True, power=121, tempo=1.08,
         archetype="_striker"),
    dict(id=109, asset="oska_ascended", name="Oska Brine Ascended", unlock=6000, shop=False, power=217,
         tempo=0.89, archetype="_swift"),
    dict(id=110, asset="harrow_ascended", name="Harrow Quill Ascended", unlock=7000, shop=False, power=219,
         tempo=1.06, archetype="_striker"),
    # Second transformations.
    dict(id=209, asset="oska_tempest", name="Oska Brine Tempest", unlock=8000, shop=False, power=305, tempo=0.94,
         archetype="_swift"),
    dict(id=207, asset="thorn_apex", name="Vorrik Thorn Apex", unlock=8500, shop=False, power=307, tempo=1.00,
         archetype="_brawler"),
    # The daily login's warriors transform too.
    dict(id=21000001, asset="gorvan_wrath", name="Gorvan Wrathborn", unlock=9500, shop=False, power=221,
         tempo=0.96, archetype="_brawler"),
    dict(id=32000001, asset="tasmir_hyp5", name="Tasmir Fifth Ascension", unlock=9500, shop=False, power=303,
         tempo=0.88, archetype="_striker"),
]

# Build: each form's puppet drawn at this height (1 = the template's ~100 units). A warrior's forms
# grow a little with each step. Only the drawing and what frames it follow the build: the body and
# attack boxes stay those of the template, so a size is never reach.
BUILD = {
    "ember": 1.00, "ember_ascended": 1.03,
    "vale": 1.06, "vale_ascended": 1.08,
    "wren": 0.90, "wren_ascended": 0.92,
    "basalt": 1.12, "basalt_ascended": 1.15,
    "frost": 1.02, "frost_ascended": 1.04,
    "gale": 0.94, "gale_ascended": 0.96,
    "thorn": 1.09, "thorn_ascended": 1.12, "thorn_apex": 1.15,
    "halcyon": 0.98, "halcyon_ascended": 1.00,
    "gorvan": 1.13, "gorvan_wrath": 1.15,
    "tasmir_hyp4": 1.04, "tasmir_hyp5": 1.06,
    "oska": 0.91, "oska_ascended": 0.93, "oska_tempest": 0.95,
    "harrow": 1.05, "harrow_ascended": 1.07,
}

# Which form each form transforms into (0: none). Hand-authored forms carry their own
# transformLevel; the ones listed here are written into the generated forms or checked.
TRANSFORMS = {
    "oska": 109, "harrow": 110, "oska_ascended": 209, "harrow_ascended": 0,
    "oska_tempest": 0, "thorn_apex": 0, "gorvan_wrath": 0, "tasmir_hyp5": 0,
}
# Hand-authored forms whose transformLevel the generator sets (the new second steps).
TRANSFORM_PATCHES = {"thorn_ascended": 207, "gorvan": 21000001, "tasmir_hyp4": 32000001}

# Power levels: id -> (max_hp, def, max_ki, speed_x, speed_y, damage). Each form's level and the
# level its power-up reaches (id + 1).
POWER = {
    101: (1000, 10, 120, 200, 150, 1.00), 102: (1100, 11, 130, 205, 155, 1.05),
    103: (1200, 15, 110, 170, 125, 0.95), 104: (1300, 16, 120, 175, 130, 1.00),
    105: (800, 5, 120, 240, 180, 0.85), 106: (880, 6, 130, 245, 185, 0.90),
    107: (1300, 18, 100, 150, 110, 1.05), 108: (1380, 19, 110, 155, 115, 1.10),
    109: (950, 8, 170, 195, 155, 0.95), 110: (1030, 9, 180, 200, 160, 1.00),
    111: (850, 6, 130, 250, 190, 0.90), 112: (930, 7, 140, 255, 195, 0.95),
    113: (1050, 9, 120, 185, 140, 1.20), 114: (1130, 10, 130, 190, 145, 1.25),
    115: (1100, 12, 150, 215, 165, 1.10), 116: (1200, 13, 160, 220, 170, 1.15),
    117: (1400, 17, 140, 175, 130, 1.20), 118: (1500, 18, 150, 180, 135, 1.30),
    119: (900, 7, 140, 235, 180, 0.92), 120: (980, 8, 150, 240, 185, 0.97),
    121: (1050, 10, 130, 205, 150, 1.05), 122: (1130, 11, 140, 210, 155, 1.10),
    201: (1200, 13, 150, 215, 160, 1.15), 202: (1300, 14, 160, 220, 165, 1.20),
    203: (1350, 17, 130, 180, 135, 1.10), 204: (1450, 18, 140, 185, 140, 1.15),
    205: (950, 7, 140, 255, 195, 1.00), 206: (1020, 8, 150, 260, 200, 1.05),
    207: (1420, 20, 120, 160, 120, 1.20), 208: (1500, 20, 130, 165, 125, 1.25),
    209: (1100, 10, 190, 205, 165, 1.10), 210: (1180, 11, 200, 210, 170, 1.15),
    211: (1000, 8, 150, 258, 198, 1.05), 212: (1080, 9, 160, 260, 200, 1.10),
    213: (1200, 11, 140, 195, 150, 1.40), 214: (1280, 12, 150, 200, 155, 1.50),
    215: (1300, 15, 180, 230, 180, 1.30), 216: (1400, 16, 190, 235, 185, 1.35),
    217: (1050, 9, 160, 250, 195, 1.05), 218: (1130, 10, 170, 255, 200, 1.10),
    219: (1250, 12, 150, 215, 160, 1.20), 220: (1330, 13, 160, 220, 165, 1.25),
    221: (1650, 20, 160, 185, 140, 1.40), 222: (1750, 21, 170, 190, 145, 1.45),
    301: (1350, 14, 190, 235, 185, 1.35), 302: (1500, 16, 200, 245, 195, 1.50),
    303: (1600, 18, 210, 245, 195, 1.55), 304: (1700, 19, 220, 250, 200, 1.60),
    305: (1400, 15, 180, 230, 175, 1.35), 306: (1500, 16, 190, 235, 180, 1.40),
    307: (1600, 22, 150, 175, 130, 1.45), 308: (1700, 23, 160, 180, 135, 1.50),
}

# Boss ladder, weakest first: (warrior id, map id, hp, bot level, reward).
BOSSES = [
    (3, 1, 1500, 0, 300), (2, 2, 1800, 0, 450), (9, 6, 2000, 1, 520), (101, 3, 2200, 1, 600),
    (5, 4, 2600, 1, 800), (104, 5, 3000, 2, 1000), (106, 6, 3500, 2, 1300), (110, 2, 3800, 2, 1450),
    (107, 4, 4000, 3, 1600), (21000000, 5, 4600, 3, 2000), (209, 1, 5000, 3, 2300), (108, 3, 5300, 4, 2500),
    (32000000, 6, 6000, 4, 3000), (21000001, 5, 6600, 4, 3500), (32000001, 6, 7200, 4, 4000),
]

# Challenge ladder: (name, player warrior, enemy warrior, map, bot level, reward).
CHALLENGES = [
    ("First Spark", 1, 3, 1, 0, 100), ("Iron Wall", 1, 2, 2, 0, 120), ("Quick Feet", 3, 1, 1, 0, 150),
    ("Low Tide", 9, 2, 6, 0, 170), ("Stone and Flame", 1, 4, 5, 1, 200), ("Cold Front", 2, 5, 3, 1, 250),
    ("Chasing Wind", 3, 6, 6, 1, 300), ("Undertow", 9, 5, 3, 1, 340), ("Thorned Path", 5, 7, 4, 2, 400),
    ("Bright Crown", 6, 8, 2, 2, 500), ("Ascension", 101, 4, 5, 2, 600), ("Long Shadow", 10, 6, 1, 2, 650),
    ("Storm Rising", 4, 106, 4, 3, 700), ("Frozen Sky", 105, 7, 3, 3, 800), ("The Old Guard", 102, 103, 1, 3, 900),
    ("Riptide", 109, 110, 6, 3, 1000), ("Heavy Hands", 7, 104, 5, 4, 1100), ("Isles Duel", 106, 108, 6, 4, 1300),
    ("Last Light", 108, 107, 3, 4, 1500), ("Quill and Crest", 110, 105, 2, 4, 1700),
    ("Tempest and Apex", 209, 207, 4, 4, 2000), ("Wrath of the Deep", 109, 21000001, 5, 4, 2400),
]

# Balance, measured with `valdrome balance` (autopilot and bot at the same level): every level's
# damage factor is multiplied by DAMAGE_SCALE (sets how long fights last), and each warrior's
# levels, its transformations' included, by its (max_hp, damage) multipliers (sets who wins).
# tune_balance.py finds them.
DAMAGE_SCALE = 1.930
TUNING = {
    "ember": (1.019, 1.019),
    "vale": (0.986, 0.986),
    "wren": (1.446, 1.446),
    "basalt": (0.783, 0.783),
    "frost": (1.174, 1.174),
    "gale": (1.368, 1.368),
    "thorn": (0.747, 0.747),
    "halcyon": (0.909, 0.909),
    "gorvan": (0.698, 0.698),
    "tasmir_hyp4": (0.943, 0.943),
    "oska": (1.266, 1.266),
    "harrow": (0.964, 0.964),
}
