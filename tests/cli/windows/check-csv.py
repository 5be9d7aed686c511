"""Runs the command after the count of ads (kargolek-cli.exe list --csv under wine) and reads its
CSV through a pipe: the bytes as the core makes them, every row ended by one CR LF and a line
break inside a cell a lone LF, no CR put before either; Python's csv (with the export's
semicolons) reads the header and a row per ad."""
import csv
import io
import subprocess
import sys

ads, command = int(sys.argv[1]), sys.argv[2:]
out = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
assert b"\r\r" not in out, out[:300]
rows = list(csv.reader(io.StringIO(out.decode("utf-8-sig"), newline=""), delimiter=";"))
assert len(rows) == ads + 1, f"{len(rows)} rows for {ads} ads"
assert not any("\r" in cell for row in rows for cell in row), "a CR inside a cell"
print(f"{len(rows)} rows, CR LF once")
