#!/usr/bin/env python3
"""Renders docs/tournament.png (a bracket with the final to play) and docs/challenges.png (the next
challenge stage). The bracket comes from a short economy run (`valdrome sim --economy`) stopped
after seven fights, whose data folder the screenshots then open. Run from the repository root
after a build:

    tools/docs_shots/tournament_shots.py [--valdrome build/default/app/valdrome] [--out docs]
"""

import argparse
import os
import subprocess
import tempfile

FIGHTS = 7  # seed 1: the player has won the quarter- and semi-final of the second round's run


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    parser.add_argument("--out", default="docs")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([args.valdrome, "sim", "--economy", "--fights", str(FIGHTS), "--seed", "1", "--data-dir",
                        scratch], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for view, name in (("TournamentView", "tournament"), ("ChallengesView", "challenges")):
            out = os.path.join(args.out, name + ".png")
            subprocess.run([args.valdrome, "shot", "--scene", "Boot", "--data-dir", scratch, "--view", view,
                            "--frames", "200", "--out", out], env=env, check=True, stdout=subprocess.DEVNULL)
            print("wrote", out)


if __name__ == "__main__":
    main()
