#!/usr/bin/env python3
"""Renders the HUD, stage and struggle screenshots of docs/.

The banners are moments of the opening; the stages are mid-fight moments against the level-3 bot;
the struggle replays tests/content/Recordings/struggle_opening.rec (two ultimates about to lock)
with a tap appended. Run from the repository root after a build:

    tools/docs_shots/battle_shots.py [--valdrome build/default/app/valdrome] [--only NAME]
"""

import argparse
import os
import subprocess
import sys
import tempfile

OPENING_REC = "tests/content/Recordings/struggle_opening.rec"
TAP = '{"down":["SCREEN_TAB"],"held":["SCREEN_TAB"]}'

# name: (caption, extra shot arguments, frames) — or a replay: (caption, frames after the
# recording, tap at this many frames after it or None)
PLAIN = {
    "hud_ready": ("the READY banner", ["--ai", "3"], 190),
    "hud_fight": ("the FIGHT banner", ["--ai", "3"], 250),
    "stage_perspective": ("a perspective stage", ["--ai", "3", "--map", "3", "--seed", "4"], 1400),
    "stage_parallax": ("a scrolling stage", ["--ai", "3", "--map", "4", "--seed", "2"], 1100),
}
REPLAYS = {
    "hud_struggle": ("a beam struggle, the bar sweeping", 50, None),
    "hud_struggle_result": ("the struggle decided on the bar", 90, 50),
}


def shot(valdrome, out, args, frames, env, scratch):
    cmd = [valdrome, "shot", "--scene", "Battle", "--data-dir", scratch, "--out", out, "--frames", str(frames)] + args
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    parser.add_argument("--out", default="docs")
    parser.add_argument("--only")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    opening = open(OPENING_REC).read()
    recorded = len(opening.splitlines()) - 1
    with tempfile.TemporaryDirectory() as scratch:
        for name, (caption, extra, frames) in PLAIN.items():
            if args.only and name != args.only:
                continue
            shot(args.valdrome, os.path.join(args.out, name + ".png"), extra, frames, env, scratch)
            print("%s: %s" % (name, caption))
        for name, (caption, after, tap) in REPLAYS.items():
            if args.only and name != args.only:
                continue
            frames = ["{}"] * (after + 10)
            if tap is not None:
                frames[tap] = TAP
            rec = os.path.join(scratch, name + ".rec")
            with open(rec, "w") as f:
                f.write(opening + "\n".join(frames) + "\n")
            shot(args.valdrome, os.path.join(args.out, name + ".png"), ["--replay", rec], recorded + after, env, scratch)
            print("%s: %s" % (name, caption))


if __name__ == "__main__":
    sys.exit(main())
