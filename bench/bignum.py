# The same computation in python3's integers: CPU seconds per round, the
# rounds repeated for at least half a second.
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
done, start = 0, time.process_time()
while done < rounds or time.process_time() - start < 0.5:
    round_once()
    done += 1
print("%.6f" % ((time.process_time() - start) / done))
