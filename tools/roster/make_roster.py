#!/usr/bin/env python3
"""Writes the roster's content from roster_data.py and new_forms.py.

Writes DataTable/ConfigWarrior, ConfigWarriorPower, ConfigBoss and ConfigChallenges; the new forms'
CharacterInfo and Art/Palettes files whole; and into the hand-authored forms their combo timing
and the transformations added to them. Run from anywhere:

    tools/roster/make_roster.py [--content DIR] [--out DIR]   write (out defaults to content)
    tools/roster/make_roster.py [--content DIR] --check       write into a temporary folder and
                                                              compare with content; exit 1 on a difference
"""

import argparse
import copy
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from new_forms import NEW_FORMS  # noqa: E402
from roster_data import (BOSSES, BUILD, CHALLENGES, DAMAGE_SCALE, FORMS, POWER, TRANSFORMS,  # noqa: E402
                         TRANSFORM_PATCHES, TUNING)

WIDTH = 110


def dump(value, indent=0, lead=0):
    """JSON with short objects and lists on one line, longer ones one item per line; `lead` is
    what already stands on the line before the value (its key)."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or indent + lead + len(flat) <= WIDTH or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(pad + key + dump(v, indent + 2, len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def table(records):
    lines = ["    " + json.dumps(r, ensure_ascii=False) for r in records]
    return '{\n  "primaryKeyName": "id",\n  "records": [\n' + ",\n".join(lines) + "\n  ]\n}\n"


def load(content, rel):
    with open(os.path.join(content, rel), encoding="utf-8") as f:
        return json.load(f)


def warrior_table():
    return table([{"id": f["id"], "name": f["name"], "avatar": "avatar_" + f["asset"], "config_asset": f["asset"],
                   "unlock_power": f["unlock"], "show_on_shop": f["shop"]} for f in FORMS])


def transform_of(asset):
    if asset in TRANSFORM_PATCHES:
        return TRANSFORM_PATCHES[asset]
    if asset in TRANSFORMS:
        return TRANSFORMS[asset]
    return None


def families(content):
    """Power level id -> the base form's asset of the warrior whose form uses it."""
    by_id = {f["id"]: f for f in FORMS}
    nexts = {}
    for f in FORMS:
        nxt = transform_of(f["asset"])
        if nxt is None:
            nxt = load(content, "CharacterInfo/%s.json" % f["asset"]).get("transformLevel", 0)
        nexts[f["id"]] = nxt
    targets = set(nexts.values())
    owner = {}
    for f in FORMS:
        if f["id"] in targets:
            continue
        wid = f["id"]
        while wid and wid in by_id and by_id[wid]["power"] not in owner:
            owner[by_id[wid]["power"]] = f["asset"]
            owner[by_id[wid]["power"] + 1] = f["asset"]
            wid = nexts[wid]
    return owner


def power_table(content):
    keys = ("max_hp", "def", "max_ki", "speed_x", "speed_y", "damage")
    owner = families(content)
    records = []
    for pid in sorted(POWER):
        row = {"id": pid}
        row.update({k: v for k, v in zip(keys, POWER[pid])})
        hp_scale, damage_scale = TUNING.get(owner.get(pid), (1.0, 1.0))
        row["max_hp"] = int(round(row["max_hp"] * hp_scale / 10.0)) * 10
        row["damage"] = round(float(row["damage"]) * damage_scale * DAMAGE_SCALE, 2)
        records.append(row)
    return table(records)


def boss_table():
    # power_id is read by nothing in the fight; it names the boss form's own level.
    level = {f["id"]: f["power"] for f in FORMS}
    return table([{"id": i, "reward": reward, "boss_id": wid, "map_id": map_id, "power_id": level[wid], "hp": hp,
                   "difficult": lv} for i, (wid, map_id, hp, lv, reward) in enumerate(BOSSES)])


def challenge_table():
    return table([{"id": i, "name": name, "player_id": p, "enemy_id": e, "map_id": m, "difficult": lv,
                   "reward": reward} for i, (name, p, e, m, lv, reward) in enumerate(CHALLENGES)])


FRAME = 1.0 / 60.0


def first_blow(content, step):
    """When the step's clip first switches an attack box on."""
    clip = load(content, "Anim/Fighter/Atk_Combo_%d.json" % step)
    times = [t for path, props in clip["tracks"].items() if "ATK_" in path
             for t, on in props.get("active", []) if on]
    return min(times)


