"""The forms written whole by make_roster.py: looks, palettes, colours and which hand-authored
form's special or ultimate timeline each one borrows (the timelines are fitted to the archetypes'
poses, so a borrowed one lands where the hands are)."""

STRIKER_PARTS = {
    "ARM_L": "upper_arm", "ARM_R": "upper_arm", "CHEST": "chest", "FOOT_L": "boot", "FOOT_R": "boot",
    "FOREARM_L": "lower_arm", "FOREARM_R": "lower_arm", "HAND_L": "fist", "HAND_R": "fist", "HEAD": "head",
    "PELVIS": "pelvis", "SHADOW": "shadow", "SHIN_L": "lower_leg", "SHIN_R": "lower_leg",
    "THIGH_L": "upper_leg", "THIGH_R": "upper_leg", "TORSO": "torso",
}
LEAN_ARMS = {"ARM_L": [-9.5, 15.5], "ARM_R": [9.5, 15.5]}
BROAD_JOINTS = {
    "ARM_L": [-13, 17], "ARM_R": [13, 17], "HEAD": [1, 22], "CAPE": [3, 25], "SCARF": [2, 24],
    "CHEST": [0, 10], "FOREARM_L": [0, -16], "FOREARM_R": [0, -16], "HAND_L": [0, -15], "HAND_R": [0, -15],
}


def parts(**changes):
    out = dict(STRIKER_PARTS)
    for bone, part in changes.items():
        if part is None:
            out.pop(bone, None)
        else:
            out[bone] = part
    return out


