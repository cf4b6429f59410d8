#!/usr/bin/python3
"""Draws an autoplayer run (the folder tools/autoplay writes) as pictures for the designer.

    tools/plot_report.py RUN_DIR [RUN_DIR ...] [--out DIR]

Per run: stocks.png (the four stocks and the population on a log scale, eras shaded), rates.png (net rates
per second), eras.png (when each era and tutorial stage began, and purchases per ten minutes) and
buildings.png (buildings by kind at the end, and research levels). With several runs, eras_compared.png
sets their era timelines side by side. Needs python3-matplotlib (scripts/install-deps.sh installs it).
"""
import argparse
import csv
import json
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

STOCKS = [("money", "#c9a227"), ("food", "#6aa84f"), ("wood", "#8b5a2b"), ("stone", "#7f7f7f"),
          ("people", "#3d85c6")]
RATES = [("moneyRate", "money", "#c9a227"), ("foodRate", "food", "#6aa84f"),
         ("woodRate", "wood", "#8b5a2b"), ("stoneRate", "stone", "#7f7f7f")]
# The cards' names of the eras; era 6 is the end of the game, after the Space Age's Miracle.
ERA_NAMES = ["Stone", "Bronze", "Iron", "Middle", "Industrial", "Space", "Future"]
ERA_SHADES = ["#f4f4f4", "#e8eef7"]


def load(run_dir):
    with open(os.path.join(run_dir, "report.json")) as f:
        report = json.load(f)
    with open(os.path.join(run_dir, "samples.csv")) as f:
        samples = [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]
    return report, samples


def hours(seconds):
    return seconds / 3600.0


def title_of(report):
    return "%s, seed %d: era %d after %.1f h" % (report["policy"], report["seed"], report["finalEra"],
                                                 hours(report["simulatedSeconds"]))


def era_spans(report):
    starts = [(e["era"], e["at"]) for e in report["eraReachedAt"]]
    end = report["simulatedSeconds"]
    return [(era, at, starts[i + 1][1] if i + 1 < len(starts) else end) for i, (era, at) in enumerate(starts)]


def wide(report, start, end, share=0.04):
    return end - start >= share * report["simulatedSeconds"]


def shade_eras(ax, report):
    """Shades each era and names it at the top; eras too short to name are named in the legend's note."""
    for era, start, end in era_spans(report):
        ax.axvspan(hours(start), hours(end), color=ERA_SHADES[era % 2], zorder=0)
        ax.axvline(hours(start), color="#999999", lw=0.6, ls=":")
        if wide(report, start, end):
            ax.text(hours(start), 0.99, " " + ERA_NAMES[era], transform=ax.get_xaxis_transform(), va="top",
                    fontsize=9, color="#444444")


def era_note(report):
    return "eras began at: " + ", ".join("%s %s" % (ERA_NAMES[era], clock(start))
                                         for era, start, _ in era_spans(report))


def clock(seconds):
    return "%d:%02d h" % (seconds // 3600, (seconds % 3600) // 60) if seconds >= 3600 else "%d min" % (
        seconds // 60)


def plot_stocks(report, samples, out):
    fig, ax = plt.subplots(figsize=(11, 5.5))
    shade_eras(ax, report)
    t = [hours(s["time"]) for s in samples]
    for name, colour in STOCKS:
        ax.plot(t, [max(s[name], 1e-1) for s in samples], label=name, color=colour, lw=1.6)
    ax.set_yscale("log")
    ax.set_xlabel("hours of play")
    ax.set_ylabel("stock (log scale)")
    ax.set_title("Stocks and population: " + title_of(report) + "\n" + era_note(report), fontsize=10)
    ax.grid(True, which="major", alpha=0.3)
    ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "stocks.png"), dpi=100)
    plt.close(fig)


def plot_rates(report, samples, out):
    fig, ax = plt.subplots(figsize=(11, 5.5))
    shade_eras(ax, report)
    t = [hours(s["time"]) for s in samples]
    for key, name, colour in RATES:
        ax.plot(t, [s[key] for s in samples], label=name + " /s", color=colour, lw=1.6)
    ax.axhline(0, color="black", lw=0.8)
    ax.legend(loc="lower right")
    ax.set_yscale("symlog", linthresh=1)
    ax.set_xlabel("hours of play")
    ax.set_ylabel("net rate per second (log above 1)")
    ax.set_title("Net rates: " + title_of(report) + "\n" + era_note(report), fontsize=10)
    ax.grid(True, alpha=0.3)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "rates.png"), dpi=100)
    plt.close(fig)


