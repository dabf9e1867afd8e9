#!/usr/bin/env python3
"""Writes docs/benchmarks.md from one run of the benchmarks.

Every figure in the page comes from the JSON files given (Google
Benchmark's --benchmark_out output, and bench/publish_command.py's), each
beside its target; a figure the run has no row for is left out, and a
target whose rows are missing says so. Run from the source folder:

    scripts/benchmarks_doc.py --build build-release build-release/runs/*.json

The files are named after their benchmark program (archive.json for
archive_bench, publish_command.json for publish_command.py and so on).
"""
import argparse
import gzip
import json
import os
import re
import statistics
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def base_name(run_name):
    """The benchmark's own name: BM_Store/warm, without repeats and timing."""
    parts = [part for part in run_name.split("/")
             if not re.fullmatch(r"(repeats|min_time|iterations|threads):.*|manual_time|real_time|process_time",
                                 part)]
    return "/".join(parts)


class Run:
    """The aggregates (median, min, max) of every benchmark of one run."""

    def __init__(self, paths):
        self.rows = {}
        self.contexts = []
        for path in paths:
            with open(path) as source:
                data = json.load(source)
            self.contexts.append((os.path.basename(path), data.get("context", {})))
            for row in data.get("benchmarks", []):
                if row.get("run_type") != "aggregate" or row.get("error_occurred"):
                    continue
                name = row.get("aggregate_name")
                if name in ("median", "min", "max"):
                    self.rows.setdefault(base_name(row["run_name"]), {})[name] = row

    def has(self, name):
        return all(key in self.rows.get(name, {}) for key in ("median", "min", "max"))

    def seconds(self, name, aggregate="median"):
        row = self.rows[name][aggregate]
        return row["real_time"] * UNITS[row["time_unit"]]

    def value(self, name, counter, aggregate="median"):
        return self.rows[name][aggregate][counter]

    def times(self, name):
        return [self.seconds(name, key) for key in ("min", "median", "max")]

    def counters(self, name, counter):
        return [self.value(name, counter, key) for key in ("min", "median", "max")]


def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, unit)
    return "%.3g ns" % (seconds / 1e-9)


def triple(values, show):
    return " / ".join(show(value) for value in values)


def megabytes(value):
    return "%.1f MB" % value if value >= 0.1 else "%.0f kB" % (value * 1000)


def ratio(value):
    return "%.2fx" % value


class Page:
    def __init__(self, run):
        self.run = run
        self.lines = []
        self.missing = []

    def row(self, figure, measured, target="—", verdict=""):
        self.lines.append("| %s | %s | %s | %s |" % (figure, measured, target, verdict))

    def checked(self, value, limit):
        return "met" if value <= limit else "**not met**"

    def need(self, *names):
        absent = [name for name in names if not self.run.has(name)]
        self.missing += absent
        return not absent


def times_row(page, name, figure):
    if page.need(name):
        page.row(figure, triple(page.run.times(name), duration))


def archive(page):
    run = page.run
    for work in ("Store", "Load"):
        for state in ("warm", "fresh"):
            name = "BM_%s/%s" % (work, state)
            if not page.need(name):
                continue
            factors = run.counters(name, "vs_copy")
            page.row("Archive %s, 10,000-slide record (%.1f MB), %s" %
                     (work.lower(), run.value(name, "record_MB"), state),
                     "%s; %s a copy in the same state" % (triple(run.times(name), duration),
                                                           triple(factors, ratio)),
                     "at most 2x a copy", page.checked(factors[1], 2.0))


def site_structure(page):
    run = page.run
    pairs = [("BM_Parse/warm", "BM_PugixmlParse/warm", "Site structure parse and destruction, warm", 1.0),
             ("BM_Parse/fresh", "BM_PugixmlParse/fresh", "Site structure parse and destruction, fresh", None),
             ("BM_Reparse/warm", "BM_PugixmlReparse/warm",
              "Site structure parse over an existing tree, warm (pugixml: into an existing document)", 1.2)]
    for ours, theirs, figure, limit in pairs:
        if not page.need(ours, theirs):
            continue
        factor = run.seconds(ours) / run.seconds(theirs)
        page.row(figure, "%s; pugixml %s: %s (medians)" % (triple(run.times(ours), duration),
                                                            triple(run.times(theirs), duration), ratio(factor)),
                 "at most %gx pugixml" % limit if limit else "—",
                 page.checked(factor, limit) if limit else "")
    times_row(page, "BM_FindLastPage", "`FindItemByName`, last page")


