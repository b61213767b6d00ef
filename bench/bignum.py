# The same computation in python3's integers: seconds per round.
import sys, time

def round_once():
    acc = 1
    for i in range(2, 3001):
        acc = acc * i
    p = 1
    for _ in range(1000):
        p = p * 7
    q, r = divmod(acc, p)
    return acc.bit_length() + (q & 0xFFFF) + (r & 0xFFFF)

rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 20
round_once()
start = time.perf_counter()
for _ in range(rounds):
    round_once()
print("%.6f" % ((time.perf_counter() - start) / rounds))