def plot_eras(report, out):
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(13, 7), gridspec_kw={"height_ratios": [1, 1.3]})
    spans = era_spans(report)
    for era, start, end in spans:
        top.barh(0, hours(end - start), left=hours(start), color=plt.cm.viridis(era / 6.0), edgecolor="white",
                 label="%s: from %s, lasts %s" % (ERA_NAMES[era], clock(start), clock(end - start)))
        if wide(report, start, end, 0.08):
            top.text(hours(start + end) / 2, 0, "%s\n%s" % (ERA_NAMES[era], clock(end - start)), ha="center",
                     va="center", fontsize=9, color="white" if era < 4 else "black")
    top.legend(loc="upper left", bbox_to_anchor=(1.0, 1.0), fontsize=8, frameon=False)
    top.set_yticks([])
    top.set_xlim(0, hours(report["simulatedSeconds"]))
    top.set_xlabel("hours of play")
    top.set_title("Eras: " + title_of(report))
    per10 = report["actionsPerTenMinutes"]
    bottom.bar([i / 6.0 for i in range(len(per10))], per10, width=1 / 6.0, align="edge", color="#3d85c6")
    for stretch in report["longestStretchesWithoutPurchase"][:3]:
        bottom.axvspan(hours(stretch["start"]), hours(stretch["end"]), color="#e06666", alpha=0.25)
    bottom.set_xlim(0, hours(report["simulatedSeconds"]))
    bottom.set_xlabel("hours of play (red: the three longest stretches without a purchase)")
    bottom.set_ylabel("purchases per 10 minutes")
    stages = report["tutorialStageAt"]
    if stages:
        done = stages[-1]["at"]
        bottom.axvline(hours(done), color="black", ls="--", lw=0.8)
        bottom.text(hours(done), 0.98, " tutorial done (%.0f min)" % (done / 60),
                    transform=bottom.get_xaxis_transform(), va="top", fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "eras.png"), dpi=100)
    plt.close(fig)


def mark_never(ax, names, values, text):
    for row, name in enumerate(names):
        if values[name] == 0:
            ax.text(0, row, " " + text, va="center", color="#cc0000", fontsize=9)


def plot_buildings(report, out):
    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 6))
    built = dict(report["buildingsByKind"])
    for kind in report["kindsNeverBuilt"]:
        built.setdefault(kind, 0)
    kinds = sorted(built, key=lambda k: built[k])
    left.barh(kinds, [built[k] for k in kinds], color=["#e06666" if built[k] == 0 else "#6aa84f" for k in kinds])
    mark_never(left, kinds, built, "never built")
    left.set_xlabel("buildings at the end")
    left.set_title("Buildings by kind")
    research = report["researchLevels"]
    names = sorted(research, key=lambda k: research[k])
    right.barh(names, [research[k] for k in names],
               color=["#e06666" if research[k] == 0 else "#3d85c6" for k in names])
    mark_never(right, names, research, "never bought")
    right.set_xlabel("research level at the end")
    right.set_title("Research")
    fig.suptitle(title_of(report))
    fig.tight_layout()
    fig.savefig(os.path.join(out, "buildings.png"), dpi=100)
    plt.close(fig)


def plot_compared(reports, out):
    fig, ax = plt.subplots(figsize=(11, 1.2 + 0.8 * len(reports)))
    for row, report in enumerate(reports):
        for era, start, end in era_spans(report):
            ax.barh(row, hours(end - start), left=hours(start), color=plt.cm.viridis(era / 6.0),
                    edgecolor="white")
            if hours(end - start) > 1:
                ax.text(hours(start + end) / 2, row, ERA_NAMES[era], ha="center", va="center", fontsize=8,
                        color="white" if era < 4 else "black")
    ax.set_yticks(range(len(reports)))
    ax.set_yticklabels(["%s (seed %d)" % (r["policy"], r["seed"]) for r in reports])
    ax.set_xlabel("hours of play")
    ax.set_title("Era timelines")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "eras_compared.png"), dpi=100)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("runs", nargs="+", help="folders written by tools/autoplay")
    parser.add_argument("--out", help="where the comparison goes (default: the first run's folder)")
    args = parser.parse_args()
    reports = []
    for run in args.runs:
        report, samples = load(run)
        plot_stocks(report, samples, run)
        plot_rates(report, samples, run)
        plot_eras(report, run)
        plot_buildings(report, run)
        reports.append(report)
    if len(reports) > 1:
        out = args.out or args.runs[0]
        os.makedirs(out, exist_ok=True)
        plot_compared(reports, out)


if __name__ == "__main__":
    main()
