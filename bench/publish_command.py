#!/usr/bin/env python3
"""The whole `quiltane publish` command on generated projects of 10,000 and
100,000 slides, each slide text only or with five image entries cycling
through 78 pictures of 48 KB: wall time and peak memory (maximum resident
set size) of each run, taken with /usr/bin/time. The sizes run in turn, so
that all of them see the same machine load.

Writes its runs as Google Benchmark's JSON does (one aggregate row each for
the median, minimum and maximum, times in seconds), so that
scripts/benchmarks_doc.py reads them beside the other benchmarks.

    bench/publish_command.py --driver build-release/quiltane --out runs.json
"""
import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PICTURES = 78
PICTURE_BYTES = 48 * 1024
ENTRIES_PER_SLIDE = 5


def make_pictures(folder):
    os.makedirs(folder)
    rng = random.Random(7)
    paths = []
    for i in range(PICTURES):
        path = os.path.join(folder, "picture-%d.jpg" % i)
        with open(path, "wb") as out:
            out.write(b"\xff\xd8\xff\xe0" + rng.randbytes(PICTURE_BYTES - 4))
        paths.append(path)
    return paths


def make_project(driver, folder, slides, pictures):
    """A project of one object with the given slides, through `import`."""
    picture = 0
    rows = []
    for i in range(slides):
        images = []
        if pictures:
            for _ in range(ENTRIES_PER_SLIDE):
                images.append(pictures[picture])
                picture = (picture + 1) % len(pictures)
        rows.append({"m_Layout": i % 17, "m_Title": "Slide %d" % i,
                     "m_Description": "Description of slide %d with a few words" % i,
                     "m_Url": "#", "m_Images": images})
    name = "p%d%s" % (slides, "-pictures" if pictures else "")
    source = os.path.join(folder, name + ".json")
    with open(source, "w") as out:
        json.dump({"m_Slides": rows}, out, separators=(",", ":"))
    project = os.path.join(folder, name + ".qtn")
    subprocess.run([driver, "import", source, project], check=True, stdout=subprocess.DEVNULL)
    os.remove(source)
    return project


def timed_publish(driver, project, site):
    """Seconds and peak resident kilobytes of one publish into a new folder."""
    shutil.rmtree(site, ignore_errors=True)
    start = time.monotonic()
    result = subprocess.run(["/usr/bin/time", "-f", "%M", driver, "publish", project, site],
                            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.monotonic() - start
    peak_kb = int(result.stderr.strip().splitlines()[-1])
    page = os.path.getsize(os.path.join(site, "index.html"))
    return seconds, peak_kb, page


def rows_for(name, seconds, peaks, page, slides):
    rows = []
    for aggregate, pick in (("median", statistics.median), ("min", min), ("max", max)):
        rows.append({"name": name + "_" + aggregate, "run_name": name, "run_type": "aggregate",
                     "aggregate_name": aggregate, "real_time": pick(seconds), "time_unit": "s",
                     "peak_MB": pick(peaks) / 1e6, "page_MB": page / 1e6,
                     "per_slide": pick(seconds) / slides})
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--against", help="another build's quiltane, run in turn with --driver "
                                           "(its rows are named publish_command_against/...)")
    parser.add_argument("--out", required=True)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--sizes", default="10000,100000")
    args = parser.parse_args()
    driver = os.path.abspath(args.driver)
    against = os.path.abspath(args.against) if args.against else None
    sizes = [int(size) for size in args.sizes.split(",")]
    folder = tempfile.mkdtemp(prefix="quiltane-publish-command-")
    try:
        pictures = make_pictures(os.path.join(folder, "pictures"))
        cases = []
        for slides in sizes:
            for with_pictures in (False, True):
                # The record of 100,000 slides with pictures passes the
                # import's JSON limit; that case is left out.
                if with_pictures and slides > 10000:
                    continue
                project = make_project(driver, folder, slides, pictures if with_pictures else None)
                for program, prefix in ((driver, "publish_command"), (against, "publish_command_against")):
                    if program:
                        cases.append((program, "%s/slides:%d/pictures:%d" % (prefix, slides, int(with_pictures)),
                                      slides, project))
        runs = {name: ([], [], 0) for _, name, _, _ in cases}
        for _ in range(args.repetitions):
            for program, name, slides, project in cases:
                seconds, peak_kb, page = timed_publish(program, project, os.path.join(folder, "site"))
                runs[name][0].append(seconds)
                runs[name][1].append(peak_kb * 1024)
                runs[name] = (runs[name][0], runs[name][1], page)
        benchmarks = []
        for _, name, slides, _ in cases:
            seconds, peaks, page = runs[name]
            benchmarks += rows_for(name, seconds, peaks, page, slides)
        with open(args.out, "w") as out:
            json.dump({"context": {"date": time.strftime("%Y-%m-%dT%H:%M:%S"),
                                   "executable": driver, "load_avg": list(os.getloadavg())},
                       "benchmarks": benchmarks}, out, indent=1)
        for row in benchmarks:
            print("%-45s %-6s %8.3f s  peak %7.1f MB  page %6.1f MB" %
                  (row["run_name"], row["aggregate_name"], row["real_time"], row["peak_MB"], row["page_MB"]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
