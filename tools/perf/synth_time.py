# gdb script (gdb -batch -x synth_time.py --args GAME FLAGS...): times every call of the sound
# synthesizer and prints "synth main <calls> <ms> all <calls> <ms>", main being the calls made
# on the main thread (gdb's thread 1). Nested calls count once; times include gdb's stops, a
# tenths of a millisecond a call: SYNTH_NAMES=engine::semitonesUp times a trivial function for
# comparison.
import os
import time

import gdb

NAMES = os.environ.get(
    "SYNTH_NAMES", "engine::synthesize,engine::synthesizeLayers,engine::synthesizeMusicLoop"
).split(",")
totals = {"main": [0, 0.0], "all": [0, 0.0]}
depth = {}


class Return(gdb.FinishBreakpoint):
    def __init__(self, thread, start):
        super().__init__(gdb.newest_frame(), internal=True)
        self.thread, self.start = thread, start

    def stop(self):
        depth[self.thread] -= 1
        if depth[self.thread] == 0:
            spent = time.perf_counter() - self.start
            for key in ("all", "main") if self.thread == 1 else ("all",):
                totals[key][0] += 1
                totals[key][1] += spent
        return False

    def out_of_scope(self):
        depth[self.thread] = max(0, depth.get(self.thread, 1) - 1)


class Call(gdb.Breakpoint):
    def stop(self):
        thread = gdb.selected_thread().num
        depth[thread] = depth.get(thread, 0) + 1
        Return(thread, time.perf_counter())
        return False


gdb.execute("set pagination off")
gdb.execute("set confirm off")
gdb.execute("starti", to_string=True)
for name in NAMES:
    Call(name, internal=True)
gdb.execute("continue", to_string=True)
print("synth main %d %.2f all %d %.2f" % (totals["main"][0], totals["main"][1] * 1e3,
                                          totals["all"][0], totals["all"][1] * 1e3))
