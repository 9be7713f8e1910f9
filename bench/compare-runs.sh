#!/usr/bin/env bash
# Runs the demo and test firmware headless through two zr480 builds over a fixed set of key
# sequences and clock rates, and reports every run whose --json or --lcd output differs.
# Use it to show that a change to the core leaves emulated behaviour exactly as it was:
#   bench/compare-runs.sh OLD_BUILD/bin NEW_BUILD/bin
# Each bin folder must hold zr480, kq30_demo.sim and autotest.sim. Exit status 1 on a difference.
set -euo pipefail
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$new/zr480" asm "$(dirname "$0")/cpubound.asm" -o "$work/cpubound.sim"

# image|arguments: one run per line.
runs=(
    "kq30_demo.sim|--until-ms 1500"
    "kq30_demo.sim|--until-ms 3000 --key 1@400 --key 2@700 --key +@1000 --key 7@1300 --key =@1600"
    "kq30_demo.sim|--until-ms 1200 --key 1@200 --key +@400 --key 7@600 --key =@800"
    "kq30_demo.sim|--until-ms 4000 --key 9@100 --key x@300 --key 9@500 --key =@700 --key -@900 --key 5@1100 --key =@1300 --key Clear@2000 --key 4@2500 --key /@2700 --key 0@2900 --key =@3100"
    "kq30_demo.sim|--until-ms 5000 --key On/Off@300 --key On/Off@1500 --key 3@2500 --key .@2700 --key 5@2900 --key =@3200"
    "kq30_demo.sim|--until-ms 2500 --key ->M@200 --key MRC@500 --key (-)@800 --key 8@1000 --key PI@1200 --key ^@1400 --key 2@1600 --key =@1800"
    "kq30_demo.sim|--until-ms 3000 --tick-ns 250 --key 5@100 --key 5@150 --key 5@200 --key +@400 --key 6@600 --key =@800 --key BS@1000 --key up@1200 --key left@1400 --key down@1600 --key right@1800"
    "kq30_demo.sim|--until-ms 2000 --tick-ns 7000 --key 7@300 --key 8@600 --key x@900 --key 2@1200 --key =@1500"
    "kq30_demo.sim|--until-ms 6000 --key On/Off@500 --key 1@3000 --key On/Off@4000 --key 2@5000"
    "kq30_demo.sim|--steps 200000 --key 4@50"
    "autotest.sim|--until-ms 1500"
    "autotest.sim|--until-ms 3000 --key 1@300 --key On/Off@800 --key =@1200 --key On/Off@2000"
    "autotest.sim|--until-ms 2000 --tick-ns 300 --key Enter@100 --key Game@400 --key Que@700"
    "cpubound.sim|--steps 3000000"
    "cpubound.sim|--until-ms 500 --tick-ns 3000"
)

status=0
for run in "${runs[@]}"; do
    image=${run%%|*}
    read -r -a args <<<"${run#*|}"
    for mode in --json --lcd; do
        old_image=$old/$image new_image=$new/$image
        [[ $image == cpubound.sim ]] && old_image=$work/cpubound.sim new_image=$work/cpubound.sim
        "$old/zr480" run "$old_image" "${args[@]}" "$mode" >"$work/old.txt" 2>&1 || true
        "$new/zr480" run "$new_image" "${args[@]}" "$mode" >"$work/new.txt" 2>&1 || true
        if cmp -s "$work/old.txt" "$work/new.txt"; then
            echo "same     $image ${args[*]} $mode"
        else
            echo "DIFFERS  $image ${args[*]} $mode"
            status=1
        fi
    done
done
exit $status
