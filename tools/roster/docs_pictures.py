#!/usr/bin/env python3
"""Renders the roster's pictures in docs/: roster.png (every form side by side), stage_<n>.png (a
mid-fight moment on every stage) and, with --balance N, balance.png from N fights per pairing.
Run from the repository root after a build:

    tools/roster/docs_pictures.py [--build build/default] [--balance 100] [--level 2]
"""

import argparse
import json
import os
import subprocess
import tempfile

PAIRS = {1: (10, 8), 2: (5, 10), 3: (7, 2), 4: (9, 4), 5: (1, 6), 6: (3, 21000000)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--out", default="docs")
    parser.add_argument("--balance", type=int, default=0)
    parser.add_argument("--level", type=int, default=2)
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    valdrome = os.path.join(args.build, "app", "valdrome")
    subprocess.run([os.path.join(args.build, "tools", "roster_sheet", "roster_sheet"), "--out",
                    os.path.join(args.out, "roster.png")], check=True)
    with open("content/DataTable/ConfigBattleMap.json") as f:
        maps = json.load(f)["records"]
    with tempfile.TemporaryDirectory() as scratch:
        for m in maps:
            # A different pair on every stage, well into the fight.
            p1, p2 = PAIRS.get(m["id"], (1, 2))
            out = os.path.join(args.out, "stage_%d.png" % m["id"])
            subprocess.run([valdrome, "shot", "--scene", "Battle", "--data-dir", scratch, "--out", out, "--frames",
                            "700", "--ai", "3", "--seed", str(m["id"]), "--map", str(m["id"]), "--p1", str(p1),
                            "--p2", str(p2)], env=env, check=True, stdout=subprocess.DEVNULL)
            print("stage_%d: %s" % (m["id"], m["name"]))
    if args.balance:
        subprocess.run([valdrome, "balance", "--fights", str(args.balance), "--level", str(args.level), "--out",
                        os.path.join(args.out, "balance.png")],
                       env=env, check=True)


if __name__ == "__main__":
    main()
