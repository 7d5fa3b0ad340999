"""Reading what one play of a road left: the screens `--verbose` printed, the services the app
asked for during each script line, the script's failure, and the sanitizers' reports."""

import re
from dataclasses import dataclass, field

BLOCK = re.compile(r"^== line (\d+): (.*)$")
# The log's mark where a command begins (verbose scripts only).
MARKER = re.compile(r"^script: line (\d+) \((.+)\)$")
# What the program writes when a script stops, followed by the screen as it was.
FAILURE = re.compile(r"^script line (\d+): (.*)$")
# The app's own log lines for each request it sends, by what the demo gateway calls it.
REQUESTS = [
    (re.compile(r"^service : ([A-Za-z0-9_]+),"), None),
    (re.compile(r"^requestCode$"), "getCode"),
    (re.compile(r"^requestAccessToken$"), "getAccessToken"),
    (re.compile(r"^wallet: pay an order "), "wallet"),
    (re.compile(r"^card: pay in the simulated card screen "), "card"),
    (re.compile(r"^card: ask the simulated card screen what became of "), "card-result"),
]
# Where a failure's screen ends: the sanitizers' own lines after it.
REPORT_START = re.compile(r"^(==\d+==|-{5,}|Suppressions used|SUMMARY: |\s+count\s+bytes)")

# Lines that move on the real clock (the home page's banner pages itself every 2 s).
MOVING = ("[pager]", "[pages]")
PAY_CLAIM = "[alert] 支付成功"
# A payment told as not known yet: the wallet's "支付结果确认中…" and the app's "支付结果未知…".
PAY_UNKNOWN = "[alert] 支付结果"


@dataclass
class Step:
    line: int
    source: str
    screen: list = field(default_factory=list)


@dataclass
class Failure:
    line: int
    reason: str
    screen: list = field(default_factory=list)


def read_steps(stdout):
    """The screens printed after each command, in order."""
    steps = []
    for text in stdout.splitlines():
        match = BLOCK.match(text)
        if match:
            steps.append(Step(int(match.group(1)), match.group(2)))
        elif steps:
            steps[-1].screen.append(text)
    return steps


def read_failure(stderr):
    """The script's failure (the last one written), or None when it ran through."""
    lines = stderr.splitlines()
    for at in range(len(lines) - 1, -1, -1):
        match = FAILURE.match(lines[at])
        if not match:
            continue
        screen = []
        for text in lines[at + 1:]:
            if REPORT_START.match(text):
                break
            screen.append(text)
        return Failure(int(match.group(1)), match.group(2), screen)
    return None


def requests_by_line(stderr):
    """{script line: [service asked, ...]} from the log's marks and request lines."""
    asked = {}
    line = 0
    for text in stderr.splitlines():
        match = MARKER.match(text)
        if match:
            line = int(match.group(1))
            continue
        for pattern, name in REQUESTS:
            found = pattern.match(text)
            if found:
                asked.setdefault(line, []).append(name or found.group(1))
                break
    return asked


def alert_of(screen):
    """The alert line of a screen, or None."""
    for text in screen:
        if text.startswith("[alert]"):
            return text
    return None


def alert_buttons(alert):
    """The buttons at the end of an alert line: "[alert] 标题 | [取消] [确定]" -> 取消, 确定."""
    tail = re.search(r"((?:\s*\[[^\[\]]*\])+)\s*$", alert[len("[alert]"):])
    return re.findall(r"\[([^\[\]]*)\]", tail.group(1)) if tail else []


def is_blank_alert(alert):
    """An alert line with buttons and no words: "[alert] [OK]"."""
    return alert is not None and alert[len("[alert]"):].lstrip().startswith("[")


def has_spinner(screen):
    return any(text == "[progress]" or text.startswith("[progress] ") for text in screen)


def steady(screen):
    """A screen without what moves by itself on the real clock, for comparing two plays."""
    return [text for text in screen if not text.startswith(MOVING)]


def pay_claims(screens):
    """How many times a payment was reported as made: each new "支付成功" alert."""
    return _new_alerts_starting(screens, PAY_CLAIM)


def pay_unknowns(screens):
    """How many times a payment's result was reported as not known yet."""
    return _new_alerts_starting(screens, PAY_UNKNOWN)


def _new_alerts_starting(screens, start):
    count = 0
    shown = None
    for screen in screens:
        alert = alert_of(screen)
        if alert != shown and alert is not None and alert.startswith(start):
            count += 1
        shown = alert
    return count


SANITIZER_CRASHES = ("AddressSanitizer: SEGV", "AddressSanitizer: BUS", "DEADLYSIGNAL",
                     "AddressSanitizer: stack-overflow", "terminate called")
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error:",
                     "ERROR: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer")


def crash_report(stderr):
    """The first line that tells of a crash (a fatal signal, an uncaught exception), or None."""
    return _first_line_with(stderr, SANITIZER_CRASHES)


def sanitizer_report(stderr):
    """The first line of a sanitizer's report of a fault that is no crash, or None."""
    return _first_line_with(stderr, SANITIZER_REPORTS)


def _first_line_with(text, needles):
    for line in text.splitlines():
        if any(needle in line for needle in needles):
            return line.strip()
    return None