def page_code(page):
    run = page.run
    for state in ("warm", "fresh"):
        generate = "BM_PageCode/%s/%%d" % state
        copy = "BM_PlainCopy/%s/%%d" % state
        for slides in (10, 1000, 100000):
            if not page.need(generate % slides, copy % slides):
                continue
            factor = run.seconds(generate % slides) / run.seconds(copy % slides)
            page.row("`GetCSS` + `GetHtml`, %s slides (%s), %s" %
                     (format(slides, ","), megabytes(run.value(generate % slides, "out_MB")), state),
                     "%s; copy %s: %s (medians)" % (triple(run.times(generate % slides), duration),
                                                    triple(run.times(copy % slides), duration), ratio(factor)),
                     "at most 10x a copy" if slides == 10 else "—",
                     page.checked(factor, 10.0) if slides == 10 else "")
        if page.need(generate % 1000, generate % 100000, copy % 1000, copy % 100000):
            growth = run.seconds(generate % 100000) / run.seconds(generate % 1000)
            copied = run.seconds(copy % 100000) / run.seconds(copy % 1000)
            page.row("Growth from 1,000 to 100,000 slides, %s (medians)" % state,
                     "%.0fx; a copy's %.0fx: %s" % (growth, copied, ratio(growth / copied)),
                     "within 1.3x a copy's growth", page.checked(growth / copied, 1.3))
    for state in ("warm", "fresh"):
        changed, copy = "BM_PageCodeAfterChange/%s/10" % state, "BM_PlainCopy/%s/10" % state
        if page.need(changed, copy):
            factor = run.seconds(changed) / run.seconds(copy)
            page.row("`GetCSS` + `GetHtml`, 10 slides, a title and a setting changed before each call, %s" % state,
                     "%s; copy %s: %s (medians)" % (triple(run.times(changed), duration),
                                                    triple(run.times(copy), duration), ratio(factor)), "—", "")
    for slides in (10, 1000, 100000):
        times_row(page, "BM_Markup/warm/%d" % slides, "`GetHtml` alone, %s slides, warm" % format(slides, ","))


def publish(page):
    run = page.run
    name = "BM_Publish/%s/slides:%d/pictures:%d"
    for state in ("warm", "fresh"):
        for pictures in (0, 1):
            for slides in (1000, 10000, 100000):
                case = name % (state, slides, pictures)
                if page.need(case):
                    page.row("Publish, %s slides, %s, %s (page %.1f MB)" %
                             (format(slides, ","), "with pictures" if pictures else "text only", state,
                              run.value(case, "page_MB")),
                             "%s; %s a slide" % (triple(run.times(case), duration),
                                                  triple([t / slides for t in run.times(case)], duration)))
            small, large = name % (state, 10000, pictures), name % (state, 100000, pictures)
            if page.need(small, large):
                factor = (run.seconds(large) / 100000) / (run.seconds(small) / 10000)
                page.row("Time per slide, 100,000 against 10,000 slides, %s, %s (medians)" %
                         ("with pictures" if pictures else "text only", state),
                         ratio(factor), "within 1.3x", page.checked(factor, 1.3))
        plain, pictured = name % (state, 10000, 0), name % (state, 10000, 1)
        if page.need(plain, pictured):
            factor = run.seconds(pictured) / run.seconds(plain)
            page.row("10,000 slides with 50,000 picture entries against text only, %s (medians)" % state,
                     ratio(factor), "at most 1.5x", page.checked(factor, 1.5))


def publish_command(page):
    run = page.run
    name = "publish_command/slides:%d/pictures:%d"
    for slides, pictures in ((10000, 0), (10000, 1), (100000, 0)):
        case = name % (slides, pictures)
        if not page.need(case):
            continue
        page_mb = run.value(case, "page_MB")
        peaks = run.counters(case, "peak_MB")
        target, verdict = "—", ""
        if slides == 100000:
            limit = 2.5 * page_mb + 40
            target, verdict = "peak at most %.0f MB (2.5x the page + 40 MB)" % limit, page.checked(peaks[1], limit)
        page.row("`quiltane publish`, %s slides, %s (page %.1f MB)" %
                 (format(slides, ","), "with pictures" if pictures else "text only", page_mb),
                 "%s; peak %s MB (%.2fx the page)" % (triple(run.times(case), duration),
                                                       triple(peaks, lambda v: "%.0f" % v), peaks[1] / page_mb),
                 target, verdict)
    small, large = name % (10000, 0), name % (100000, 0)
    if page.need(small, large):
        factor = (run.seconds(large) / 100000) / (run.seconds(small) / 10000)
        page.row("`quiltane publish`, time per slide, 100,000 against 10,000 slides, text only (medians)",
                 ratio(factor), "within 1.3x", page.checked(factor, 1.3))


