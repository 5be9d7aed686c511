"""kargolek-cli.exe list --csv through a pipe, under wine: every row and every line break inside a
cell ends in CR LF once, and Python's csv reads the header and a row per ad."""
import csv
import io
import subprocess
import sys

wine, cli, store, ads = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
out = subprocess.run([wine, cli, "list", "--dir", "Z:" + store, "--csv", "--today", "20261216"],
                     stdout=subprocess.PIPE, check=True).stdout
assert b"\r\r" not in out and out.count(b"\n") == out.count(b"\r\n"), out[:300]
rows = list(csv.reader(io.StringIO(out.decode("utf-8"), newline="")))
assert len(rows) == ads + 1, f"{len(rows)} rows for {ads} ads"
assert any("\r\n" in cell for row in rows for cell in row), "no line break inside a cell"
print(f"{len(rows)} rows, CR LF once")