def combo(content, archetype, tempo):
    """The archetype's four steps with their timing scaled by `tempo`, kept inside what the blows
    allow: the next step may start only after this one's blow has landed, a held (NORMAL) hit must
    stun until the next step lands (pressed up to four frames late), and it must wear off 0.1 s
    before a string begun again at step 0 lands."""
    base = load(content, "CharacterInfo/%s.json" % archetype)
    steps = copy.deepcopy(base["atkData"])
    hits = {h["index"]: h for h in base["hitDataList"]}
    blows = [first_blow(content, k) for k in range(len(steps))]
    for k, step in enumerate(steps):
        change_lo = blows[k] + 0.05
        change_hi = step["endTime"]
        end_lo = change_lo + 0.05
        hit = hits.get("ATK_COMBO_%d" % (k + 1))
        if k + 1 < len(steps) and hit is not None and hit["hitType"] == "NORMAL":
            reach = step["dashTime"] + 0.08 if step["needDash"] else 0.0
            change_hi = hit["stunTime"] - 5 * FRAME - reach - (blows[k + 1] - blows[k])
            end_lo = hit["stunTime"] + 0.1 - FRAME + blows[k] - blows[0]
        change = min(max(step["changeTime"] * tempo, change_lo), change_hi)
        end = max(step["endTime"] * tempo, end_lo, change + 0.05)
        change = round(change, 2) if round(change, 2) <= change_hi else math.floor(change_hi * 100) / 100
        end = round(end, 2) if round(end, 2) >= end_lo else math.ceil(end_lo * 100) / 100
        step["changeTime"] = change
        step["endTime"] = end
    return steps


def with_key_before(form, key, value, before):
    """`form` with `key` set, placed before `before` when it is new."""
    if key in form:
        form[key] = value
        return form
    out = {}
    for k, v in form.items():
        if k == before:
            out[key] = value
        out[k] = v
    if key not in out:
        out[key] = value
    return out


def archetype_of(form_json):
    return form_json["$extends"].split("/")[-1]


def with_build(look, asset):
    """`look` with the form's build right after its sheet."""
    out = {}
    for k, v in look.items():
        if k == "scale":
            continue
        out[k] = v
        if k == "sheet":
            out["scale"] = BUILD[asset]
    return out


def authored_form(content, f):
    form = load(content, "CharacterInfo/%s.json" % f["asset"])
    form["look"] = with_build(form["look"], f["asset"])
    if f["asset"] in TRANSFORM_PATCHES:
        form["transformLevel"] = TRANSFORM_PATCHES[f["asset"]]
    form["powerLv"] = f["power"]
    form["fighterName"] = f["name"]
    return with_key_before(form, "atkData", combo(content, archetype_of(form), f["tempo"]), "look")


def new_form(content, f):
    plan = NEW_FORMS[f["asset"]]
    ki = plan["ki"]
    form = {
        "$extends": "CharacterInfo/" + f["archetype"],
        "fighterName": f["name"],
        "powerLv": f["power"],
        "transformLevel": TRANSFORMS[f["asset"]],
        "hasSpecialSkill": True,
        "kiColor": ki,
        "ghostColor": ki + "80",
        "outlineColor": ki,
    }
    if plan["special"]:
        form["specialSkillData"] = load(content, "CharacterInfo/%s.json" % plan["special"])["specialSkillData"]
    if plan["ultimate"]:
        form["ultimateMoveData"] = load(content, "CharacterInfo/%s.json" % plan["ultimate"])["ultimateMoveData"]
    form["atkData"] = combo(content, f["archetype"], f["tempo"])
    look = {"sheet": "Fighters/" + f["asset"], "scale": BUILD[f["asset"]], "parts": dict(sorted(plan["look"].items()))}
    if plan["joints"]:
        look["joints"] = plan["joints"]
    form["look"] = look
    return form


def palette(asset):
    plan = NEW_FORMS[asset]
    slots = dict(plan["palette"])
    out = {"$comment": "Form palette for %s; written by tools/roster/make_roster.py." % asset}
    for slot in ("skin", "hair", "outfit_main", "outfit_trim", "sash", "boots", "eyes"):
        out[slot] = slots[slot]
    out["ki"] = plan["ki"]
    out["ghost"] = plan["ki"] + "80"
    out["outline"] = slots["outline"]
    return out


SLOTS = (("normalMoveData", "normal"), ("specialSkillData", "special"), ("ultimateMoveData", "ultimate"))
USED_BY_START = "<!-- Used by: written by tools/roster/make_roster.py from the forms; do not edit below. -->"
USED_BY_END = "<!-- End of what make_roster.py writes. -->"


def deep_merge(base, over):
    if not isinstance(base, dict) or not isinstance(over, dict):
        return copy.deepcopy(over)
    out = copy.deepcopy(base)
    for k, v in over.items():
        out[k] = deep_merge(out[k], v) if k in out and isinstance(out[k], dict) and isinstance(v, dict) else v
    return out


def resolved(content, form):
    """The form with its "$extends" chain merged in, as the game loads it."""
    if "$extends" not in form:
        return form
    base = resolved(content, load(content, form["$extends"] + ".json"))
    return deep_merge(base, {k: v for k, v in form.items() if k != "$extends"})


