#!/usr/bin/env bash
# Runs a test command in sampled collector stress mode: every program it
# starts collects at every Nth allocation point (and checks the heap after
# each collection) from a phase drawn at random here and printed, so that a
# failure can be replayed exactly.
#   sampled_stress.sh N COMMAND [ARGUMENTS...]
# With KAI_GC_STRESS=N:PHASE already in the environment that phase is used:
#   KAI_GC_STRESS=8:5 ctest --test-dir build -R NAME --output-on-failure
# replays the run that printed "KAI_GC_STRESS=8:5".
set -u
every=$1
shift
if [[ ${KAI_GC_STRESS:-} =~ ^[0-9]+:[0-9]+$ ]]; then
  setting=$KAI_GC_STRESS
else
  setting=$every:$(((RANDOM * 32768 + RANDOM) % every))
fi
export KAI_GC_STRESS=$setting
echo "sampled stress: KAI_GC_STRESS=$setting"
"$@"
rc=$?
if [ $rc != 0 ]; then
  echo "sampled stress: failed with exit code $rc under KAI_GC_STRESS=$setting;" \
    "replay with KAI_GC_STRESS=$setting and the same command"
fi
exit $rc