def runtime_size(page, build):
    """The runtime as the plug-in publishes it (minified by the build)."""
    path = os.path.join(build, "runtime", "quiltane.js")
    if not os.path.exists(path):
        page.missing.append(path)
        return
    with open(path, "rb") as source:
        data = source.read()
    page.row("quiltane.js as published, raw / gzip (level 9)",
             "%s / %s bytes" % (format(len(data), ","), format(len(gzip.compress(data, 9, mtime=0)), ",")),
             "at most 3,000 gzip", page.checked(len(gzip.compress(data, 9, mtime=0)), 3000))


def others(page, handled):
    """Every other benchmark of the run, as it reported itself."""
    for name in sorted(page.run.rows):
        if any(re.match(prefix, name) for prefix in handled) or not page.run.has(name):
            continue
        median = page.run.rows[name]["median"]
        extra = "".join("; %s %s" % (counter, triple(page.run.counters(name, counter), lambda v: "%.3g" % v))
                        for counter in ("peak_MB", "per_input_byte") if counter in median)
        page.row("`%s`" % name, triple(page.run.times(name), duration) + extra)


HEAD = """# Benchmarks

Speed targets live here, never in tests. This page is written by
`scripts/benchmarks_doc.py` from one run of the benchmarks; do not edit the
figures by hand. Build in Release, in a folder of its own, and run from the
source folder:

```sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release
mkdir -p build-release/runs
for b in archive site_structure page_code publish; do
  build-release/bench/${b}_bench --benchmark_out=build-release/runs/$b.json --benchmark_out_format=json
done
bench/publish_command.py --driver build-release/quiltane --out build-release/runs/publish_command.json
scripts/benchmarks_doc.py --build build-release build-release/runs/*.json
```

`memory_bench`, `page_picker_bench` and `publishing_bench` are run the same
way; their rows appear in the table when their JSON is given. `node
bench/browser_bench.mjs` (QUILTANE_BUILD_DIR=build-release) prints its
figures itself; they are not part of this page.

Every C++ benchmark runs five repetitions and reports their median,
minimum and maximum; each anchor runs in the same program as what it is
compared with, and both sides of a ratio run in the same memory state:

- **warm**: freed memory stays with the process and is handed out again, so
  buffers of the sizes just freed are reused;
- **fresh**: every block of 128 KiB or more is newly mapped, so each first
  touch of a page costs a fault and the kernel's zeroing.

The allocator left to itself switches between the two depending on what
was freed before, so a comparison across them measures the allocator.
Where either side destroys what it made (a site structure, a page text),
the destruction is timed on both sides.

What the benchmarks measure:

- **publish**: `PublishProject`, what `quiltane publish` does after reading
  the project: one object of N slides, each either text only or with five
  image entries cycling through 78 pictures of 48 KB (the demo's number),
  into a fresh folder each time. `publish_command.py` runs the whole
  command on such projects and takes its peak memory (maximum resident
  set) with `/usr/bin/time`.
- **archive**: `Serialize` of an object with 10,000 slides of 10 images:
  store into a new buffer and load into a new object, each against a copy
  of the same bytes into new memory; what either side makes is freed
  outside the timing.
- **site structure**: a 5.1 MB text of 100,000 pages in 1,000 folders.
  `Parse` into a new structure together with its destruction against
  pugixml's parse of the same text (UTF-8) into a new document and its
  destruction; `Parse` over an existing tree (a repeated
  `SetSiteStructure`) against pugixml's load into a document holding the
  same tree.
- **page code**: `GetCSS` + `GetHtml` against a plain copy of an output of
  the same size; both free their texts inside the timing.
- **memory** (`memory_bench`, the `BM_` rows at the end): each peak in a
  process of its own; `peak_MB` is what the work adds (for the driver, its
  whole peak less that of `quiltane info`), `per_input_byte` that over the
  input's size.
"""