def skill_kind(content, prefab):
    skill = load(content, prefab + ".json")
    return next(c["type"] for c in skill["components"] if c["type"] not in ("BoxCollider2D", "Animator"))


def skill_users(content, forms):
    """Skill kind -> template -> [(form asset, slot, count)], from the forms' skill data."""
    users = {}
    for f in FORMS:
        form = resolved(content, forms[f["asset"]])
        for key, slot in SLOTS:
            if key == "specialSkillData" and not form.get("hasSpecialSkill", False):
                continue
            shots = form.get(key, {}).get("projectile", [])
            prefabs = [p["prefab"] for p in (shots if isinstance(shots, list) else [shots]) if p.get("prefab")]
            for prefab in dict.fromkeys(prefabs):
                template = prefab.split("/")[-1]
                kind = skill_kind(content, prefab)
                users.setdefault(kind, {}).setdefault(template, []).append((f, slot, prefabs.count(prefab)))
    return users


def skills_readme(content, forms):
    """content/Skills/README.md with its "Used by" section written from the forms."""
    with open(os.path.join(content, "Skills", "README.md"), encoding="utf-8") as f:
        text = f.read()
    head, start, rest = text.partition(USED_BY_START)
    _, end, tail = rest.partition(USED_BY_END)
    if not start or not end:
        raise SystemExit("Skills/README.md: no Used by markers")
    owner = families(content)
    place = {f["asset"]: i for i, f in enumerate(FORMS)}

    def warrior_order(use):
        f = use[0]
        return (place.get(owner.get(f["power"]), place[f["asset"]]), place[f["asset"]], use[1])

    users = skill_users(content, forms)
    lines = ["", "Which forms launch each kind, by template and slot (\u00d7n: that many in one technique). A warrior's",
             "forms are listed together: its base form first.", "",
             "| Kind | Template | Used by |", "|---|---|---|"]
    for kind in sorted(users):
        templates = users[kind]
        for template in sorted(templates):
            uses = []
            for f, slot, count in sorted(templates[template], key=warrior_order):
                uses.append("%s %s%s" % (f["asset"], slot, " \u00d7%d" % count if count > 1 else ""))
            lines.append("| %s | `%s` | %s |" % (kind, template, ", ".join(uses)))
    lines.append("")
    return head + start + "\n".join(lines) + "\n" + end + tail


def outputs(content):
    """Relative path -> text of every file the roster owns."""
    files = {
        "DataTable/ConfigWarrior.json": warrior_table(),
        "DataTable/ConfigWarriorPower.json": power_table(content),
        "DataTable/ConfigBoss.json": boss_table(),
        "DataTable/ConfigChallenges.json": challenge_table(),
    }
    for f in FORMS:
        form = authored_form(content, f) if f.get("authored") else new_form(content, f)
        files["CharacterInfo/%s.json" % f["asset"]] = dump(form) + "\n"
        if not f.get("authored"):
            files["Art/Palettes/%s.json" % f["asset"]] = dump(palette(f["asset"])) + "\n"
    forms = {f["asset"]: json.loads(files["CharacterInfo/%s.json" % f["asset"]]) for f in FORMS}
    files["Skills/README.md"] = skills_readme(content, forms)
    return files


def check_data():
    """Fails on rows that name what does not exist."""
    ids = {f["id"] for f in FORMS}
    errors = []
    for f in FORMS:
        for pid in (f["power"], f["power"] + 1):
            if pid not in POWER:
                errors.append("%s: no power level %d" % (f["asset"], pid))
    for asset, target in list(TRANSFORMS.items()) + list(TRANSFORM_PATCHES.items()):
        if target and target not in ids:
            errors.append("%s transforms into unknown warrior %d" % (asset, target))
    for wid, *_ in BOSSES:
        if wid not in ids:
            errors.append("boss names unknown warrior %d" % wid)
    for f in FORMS:
        if not 0.85 <= BUILD.get(f["asset"], 0) <= 1.2:
            errors.append("%s: no build between 0.85 and 1.2" % f["asset"])
    for name, p, e, *_ in CHALLENGES:
        if p not in ids or e not in ids:
            errors.append("challenge %s names an unknown warrior" % name)
    return errors


def write(files, out):
    for rel, text in files.items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "..", "content"))
    parser.add_argument("--out")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    errors = check_data()
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    files = outputs(args.content)
    if not args.check:
        write(files, args.out or args.content)
        print("wrote %d files" % len(files))
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        write(files, scratch)
        stale = []
        for rel in sorted(files):
            with open(os.path.join(scratch, rel), encoding="utf-8") as made:
                try:
                    with open(os.path.join(args.content, rel), encoding="utf-8") as checked_in:
                        same = made.read() == checked_in.read()
                except FileNotFoundError:
                    same = False
            if not same:
                stale.append(rel)
    if stale:
        print("not what tools/roster/make_roster.py makes (run it): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
