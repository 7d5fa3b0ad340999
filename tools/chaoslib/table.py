"""The chaos table: road x service x mode, one cell per play, and its summary."""

from collections import Counter

from outcomes import FAULTS


def markdown_table(results, modes):
    """`results`: {(road, service, mode): Verdict}. A Markdown table, a row per road and
    service, a column per mode."""
    rows = []
    for road, service in sorted({(road, service) for road, service, _ in results}):
        cells = [results[(road, service, mode)].cell() if (road, service, mode) in results
                 else "" for mode in modes]
        rows.append([road, service] + cells)
    header = ["road", "service"] + list(modes)
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

    out = [line(header), "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    out += [line(row) for row in rows]
    return "\n".join(out)


def summary(results):
    counts = Counter()
    for verdict in results.values():
        if verdict.outcome == "ok":
            counts["ok, played through" if verdict.stopped_at is None
                   else "ok, stopped at a check after the failure"] += 1
        else:
            counts[verdict.outcome] += 1
    lines = ["%d plays:" % len(results)]
    for name in ["ok, played through", "ok, stopped at a check after the failure"] + FAULTS:
        if counts[name]:
            lines.append("  %-42s %d" % (name, counts[name]))
    faults = [(key, verdict) for key, verdict in sorted(results.items())
              if verdict.outcome != "ok"]
    if faults:
        lines.append("Faults:")
        for (road, service, mode), verdict in faults:
            lines.append("  %s %s %s: %s: %s" % (road, service, mode, verdict.outcome,
                                                  verdict.detail))
    return "\n".join(lines)