TAIL = """
## Notes

Publishing writes the page from its pieces (the head, the objects'
stylesheets and markups, the start-up statements) straight into the
stage and hashes them for the list of written files as they are, instead
of joining them into one text first; each object's 16-bit text becomes
UTF-8 with its element id put in, in one pass, and is freed as soon as
its UTF-8 form is made.

`CopyFiles` copies each distinct picture once, to the place its last entry
names, and makes each folder once; the driver plans the copies from the
records while the page texts are generated, checks each distinct file
once, reads the markup only as far as a picture's address still needs
checking, and writes the page while a worker thread runs the copies.

The site structure keeps the text and stores its items, their pairs and
any tag it has to piece together in blocks it owns and reuses for the next
text; types, keys and values are places in the text. The text is copied
in regions of 4096 characters, and each region's delimiters are marked
(by AVX2 or SSE2 where the processor has them) in the same pass; a tag
of up to 64 characters is then read from those marks.

Storing a record reserves its room once and writes it straight into the
archive a run at a time, each run filled while it is in the cache, fetching
the image lists and texts of slides further down ahead; loading copies each
16-bit text in one run.

The 10-slide page code rows measure repeated calls on an unchanged object:
the stylesheet and markup of a small show are kept and handed out while
every value they are made from is unchanged (compared in full at each
call). The rows "a title and a setting changed before each call" measure
the generation itself, as after every edit.

Where a target is not met:

- archive, warm: a load makes one heap block for each of the 140,000
  texts, and after the previous object's large blocks were freed the
  allocator serves them from its slow path; a store reads the texts from
  their scattered blocks. In fresh memory the page faults both sides pay
  hide most of that difference, in warm memory nothing does. Only texts
  that share storage when loaded would change that, which changes the
  plug-in's string class for every caller.
- site structure, warm: pugixml parses a copy of the UTF-8 text in place
  into large pages of its own, while the structure reads the host's 16-bit
  text (twice the bytes) and writes an item for every element; the first
  write of each item into memory not in the cache is most of the rest.
  pugixml's own warm time varies between runs (2.6 to 7 ms seen), so
  compare several runs.
- publishing with pictures: the page is 1.45 times the text-only page, so
  almost nothing else may cost time; the picture markup and its conversion,
  the 50,000 more strings of the record, the 78 copies (hidden behind the
  page's writing) and their renames remain.
"""


def main():
    parser = argparse.ArgumentParser(description="Writes docs/benchmarks.md from benchmark JSON.")
    parser.add_argument("runs", nargs="+", help="JSON files of one run")
    parser.add_argument("--build", default="build-release", help="the build measured (for the published runtime)")
    parser.add_argument("--out", default=os.path.join("docs", "benchmarks.md"))
    args = parser.parse_args()

    run = Run(args.runs)
    page = Page(run)
    archive(page)
    site_structure(page)
    page_code(page)
    publish(page)
    publish_command(page)
    runtime_size(page, args.build)
    others(page, [r"BM_(Store|Load|Parse|Reparse|PugixmlParse|PugixmlReparse|FindLastPage|PageCode|PageCodeAfterChange|PlainCopy|"
                  r"Markup|Publish)/", r"BM_FindLastPage$", r"publish_command/"])

    loads = []
    for name, context in run.contexts:
        if "load_avg" in context:
            loads.append("%s %s" % (name, "/".join("%.1f" % value for value in context["load_avg"])))
    dates = sorted(context.get("date", "") for _, context in run.contexts)
    cpus = {context.get("num_cpus") for _, context in run.contexts if context.get("num_cpus")}

    text = [HEAD, "## Figures", ""]
    text.append("One run from %s to %s%s; the machine was shared with other work (load averages over 1, 5 and "
                "15 minutes at the start of each program: %s). Min / median / max of five repetitions." %
                (dates[0] if dates else "?", dates[-1] if dates else "?",
                 " on %d cores" % cpus.pop() if len(cpus) == 1 else "", "; ".join(loads) or "not recorded"))
    text.append("")
    text.append("| Benchmark | Measured (min / median / max) | Target | |")
    text.append("|---|---|---|---|")
    text += page.lines
    if page.missing:
        text.append("")
        text.append("Not in this run, so not stated: " + ", ".join("`%s`" % name for name in page.missing) + ".")
    text.append(TAIL)
    with open(args.out, "w") as out:
        out.write("\n".join(text).rstrip("\n") + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
