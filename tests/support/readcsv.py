# Reads a CSV file as a spreadsheet would take it (UTF-8, optional byte-order mark, ";") and
# prints its rows as one JSON list.
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    print(json.dumps(list(csv.reader(f, delimiter=";", strict=True))))
