#!/usr/bin/env python3
"""Makes tests/content/Recordings/struggle_opening.rec: a recorded fight up to the moment both
fighters' ultimates meet head-on and lock into a struggle, with no tap yet.

The autopilot (skill 3) plays seed 75 against the level-3 bot with its input recorded; the
recording is cut a few frames before the first struggle and the pilot's screen taps are taken
out, so a test can append its own tap. Remake it whenever the fight's rules or tuning change
(the replay test then says the struggle no longer comes). Run from the repository root:

    tools/struggle_recording/make_struggle_recording.py [--valdrome build/default/app/valdrome]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

OUT = "tests/content/Recordings/struggle_opening.rec"
SEED = 75
# Frames kept before the struggle begins (the trace counts a few boot frames the recording lacks).
MARGIN = 8


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as scratch:
        rec = os.path.join(scratch, "fight.rec")
        trace = os.path.join(scratch, "trace.jsonl")
        subprocess.run([args.valdrome, "battle", "--headless", "--pilot", "3", "--ai", "3", "--seed", str(SEED),
                        "--data-dir", scratch, "--record", rec, "--trace", trace, "--frames", "20000"],
                       env=env, check=True, stdout=subprocess.DEVNULL)
        start = None
        for line in open(trace):
            r = json.loads(line)
            if r.get("event") == "skill" and r.get("what") == "struggle":
                start = r["frame"]
                break
        if start is None:
            sys.exit("no struggle in the fight of seed %d: pick another seed" % SEED)
        lines = open(rec).read().splitlines()
        header, frames = lines[0], lines[1:start - MARGIN]
    kept = []
    for frame in frames:
        record = json.loads(frame)
        for key in ("down", "held"):
            if key in record:
                record[key] = [b for b in record[key] if b != "SCREEN_TAB"]
                if not record[key]:
                    del record[key]
        kept.append(json.dumps(record, separators=(",", ":")))
    with open(OUT, "w") as out:
        out.write(header + "\n" + "\n".join(kept) + "\n")
    print("wrote %s: %d frames, the struggle begins at trace frame %d" % (OUT, len(kept), start))


if __name__ == "__main__":
    main()
