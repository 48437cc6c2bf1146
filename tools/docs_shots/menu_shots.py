#!/usr/bin/env python3
"""Renders the screenshots of the menus, the fight set-up screens and their dialogs into docs/,
each from its own start of the game (`valdrome shot --scene Boot`), at 1280x720 and, for the main
menu and a pick screen, at a 19.5:9 phone's 2340x1080. Run from the repository root after a build:

    tools/docs_shots/menu_shots.py [--valdrome build/default/app/valdrome] [--only NAME]
"""

import argparse
import os
import subprocess
import sys
import tempfile

PHONE = "2340x1080"

# name: the shot's options after `valdrome shot --scene Boot`.
SHOTS = {
    "main_menu": ["--frames", "200"],
    "main_menu_dialog": ["--frames", "320", "--press", "back"],
    "menu_select_mode": ["--view", "SelectModeView", "--frames", "400"],
    "menu_settings": ["--view", "SettingView", "--frames", "400"],
    "menu_controls": ["--view", "TutorialView", "--frames", "400"],
    "dialog_credits": ["--frames", "320", "--press", "BTN_CREDIT"],
    "setup_arcade": ["--view", "ArcadeView", "--frames", "420"],
    "setup_versus": ["--view", "VersusView", "--frames", "420"],
    "setup_versus_bot": ["--view", "VersusView", "--done", "1", "--frames", "440"],
    "setup_versus_map": ["--view", "VersusView", "--done", "2", "--frames", "500"],
    "setup_boss": ["--view", "BossView", "--frames", "420"],
    "setup_prepare": ["--view", "PrepareFightView", "--frames", "420"],
    "dialog_unlock": ["--view", "VersusView", "--press", "warrior:5", "--frames", "480"],
    "dialog_message": ["--view", "BossView", "--press", "warrior:5", "--frames", "480"],
    "main_menu_phone": ["--frames", "200", "--size", PHONE],
    "setup_versus_phone": ["--view", "VersusView", "--done", "1", "--frames", "440", "--size", PHONE],
}

# The battle's pause screen: a fight past its opening, then the HUD's pause button.
BATTLE_SHOTS = {
    "battle_pause": ["--scene", "Battle", "--p1", "1", "--p2", "2", "--map", "1", "--frames", "420",
                     "--press", "PAUSE_BTN"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--valdrome", default="build/default/app/valdrome")
    parser.add_argument("--only", help="render just this shot")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    shots = {name: ["--scene", "Boot"] + options for name, options in SHOTS.items()}
    shots.update(BATTLE_SHOTS)
    if args.only:
        if args.only not in shots:
            sys.exit(f"no shot {args.only}; shots: {', '.join(shots)}")
        shots = {args.only: shots[args.only]}
    # One data folder for all: the sprite sheets baked for the first shot serve the others.
    with tempfile.TemporaryDirectory(prefix="valdrome_menu_shots_") as data:
        for name, options in shots.items():
            out = os.path.join("docs", name + ".png")
            command = [args.valdrome, "shot", *options, "--data-dir", data, "--out", out]
            print(" ".join(command[1:]), flush=True)
            subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
