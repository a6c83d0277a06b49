# SPDX-License-Identifier: MIT
# A planner table of `rows` rows (awk -v rows=N -f varied_table.awk): every class, capture data
# on two rows in three, the same rows for the same N.
BEGIN {
    srand(7)
    split("slow mild fast wink", classes, " ")
    print "class,slope,response,concentration,max_signal,tested_capture"
    for (i = 0; i < rows; i++) {
        capture = (i % 3 == 0) ? "," : sprintf("%d,%d", 50 + int(rand() * 200), 100 + int(rand() * 400))
        printf "%s,%.3f,%.1f,%d,%s\n", classes[i % 4 + 1], 0.05 + rand() * 2, 5 + rand() * 100, 1 + int(rand() * 500), capture
    }
}
