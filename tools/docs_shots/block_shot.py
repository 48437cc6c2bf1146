#!/usr/bin/env python3
"""Renders docs/block.png: the player holds BLOCK against the level-4 bot, and the frame after the
first blow the guard takes is shown (guard pose, shield and block spark). Run from the repository
root after a build:

    tools/docs_shots/block_shot.py [--valdrome build/default/app/valdrome] [--out docs/block.png]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

BUTTONS = ["ATK", "KI", "TELEPORT", "TRANSFORM_POWER", "SPECIAL", "BLOCK", "CHARGE", "SCREEN_TAB"]
OPENING = 290  # frames until both fighters are released


def first_block(trace):
    for line in open(trace):
        r = json.loads(line)
        if r.get("event") == "hit" and r.get("result") == "blocked" and r.get("victim", "").startswith("Player_"):
            return r["frame"]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    parser.add_argument("--out", default="docs/block.png")
    args = parser.parse_args()
    header = {"recording": "valdrome-input", "version": 1, "seed": 2, "dt": 1 / 60,
              "match": {"p1": 1, "p2": 7, "map": 1, "mode": "VERSUS", "ai": 4},
              "axes": ["Horizontal", "Vertical"], "buttons": BUTTONS}
    frames = [{}] * OPENING + [{"held": ["BLOCK"], "down": ["BLOCK"]}] + [{"held": ["BLOCK"]}] * 900
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "block.rec")
        with open(script, "w") as f:
            f.write(json.dumps(header) + "\n")
            for frame in frames:
                f.write(json.dumps(frame) + "\n")
        trace = os.path.join(scratch, "block.jsonl")
        data = os.path.join(scratch, "data")
        subprocess.run([args.valdrome, "battle", "--headless", "--replay", script, "--trace", trace, "--data-dir", data],
                       stdout=subprocess.DEVNULL, check=False)
        frame = first_block(trace)
        if frame is None:
            print("block_shot: the bot never struck the guard", file=sys.stderr)
            return 1
        command = [args.valdrome, "shot", "--scene", "Battle", "--out", args.out, "--frames", str(frame + 1),
                   "--replay", script, "--data-dir", data]
        return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main())