# asset -> form. "special"/"ultimate": the form whose specialSkillData / ultimateMoveData is used
# (None keeps the archetype's). "palette": the ten slots.
NEW_FORMS = {
    "oska": dict(
        ki="#3ee0d0",
        special="wren", ultimate="wren_ascended",
        look=parts(HAIR_BACK="hair_twintails", HAIR="hair_bangs", CHEST="chest_lean", PELVIS="pelvis_skirt",
                   FOREARM_L="lower_arm_guard", FOREARM_R="lower_arm_guard", HAND_R="hand",
                   THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim", SHIN_L="lower_leg_wrap",
                   SHIN_R="lower_leg_wrap", FOOT_L="foot_wrap", FOOT_R="foot_wrap", SASH="sash_tail"),
        joints=LEAN_ARMS,
        palette=dict(skin="#d9a37e", hair="#1f7f95", outfit_main="#1b4a6b", outfit_trim="#f1e3b5",
                     sash="#e0684b", boots="#3a2c24", eyes="#0e3a44", outline="#08161e")),
    "oska_ascended": dict(
        ki="#8af8ff",
        special="gale_ascended", ultimate=None,
        look=parts(HAIR_BACK="hair_twintails", HAIR="hair_bangs", EYES="eyes_glow", FACE="markings_face",
                   CHEST="chest_lean", PELVIS="pelvis_skirt", SCARF="scarf", GUARD_L="shoulder_guard",
                   GUARD_R="shoulder_guard", FOREARM_L="lower_arm_guard", FOREARM_R="lower_arm_guard",
                   MARKS_ARM="markings_arm", HAND_R="hand", THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim",
                   SHIN_L="lower_leg_wrap", SHIN_R="lower_leg_wrap", FOOT_L="foot_wrap", FOOT_R="foot_wrap"),
        joints=LEAN_ARMS,
        palette=dict(skin="#e2b08c", hair="#7ff0ff", outfit_main="#0f3552", outfit_trim="#ffffff",
                     sash="#ff8a6a", boots="#2a2220", eyes="#e8ffff", outline="#061219")),
    "harrow": dict(
        ki="#e6f04a",
        special="basalt", ultimate=None,
        look=parts(HAIR="hair_locks", HEAD="head_fierce", CHEST="chest_coat", PELVIS="pelvis_skirt",
                   SCARF="scarf", ARM_L="upper_arm_sleeve", ARM_R="upper_arm_sleeve", FOREARM_L="lower_arm_guard",
                   FOREARM_R="lower_arm_guard", THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim",
                   SHIN_L="lower_leg_slim", SHIN_R="lower_leg_slim", FOOT_L="boot_heavy", FOOT_R="boot_heavy"),
        joints=LEAN_ARMS,
        palette=dict(skin="#c68c63", hair="#cfd83a", outfit_main="#3b3f2a", outfit_trim="#c9a44a",
                     sash="#7a2a3e", boots="#201a16", eyes="#3a2a10", outline="#12140a")),
    "harrow_ascended": dict(
        ki="#f8ffa0",
        special="thorn", ultimate="frost",
        look=parts(HAIR_BACK="hair_ascended_back", HAIR="hair_locks", EYES="eyes_glow", HEAD="head_fierce",
                   CHEST="chest_coat", MARKS="markings", PELVIS="pelvis_skirt", CAPE="cape",
                   ARM_L="upper_arm_sleeve", ARM_R="upper_arm_sleeve", GUARD_L="shoulder_guard",
                   GUARD_R="shoulder_guard", FOREARM_L="lower_arm_guard", FOREARM_R="lower_arm_guard",
                   THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim", SHIN_L="lower_leg_slim",
                   SHIN_R="lower_leg_slim", FOOT_L="boot_heavy", FOOT_R="boot_heavy"),
        joints=LEAN_ARMS,
        palette=dict(skin="#cf966c", hair="#f4ff8a", outfit_main="#23261a", outfit_trim="#ffd86a",
                     sash="#a02e4a", boots="#16120e", eyes="#fffbe0", outline="#0c0e06")),
    "oska_tempest": dict(
        ki="#b8fff4",
        special="halcyon_ascended", ultimate=None,
        look=parts(HAIR_BACK="hair_twintails", HAIR="hair_flame_tall", EYES="eyes_glow", FACE="markings_face",
                   CHEST="chest_lean", MARKS="markings", PELVIS="pelvis_skirt", CAPE="cape", GUARD_L="shoulder_guard",
                   GUARD_R="shoulder_guard", FOREARM_L="lower_arm_guard", FOREARM_R="lower_arm_guard",
                   MARKS_ARM="markings_arm", HAND_R="hand", THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim",
                   SHIN_L="lower_leg_wrap", SHIN_R="lower_leg_wrap", FOOT_L="foot_wrap", FOOT_R="foot_wrap"),
        joints=LEAN_ARMS,
        palette=dict(skin="#e8bc98", hair="#e8fbff", outfit_main="#0a2e4a", outfit_trim="#9ff6ec",
                     sash="#ff7a5a", boots="#221a18", eyes="#f0ffff", outline="#04101a")),
    "thorn_apex": dict(
        ki="#d07cff",
        special="gorvan", ultimate=None,
        look=parts(CAPE="cape", HAIR_BACK="hair_ascended_back", HAIR="horns", HEAD="head_fierce", EYES="eyes_glow",
                   FACE="markings_face", CHEST="chest_broad", MARKS="markings", TORSO="torso_broad",
                   SASH="sash_tail", ARM_L="upper_arm_broad", ARM_R="upper_arm_broad", FOREARM_L="lower_arm_broad",
                   FOREARM_R="lower_arm_broad", GUARD_L="shoulder_guard", GUARD_R="shoulder_guard",
                   MARKS_ARM="markings_arm", FOOT_L="boot_heavy", FOOT_R="boot_heavy"),
        joints=BROAD_JOINTS,
        palette=dict(skin="#d8b89a", hair="#6a2a9c", outfit_main="#24142e", outfit_trim="#e6d6ff",
                     sash="#8a1c3c", boots="#140c18", eyes="#ffe6ff", outline="#0c0410")),
    "gorvan_wrath": dict(
        ki="#7cff2a",
        special="tasmir_hyp4", ultimate=None,
        look=parts(HAIR="horns", HEAD="head_fierce", EYES="eyes_glow", FACE="markings_face", CAPE="cape",
                   CHEST="chest_broad", MARKS="markings", TORSO="torso_broad", ARM_L="upper_arm_broad",
                   ARM_R="upper_arm_broad", FOREARM_L="lower_arm_broad", FOREARM_R="lower_arm_broad",
                   GUARD_L="shoulder_guard", GUARD_R="shoulder_guard", MARKS_ARM="markings_arm",
                   FOOT_L="boot_heavy", FOOT_R="boot_heavy"),
        joints=BROAD_JOINTS,
        palette=dict(skin="#6e6a80", hair="#101014", outfit_main="#3a1410", outfit_trim="#e0b848",
                     sash="#1a1418", boots="#100e12", eyes="#d4ff4a", outline="#060508")),
    "tasmir_hyp5": dict(
        ki="#c8f4ff",
        special="halcyon", ultimate="frost_ascended",
        look=parts(CAPE="cape", HAIR_BACK="hair_long_back", HAIR="hair_flame_tall", EYES="eyes_glow",
                   FACE="markings_face", CHEST="chest_coat", MARKS="markings", PELVIS="pelvis_skirt",
                   ARM_L="upper_arm_sleeve", ARM_R="upper_arm_sleeve", FOREARM_L="lower_arm_guard",
                   FOREARM_R="lower_arm_guard", GUARD_L="shoulder_guard", GUARD_R="shoulder_guard",
                   HAND_R="hand", THIGH_L="upper_leg_slim", THIGH_R="upper_leg_slim", SHIN_L="lower_leg_slim",
                   SHIN_R="lower_leg_slim", FOOT_L="boot_heavy", FOOT_R="boot_heavy"),
        joints={},
        palette=dict(skin="#eadcd8", hair="#b8f0ff", outfit_main="#0a0a16", outfit_trim="#9fe4ff",
                     sash="#2a5c8c", boots="#08080e", eyes="#ffffff", outline="#04060c")),
}
