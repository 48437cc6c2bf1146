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


# name: (caption, p1, p2, map, frames of input, frames to render)
def shots():
    charge = hold("CHARGE", 200)
    return {
        "ki_volley": ("a ki blast volley", 1, 2, 1,
                      idle(OPENING) + walk(-1, 0, 20) + sum((tap("KI") + idle(14) for _ in range(4)), []), None),
        "special_blast": ("placed blasts released one by one", 1, 3, 2, idle(OPENING) + charge + tap("SPECIAL"), 150),
        "special_vorlax": ("a spread of blasts", 3, 1, 3, idle(OPENING) + charge + tap("SPECIAL"), 95),
        "special_big_blast": ("a big blast", 7, 2, 4, idle(OPENING) + charge + tap("SPECIAL"), 110),
        "special_big_bang": ("a sun ball", 32000000, 1, 5, idle(OPENING) + charge + tap("SPECIAL"), 125),
        "special_energy_ball": ("an energy ball", 2, 1, 6, idle(OPENING) + charge + tap("SPECIAL"), 130),
        "special_dragon_punch": ("a flying fist", 4, 2, 1, idle(OPENING) + charge + tap("SPECIAL"), 95),
        "special_keng_zang": ("cutting discs", 5, 1, 2, idle(OPENING) + charge + tap("SPECIAL"), 170),
        "special_ghost": ("homing spirits", 8, 2, 3, idle(OPENING) + charge + tap("SPECIAL"), 125),
        "beam": ("a beam reaching the opponent", 1, 2, 4,
                 idle(OPENING) + hold("CHARGE", 230) + [{"held": ["CHARGE"], "down": ["KI"]}], 120),
        "beam_lance": ("a lance beam", 5, 1, 5,
                       idle(OPENING) + hold("CHARGE", 230) + [{"held": ["CHARGE"], "down": ["KI"]}], 125),
        "transform": ("a transformation close-up", 1, 2, 6,
                      idle(OPENING) + hold("CHARGE", 320) + tap("TRANSFORM_POWER"), 80),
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
        for name, (caption, p1, p2, arena, frames, extra) in shots().items():
            if args.only and name != args.only:
                continue
            header = {"recording": "valdrome-input", "version": 1, "seed": 7, "dt": 1 / 60,
                      "match": {"p1": p1, "p2": p2, "map": arena, "mode": "TRANING", "ai": args.ai},
                      "axes": ["Horizontal", "Vertical"], "buttons": BUTTONS}
            script = os.path.join(scratch, name + ".rec")
            tail = extra if extra is not None else 0
            with open(script, "w") as f:
                f.write(json.dumps(header) + "\n")
                for frame in frames + idle(tail):
                    f.write(json.dumps(frame) + "\n")
            out = os.path.join(args.out, "skill_" + name + ".png")
            total = len(frames) + tail
            command = [args.valdrome, "shot", "--out", out, "--frames", str(total), "--replay", script,
                       "--data-dir", os.path.join(scratch, "data")]
            print(f"{out}: {caption}", flush=True)
            if subprocess.run(command).returncode != 0:
                print(f"docs_shots: {name} failed", file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
