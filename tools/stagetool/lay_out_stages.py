#!/usr/bin/env python3
# How the timetables of level 1 were first laid out: from a short design list (goal, rules, the
# mean gap between cars, the car levels and their weights), cars at seeded random times and
# lanes, no lane used twice within 2 s, one-way stages in lanes 4 to 8 only. Each stage then got
# the variant (the last argument, one per stage) whose bot results fitted the curve best.
# The files in assets/Data/Stage are the game's data now: edit them (and check them with
# `stage-tool check`), do not run this over them again.
#
#   tools/stagetool/lay_out_stages.py OUT_ROOT [v1,v2,...,v16]
import json, random, os, sys
root = sys.argv[1]
VARIANT = [int(x) for x in sys.argv[2].split(',')] if len(sys.argv) > 2 else [0] * 16
# goal, both directions, running allowed, braking allowed, mean gap (s), car levels: weights
S = [
 (1, False, True,  True,  2.6, {1: 1}),
 (1, False, True,  True,  2.3, {1: 3, 2: 1}),
 (2, False, True,  True,  2.2, {1: 2, 2: 2}),
 (1, False, True,  False, 2.3, {1: 2, 2: 2, 3: 1}),
 (2, True,  True,  True,  2.0, {1: 2, 2: 2}),
 (2, False, False, True,  2.5, {1: 3, 2: 1}),
 (2, False, True,  True,  1.8, {2: 2, 3: 2, 4: 1}),
 (3, False, True,  True,  1.8, {1: 1, 2: 2, 3: 2}),
 (2, True,  True,  False, 1.85, {2: 2, 3: 2, 4: 1}),
 (2, False, False, True,  1.9, {2: 1, 3: 2, 4: 2, 5: 1}),
 (3, True,  True,  True,  1.55, {2: 1, 3: 2, 4: 2, 5: 1}),
 (2, True,  False, True,  1.75, {3: 2, 4: 2, 5: 2}),
 (3, False, True,  False, 1.45, {3: 1, 4: 2, 5: 2, 6: 1}),
 (3, True,  True,  True,  1.2, {4: 2, 5: 2, 6: 2}),
 (4, True,  True,  False, 1.9, {3: 1, 4: 2, 5: 2, 6: 2}),
 (3, True,  False, True,  1.75, {3: 2, 4: 2, 5: 2, 6: 2}),
]
CYCLE_SECONDS = 26.0  # a walked cycle and room for a slow one; the traffic lasts 1.3 times the goal

for n, (goal, both, acc, brk, gap, levels) in enumerate(S, 1):
    rng = random.Random(20261224 + n + 1000 * VARIANT[n - 1])
    cond = {"isBothDir": both, "cycle": goal, "canAccel": acc, "canBrake": brk}
    lanes = list(range(9)) if both else list(range(4, 9))
    dur = goal * CYCLE_SECONDS * 1.3
    items, t, lastLaneTime = [], 1.0, {}
    lv = [k for k, w in levels.items() for _ in range(w)]
    while t < dur:
        for _ in range(20):
            lane = rng.choice(lanes)
            if t - lastLaneTime.get(lane, -99) >= 2.0: break
        lastLaneTime[lane] = t
        items.append({"time": round(t, 1), "level": rng.choice(lv), "lane": lane})
        t += gap * rng.uniform(0.45, 1.55)
    d = os.path.join(root, "Data/Stage/Lv1")
    os.makedirs(d + "/Condition", exist_ok=True); os.makedirs(d + "/Car", exist_ok=True)
    open(f"{d}/Condition/{n:03d}.txt", "w").write(json.dumps(cond, separators=(",", ":")) + "\n")
    open(f"{d}/Car/{n:03d}.txt", "w").write(json.dumps({"items": items}, separators=(",", ":")) + "\n")
    print(n, goal, both, acc, brk, len(items), round(dur), sorted(levels))
