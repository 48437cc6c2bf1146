#!/usr/bin/env python3
"""Finds roster_data.py's TUNING and DAMAGE_SCALE by measurement: runs `valdrome balance`, then
scales each warrior's hp and damage by how far its win rate is from 50 % (a logit step of
`--step`), and the damage of all by how far the mean fight length is from `--length` seconds;
writes roster_data.py and the content after every round. Run from anywhere after a build:

    tools/roster/tune_balance.py [--fights 40] [--rounds 3] [--step 0.35] [--length 68]
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(HERE, "roster_data.py")


def read_tuning():
    text = open(DATA).read()
    scale = float(re.search(r"^DAMAGE_SCALE = ([0-9.]+)", text, re.M).group(1))
    block = text[text.index("TUNING = {"):]
    tuning = {m.group(1): (float(m.group(2)), float(m.group(3)))
              for m in re.finditer(r'"(\w+)": \(([0-9.]+), ([0-9.]+)\)', block)}
    return scale, tuning


def write_tuning(scale, tuning):
    text = open(DATA).read()
    text = re.sub(r"^DAMAGE_SCALE = [0-9.]+", "DAMAGE_SCALE = %.3f" % scale, text, flags=re.M)
    head = text[:text.index("TUNING = {")]
    body = "TUNING = {\n" + "".join('    "%s": (%.3f, %.3f),\n' % (a, h, d) for a, (h, d) in tuning.items()) + "}\n"
    open(DATA, "w").write(head + body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default=os.path.join(ROOT, "build", "default", "app", "valdrome"))
    parser.add_argument("--fights", type=int, default=40)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--step", type=float, default=0.35)
    parser.add_argument("--length", type=float, default=68.0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    make = [sys.executable, os.path.join(HERE, "make_roster.py")]
    with open(os.path.join(ROOT, "content", "DataTable", "ConfigWarrior.json")) as f:
        asset_of = {r["id"]: r["config_asset"] for r in json.load(f)["records"]}
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "balance.json")
        for round_ in range(args.rounds):
            subprocess.run(make, check=True, stdout=subprocess.DEVNULL)
            subprocess.run([args.valdrome, "balance", "--fights", str(args.fights), "--seed",
                            str(args.seed + 7 * round_), "--json", report], check=True, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(report) as f:
                result = json.load(f)
            scale, tuning = read_tuning()
            lengths = [p["meanSeconds"] for p in result["pairs"]]
            mean = sum(lengths) / len(lengths)
            rates = {asset_of[w["id"]]: w["winRate"] for w in result["warriors"]}
            print("round %d: fights %.0f-%.0f s (mean %.1f), draws %d; " % (round_, min(lengths), max(lengths), mean,
                                                                            result["draws"]) +
                  " ".join("%s %.0f%%" % (a, 100 * p) for a, p in rates.items()), flush=True)
            for asset, rate in rates.items():
                rate = min(0.95, max(0.05, rate))
                strength = math.exp(2 * args.step * (0.5 - rate))
                hp, damage = tuning[asset]
                tuning[asset] = (hp * math.sqrt(strength), damage * math.sqrt(strength))
            write_tuning(scale * (mean / args.length) ** 0.8, tuning)
    subprocess.run(make, check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
