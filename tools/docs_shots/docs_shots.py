#!/usr/bin/env python3
"""Renders the skill screenshots of docs/ from scripted input.

Each shot is a hand-written input script (the recording format of `valdrome battle --record`):
the player charges, then presses the skill's button, and the frame is taken while the skill is in
the air. Run from the repository root after a build:

    tools/docs_shots/docs_shots.py [--valdrome build/default/app/valdrome] [--only NAME]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

BUTTONS = ["ATK", "KI", "TELEPORT", "TRANSFORM_POWER", "SPECIAL", "BLOCK", "CHARGE", "SCREEN_TAB"]
OPENING = 290  # frames until both fighters are released


def idle(n):
    return [{}] * n


def hold(button, n):
    return [{"held": [button], "down": [button]}] + [{"held": [button]}] * (n - 1)


def tap(button):
    return [{"held": [button], "down": [button]}]


def walk(x, y, n):
    return [{"axes": {"Horizontal": x, "Vertical": y}}] * n


def moment(trace, kind):
    """The frame to show: halfway between the player's `kind` leaving and its first strike (or
    a second after it left when it never strikes); for a volley of blasts, just after the last
    left; for a transformation, its middle; for "STATE:NAME+N", N frames after the player enters
    the state NAME."""
    left = struck = last = None
    state, _, after = kind[len("STATE:"):].partition("+") if kind.startswith("STATE:") else ("", "", "")
    for line in open(trace):
        r = json.loads(line)
        if not r.get("fighter", "").startswith("Player_"):
            continue
        if state and r.get("event") == "state" and r.get("stateName") == state:
            return r["frame"] + int(after or 0)
        if kind == "TRANSFORM" and r.get("event") == "state" and r.get("stateName") == "TRANSFORM_STATE":
            return r["frame"] + 70
        if r.get("event") == "skill" and r.get("skill") == kind:
            if r.get("what") in ("launched", "released"):
                last = r["frame"]
                if left is None:
                    left = r["frame"]
            if left is not None and struck is None and r.get("what") == "struck":
                struck = r["frame"]
    if left is None:
        return None
    if kind == "KiBlast":
        return last + 5
    return (left + struck) // 2 + 2 if struck is not None else left + 60


# name: (caption, p1, p2, map, frames of input, what to show: a skill class or TRANSFORM)
def shots():
    charge = hold("CHARGE", 200)
    return {
        "ki_volley": ("a ki blast volley", 1, 2, 1,
                      idle(OPENING) + walk(-1, 0, 100) + idle(5) + sum((tap("KI") + idle(28) for _ in range(3)), []), "KiBlast"),
        "special_blast": ("placed blasts released one by one", 1, 3, 2, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "KiBlastSpecial"),
        "special_vorlax": ("a spread of blasts", 3, 1, 3, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "KiBlastVorlax"),
        "special_big_blast": ("a big blast", 7, 2, 4, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "BigKiblast"),
        "special_big_bang": ("a sun ball", 32000000, 1, 5, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "BigBang"),
        "special_energy_ball": ("an energy ball", 2, 1, 6, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "EnergyBall"),
        "special_dragon_punch": ("a flying fist", 4, 2, 1, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "DragonPunch"),
        "special_keng_zang": ("cutting discs", 5, 1, 2, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "KengZang"),
        "special_ghost": ("homing spirits", 8, 2, 3, idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "KiGhostSpecial"),
        "beam": ("a beam reaching the opponent", 1, 2, 4,
                 idle(OPENING) + hold("CHARGE", 230) + [{"held": ["CHARGE"], "down": ["KI"]}], "EnergyBeam"),
        "beam_lance": ("a lance beam", 5, 1, 5,
                       idle(OPENING) + hold("CHARGE", 230) + [{"held": ["CHARGE"], "down": ["KI"]}], "QelvarGun"),
        "transform": ("a transformation close-up", 1, 2, 6,
                      idle(OPENING) + hold("CHARGE", 320) + idle(8) + tap("TRANSFORM_POWER"), "TRANSFORM"),
        "closeup_special": ("a special skill's close-up on a perspective stage", 2, 1, 1,
                            idle(OPENING) + charge + idle(8) + tap("SPECIAL"), "STATE:SPECIAL_KI_SKILL_STATE+30"),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    parser.add_argument("--out", default="docs")
    parser.add_argument("--only", help="render this shot only")
    parser.add_argument("--ai", type=int, default=0, help="the bot's level (default 0: it stays out of the way)")
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for name, (caption, p1, p2, arena, frames, kind) in shots().items():
            if args.only and name != args.only:
                continue
            header = {"recording": "valdrome-input", "version": 1, "seed": 7, "dt": 1 / 60,
                      "match": {"p1": p1, "p2": p2, "map": arena, "mode": "TRANING", "ai": args.ai},
                      "axes": ["Horizontal", "Vertical"], "buttons": BUTTONS}
            script = os.path.join(scratch, name + ".rec")
            with open(script, "w") as f:
                f.write(json.dumps(header) + "\n")
                for frame in frames + idle(600):
                    f.write(json.dumps(frame) + "\n")
            # A headless run first finds the moment to show.
            trace = os.path.join(scratch, name + ".jsonl")
            subprocess.run([args.valdrome, "battle", "--headless", "--replay", script, "--trace", trace,
                            "--data-dir", os.path.join(scratch, "data")], stdout=subprocess.DEVNULL, check=False)
            total = moment(trace, kind)
            if total is None:
                print(f"docs_shots: {name}: the player never used {kind}", file=sys.stderr)
                failed = True
                continue
            out = os.path.join(args.out, "skill_" + name + ".png")
            command = [args.valdrome, "shot", "--scene", "Battle", "--out", out, "--frames", str(total), "--replay", script,
                       "--data-dir", os.path.join(scratch, "data")]
            print(f"{out}: {caption}", flush=True)
            if subprocess.run(command).returncode != 0:
                print(f"docs_shots: {name} failed", file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
